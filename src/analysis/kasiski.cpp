#include "analysis/kasiski.hpp"

#include <algorithm>

namespace coincidence {

namespace {

constexpr int L = 26;
constexpr std::size_t triples = L * L * L;

bool is_letter(char c) { return c >= 'A' && c <= 'Z'; }

// A repeat that may go on: the triple at `end` - 2 .. `end` matched the one
// `distance` before it.
struct open_run {
    std::uint64_t start = 0;   // the position of the repeat's first letter (second time)
    std::uint64_t end = 0;     // of its last letter
    std::uint64_t distance = 0;
};

}  // namespace

kasiski_findings kasiski(std::string_view text, int periods) {
    kasiski_findings found;
    found.divides.assign(static_cast<std::size_t>(std::max(periods, 0)), 0);
    // Where each triple stood last, plus one (0: not yet).
    std::vector<std::uint64_t> last(triples, 0);
    std::size_t letters = 0;
    std::size_t end = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (is_letter(text[i]) && ++letters > kasiski_letters) {
            found.cut = true;
            end = i;
            break;
        }
    }
    found.examined = end;
    open_run run;
    bool running = false;
    const auto close = [&]() {
        if (!running) {
            return;
        }
        running = false;
        ++found.repeats;
        for (std::size_t d = 1; d <= found.divides.size(); ++d) {
            found.divides[d - 1] += run.distance % d == 0 ? 1 : 0;
        }
        repeated_sequence r;
        r.letters.assign(text.substr(static_cast<std::size_t>(run.start), static_cast<std::size_t>(run.end - run.start + 1)));
        r.first = run.start - run.distance;
        r.distance = run.distance;
        const auto longer = [](const repeated_sequence& a, const repeated_sequence& b) {
            return a.letters.size() != b.letters.size() ? a.letters.size() > b.letters.size() : a.first < b.first;
        };
        if (found.longest.size() < kasiski_listed || longer(r, found.longest.back())) {
            if (found.longest.size() == kasiski_listed) {
                found.longest.pop_back();
            }
            found.longest.insert(std::upper_bound(found.longest.begin(), found.longest.end(), r, longer), r);
        }
    };
    for (std::size_t i = 2; i < end; ++i) {
        if (!is_letter(text[i]) || !is_letter(text[i - 1]) || !is_letter(text[i - 2])) {
            close();
            continue;
        }
        const std::size_t t = static_cast<std::size_t>((text[i - 2] - 'A') * L * L + (text[i - 1] - 'A') * L + (text[i] - 'A'));
        const std::uint64_t before = last[t];
        last[t] = i + 1;
        const std::uint64_t distance = before == 0 ? 0 : i + 1 - before;
        if (running && distance == run.distance && run.end + 1 == i) {
            run.end = i;
            continue;
        }
        close();
        if (distance != 0) {
            running = true;
            run = open_run{i - 2, i, distance};
        }
    }
    close();
    return found;
}

}  // namespace coincidence
