/*
 * Finds repeated letter sequences in one pass over the text, remembering for each triple of
 * letters only where it stood last. Triples that follow one another and repeat at the same
 * distance are joined into one run. When a run ends it is counted once, its distance is tested
 * against the periods, and it competes for a place in the short list of longest repeats.
 */
#include "analysis/kasiski.hpp"
#include "core/text.hpp"

#include <algorithm>

namespace coincidence {

namespace {

constexpr std::size_t triples = alphabet * alphabet * alphabet;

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
    // The number of the letter at i (A = 0), -1 for another character.
    const auto letter_at = [text](std::size_t i) { return letter_of(static_cast<unsigned char>(text[i])); };
    std::size_t letters = 0;
    std::size_t end = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cut falls on the first letter past the limit, so other characters just before it
        // still count as examined.
        if (letter_at(i) >= 0 && ++letters > kasiski_letters) {
            found.cut = true;
            end = i;
            break;
        }
    }
    found.examined = end;
    open_run run;
    bool running = false;
    // Must be called wherever a run may end; without an open run it does nothing. In ABCDABCD the
    // run has start 4, end 7 and distance 4, so it is listed as ABCD with first = 0, and of the
    // periods scanned 1, 2 and 4 gain one.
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
        // The list stays sorted, longest first and earlier first among equals, so its back is the
        // entry to drop once it is full.
        if (found.longest.size() < kasiski_listed || longer(r, found.longest.back())) {
            if (found.longest.size() == kasiski_listed) {
                found.longest.pop_back();
            }
            found.longest.insert(std::upper_bound(found.longest.begin(), found.longest.end(), r, longer), r);
        }
    };
    for (std::size_t i = 2; i < end; ++i) {
        const int a = letter_at(i - 2);
        const int b = letter_at(i - 1);
        const int c = letter_at(i);
        if (a < 0 || b < 0 || c < 0) {
            close();
            continue;
        }
        const std::size_t t = static_cast<std::size_t>((a * alphabet + b) * alphabet + c);
        const std::uint64_t before = last[t];
        // Updated even when the triple repeats, so a third occurrence is measured from the second,
        // not from the first.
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
    // A run that reaches the end of the examined text has no later triple to close it.
    close();
    return found;
}

}  // namespace coincidence
