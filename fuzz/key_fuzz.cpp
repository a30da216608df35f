// Fuzz target: the key analysis on arbitrary column counts. The input gives
// the number of periods, the language (English or one from counts) and the
// letter counts of the whole text's positions, dealt into the columns of
// every period as a text would deal them. Whatever the counts, the numbers
// said about the key are finite, the verdict's period is one of those
// scanned, the key has a letter per column (A..Z, or '?' for a column with
// no letter) and the --periods hint stays within what may be asked.
#include "analysis/key.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

[[noreturn]] void fail() { std::abort(); }

void check(const coincidence::key_outcome& found, const coincidence::period_counts& counts, int given) {
    const int scanned = static_cast<int>(counts.size());
    if (!std::isfinite(found.sigma) || found.scanned != scanned) fail();
    if (found.period < 0 || found.period > scanned || (given > 0 && found.period != given)) fail();
    if (found.try_periods != 0 && (found.try_periods <= scanned || found.try_periods > coincidence::max_periods)) {
        fail();
    }
    if (found.period == 0) {
        if (!found.key.empty()) fail();
        return;
    }
    const coincidence::column_counts& columns = counts[static_cast<std::size_t>(found.period - 1)];
    if (found.key.size() != columns.size()) fail();
    for (std::size_t head = 0; head < columns.size(); ++head) {
        const char k = found.key[head];
        const bool empty = coincidence::letter_total(columns[head]) == 0;
        if (empty ? k != '?' : (k < 'A' || k > 'Z')) fail();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    // One input in eight takes up to 100 periods, the others up to 12: the
    // verdict weighs every column of every period, which is slow at 100.
    const int periods = data[0] >= 224 ? 1 + data[0] % coincidence::max_periods : 1 + data[0] % 12;
    const bool own_language = data[1] & 1;
    const unsigned scale = data[1] >> 1;  // counts up to 2^(scale % 40): texts of up to a few TiB
    std::size_t at = 2;
    const auto next = [&]() -> std::uint64_t {
        if (at >= size) return 0;
        const std::uint64_t byte = data[at++];
        return byte == 0 ? 0 : (byte << (scale % 40)) >> 8;
    };

    coincidence::language lang = coincidence::english();
    if (own_language) {
        coincidence::letter_counts sample{};
        for (auto& c : sample) c = next();
        if (const auto learnt = coincidence::language_from_counts(sample)) lang = *learnt;
    }
    // Positions, as many as the input has counts for (a multiple of the
    // periods): each position's letter counts, dealt into column
    // position mod d of every period d.
    const std::size_t positions = static_cast<std::size_t>(periods) * ((size - at) / 26 / periods + 1);
    coincidence::period_counts counts(static_cast<std::size_t>(periods));
    for (int d = 1; d <= periods; ++d) {
        counts[static_cast<std::size_t>(d - 1)].assign(static_cast<std::size_t>(d), coincidence::letter_counts{});
    }
    for (std::size_t p = 0; p < positions && at < size; ++p) {
        coincidence::letter_counts here{};
        for (auto& c : here) c = next();
        for (int d = 1; d <= periods; ++d) {
            auto& column = counts[static_cast<std::size_t>(d - 1)][p % static_cast<std::size_t>(d)];
            for (int k = 0; k < coincidence::alphabet; ++k) column[k] += here[k];
        }
    }
    // The verdict is the same for every cipher; the key for a given period
    // is not.
    check(coincidence::analyse_key(counts, coincidence::cipher::vigenere, lang), counts, 0);
    const int given = 1 + data[2] % periods;
    for (const auto how : {coincidence::cipher::vigenere, coincidence::cipher::beaufort, coincidence::cipher::variant}) {
        check(coincidence::analyse_key(counts, how, lang, given), counts, given);
    }
    return 0;
}
