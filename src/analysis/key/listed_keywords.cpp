#include "analysis/key/listed_keywords.hpp"

#include "analysis/key/keyed_alphabets.hpp"
#include "analysis/key/lined_cipher_search.hpp"

#include <algorithm>
#include <utility>

namespace coincidence::keyed {

namespace {

// The words whose alphabets line the columns up best from no shifts, lined
// up again from this many random shifts each.
constexpr std::size_t words_lined_again = 200;
constexpr int starts_a_word = 8;

// `best` kept the best `most` candidates so far, best first, none twice:
// better(a, b) whether a goes before b, same(a, b) whether they are one.
template <typename T, typename Better, typename Same>
void keep_best(std::vector<T>& best, std::size_t most, T&& candidate, Better better, Same same) {
    if (most == 0 || (best.size() == most && !better(candidate, best.back()))) {
        return;
    }
    if (std::any_of(best.begin(), best.end(), [&](const T& b) { return same(candidate, b); })) {
        return;
    }
    const auto at = std::find_if(best.begin(), best.end(), [&](const T& b) { return better(candidate, b); });
    best.insert(at, std::move(candidate));
    if (best.size() > most) {
        best.pop_back();
    }
}

}  // namespace

// The word list's words as the keyword of the one alphabet searched (both
// alike in Quagmire III), each read with the shifts fitted to the letters:
// the `how_many` that read best, best first.
std::vector<keyed_state::saved_key> listed_keys(keyed_state& s, const moving& m, std::size_t how_many) {
    std::vector<std::pair<std::int64_t, keyed_state::saved_key>> best;
    const word_list words = keyword_words();
    for (std::size_t w = 0; w < words.size && how_many > 0; ++w) {
        const alphabet_order word = keyword_alphabet(words.words[w]);
        if (m.same || m.plain) {
            s.plain = word;
        }
        if (m.same || m.cipher) {
            s.cipher = word;
        }
        const std::int64_t c = score(s, true);  // (the shifts fitted first)
        keep_best(best, how_many, std::make_pair(c, s.saved()), [](const auto& a, const auto& b) { return a.first < b.first; },
                  [](const auto& a, const auto& b) {
                      return a.second.cipher == b.second.cipher && a.second.plain == b.second.plain;
                  });
    }
    std::vector<keyed_state::saved_key> out;
    for (auto& b : best) {
        out.push_back(std::move(b.second));
    }
    return out;
}

// The plain alphabet on the lined-up columns as it stands, or the word
// list's keyword alphabet that reads them best where one reads them better:
// each word's alphabet at the turn under which the lined-up letters are
// likeliest one by one, read on the quadgrams.
void prefer_listed_plain(keyed_state& s, const column_alignment& lined, const ngram_model& model) {
    std::int64_t best = s.cost();
    keyed_state::saved_key best_key = s.saved();
    const word_list words = keyword_words();
    for (std::size_t w = 0; w < words.size; ++w) {
        const alphabet_order plain = keyword_alphabet(words.words[w]);
        const int best_turn = likeliest_turn(lined.merged(), plain, model);
        s.plain = plain;
        for (std::size_t j = 0; j < s.shift.size(); ++j) {
            s.shift[j] = wrap(lined.shifts()[j] + best_turn);
        }
        const std::int64_t c = s.cost();
        if (c < best) {
            best = c;
            best_key = s.saved();
        }
    }
    s.restore(best_key);
}

std::vector<column_alignment> word_alignments(const std::vector<std::uint8_t>& letters,
                                              const std::vector<std::array<int, L>>& counts, const word_list& words,
                                              std::size_t how_many, random_source& random) {
    const column_pairs pairs(letters, static_cast<int>(counts.size()));
    lining_measure measure(counts, pairs);
    struct lined_word {
        std::int64_t score;
        alphabet_order cipher;
        std::vector<std::uint8_t> shifts;
    };
    const auto better = [](const lined_word& a, const lined_word& b) { return a.score > b.score; };
    const auto same = [](const lined_word& a, const lined_word& b) { return a.cipher == b.cipher; };
    // Every word lined up once from no shifts; the likeliest few then from
    // other shifts too (lining up column by column may stop short of the
    // best, and the right alphabet's may stop shorter than a wrong one's).
    std::vector<lined_word> shortlist;
    for (std::size_t w = 0; w < words.size && how_many > 0; ++w) {
        const alphabet_order cipher = keyword_alphabet(words.words[w]);
        std::vector<std::uint8_t> shifts(counts.size(), 0);
        measure.set_alphabet(cipher);
        measure.line_up(shifts, 3);
        keep_best(shortlist, words_lined_again, lined_word{measure.score(shifts), cipher, std::move(shifts)}, better, same);
    }
    std::vector<lined_word> best;
    for (lined_word& w : shortlist) {
        measure.set_alphabet(w.cipher);
        for (int k = 0; k < starts_a_word; ++k) {
            std::vector<std::uint8_t> shifts(counts.size());
            for (std::uint8_t& f : shifts) {
                f = static_cast<std::uint8_t>(random.below(L));
            }
            measure.line_up(shifts, 3);
            const std::int64_t score = measure.score(shifts);
            if (score > w.score) {
                w.score = score;
                w.shifts = std::move(shifts);
            }
        }
        keep_best(best, how_many, std::move(w), better, same);
    }
    // The shifts lined up again with the pairs counted, as the searches' are.
    std::vector<column_alignment> found;
    for (const lined_word& b : best) {
        column_alignment paired(counts, b.cipher, b.shifts, &pairs);
        paired.line_up_all();
        found.emplace_back(counts, paired.cipher(), paired.shifts());
    }
    return found;
}

}  // namespace coincidence::keyed
