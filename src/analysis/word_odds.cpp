#include "analysis/word_odds.hpp"

#include "analysis/common_words.hpp"
#include "core/text.hpp"
#include "core/utf8.hpp"

#include <cmath>
#include <string>
#include <unordered_map>

namespace coincidence {

namespace {

// The share a list gives a word it lacks. Set with the lists' length (300) on
// bench/naming_dev.py's passages, apart from bench/languages.py's: 1e-3 named
// French, Portuguese and Italian 0.3 to 0.6 points less often.
constexpr double absent_share = 1e-4;

// Each word's share in every list (0 where a list lacks it).
const std::unordered_map<std::string, std::vector<double>>& shares() {
    static const std::unordered_map<std::string, std::vector<double>> all = [] {
        std::unordered_map<std::string, std::vector<double>> found;
        const std::vector<common_word_list>& lists = common_word_lists();
        for (std::size_t l = 0; l < lists.size(); ++l) {
            for (std::size_t w = 0; w < lists[l].size; ++w) {
                std::vector<double>& each = found[lists[l].words[w].word];
                each.resize(lists.size(), 0.0);
                each[l] = lists[l].words[w].share;
            }
        }
        return found;
    }();
    return all;
}

}  // namespace

std::vector<std::size_t> word_lengths(std::string_view head, text_mode mode) {
    std::vector<std::size_t> lengths;
    std::size_t run = 0;
    std::size_t i = 0;
    while (i < head.size()) {
        const auto b = static_cast<unsigned char>(head[i]);
        std::size_t letters = 0;
        std::size_t size = 1;
        if (mode != text_mode::letters) {
            letters = is_letter(b) ? 1 : 0;
        } else if (b < 0x80) {
            letters = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ? 1 : 0;
        } else {
            const utf8_character c = utf8_at(head, i);
            letters = c.valid ? base_letters(c.code).size() : 0;
            size = c.size;
        }
        if (letters > 0) {
            run += letters;
        } else if (run > 0) {
            lengths.push_back(run);
            run = 0;
        }
        i += size;
    }
    if (run > 0) {
        lengths.push_back(run);
    }
    return lengths;
}

std::vector<double> log_word_odds(std::string_view plain, const std::vector<std::size_t>& lengths) {
    const std::size_t lists = common_word_lists().size();
    std::vector<double> odds(lists, 0.0);
    std::vector<std::string> words(1);
    std::size_t length = 0;
    for (std::size_t i = 0; i < plain.size() && length < lengths.size(); ++i) {
        const auto b = static_cast<unsigned char>(plain[i]);
        if (!is_letter(b)) {
            continue;
        }
        words.back() += static_cast<char>(b);
        if (words.back().size() == lengths[length]) {
            ++length;
            words.emplace_back();
        }
    }
    // The last word, whole or not, may be cut short: left out, as is the
    // one the text's letters end inside.
    words.pop_back();
    if (!words.empty()) {
        words.pop_back();
    }
    for (const std::string& w : words) {
        const auto found = shares().find(w);
        if (found == shares().end()) {
            continue;
        }
        double mean = 0.0;
        for (const double s : found->second) {
            mean += s / static_cast<double>(lists);
        }
        for (std::size_t l = 0; l < lists; ++l) {
            odds[l] += std::log((found->second[l] + absent_share) / (mean + absent_share));
        }
    }
    return odds;
}

}  // namespace coincidence
