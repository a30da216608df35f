// Fuzz target: the counting through the analysis that every front feeds,
// against the plain per-column walk. The first bytes of the input choose the
// number of periods (mostly few, so that each input stays cheap), the text
// mode, and steer how the rest is fed: how many parts there are, which are
// fed straight in and which counted apart and appended, and where the pieces
// end. The rest is the text, whitespace and any byte included.
#include "analysis/analysis.hpp"
#include "support/reference.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct steering {
    std::uint64_t state;
    std::uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
};

void check(const std::string& bytes, coincidence::text_mode mode, const coincidence::counted_text& counted) {
    const coincidence::totals& got = counted.text;
    const std::string text = reference::text_of(bytes, mode);
    if (got.size() != text.size() || counted.head != reference::head_of(bytes)) {
        std::abort();
    }
    for (int d = 1; d <= got.periods(); ++d) {
        for (int head = 0; head < d; ++head) {
            if (reference::column(text, d, head) != got.column(d, head)) {
                std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 10) {
        return 0;
    }
    // One input in eight takes up to 100 periods, the others up to 12.
    const int periods = data[0] >= 224 ? 1 + data[1] % coincidence::max_periods : 1 + data[1] % 12;
    const coincidence::text_mode mode =
        data[0] & 1 ? coincidence::text_mode::letters : coincidence::text_mode::as_read;
    steering steer{0x9E3779B97F4A7C15ULL};
    for (int i = 2; i < 9; ++i) {
        steer.state = steer.state * 131 + data[i];
    }
    const int parts = 1 + data[9] % 4;
    const std::string text(reinterpret_cast<const char*>(data) + 10, size - 10);

    const std::uint64_t seed = steer.state;
    for (const auto how : {coincidence::counter::path::fastest, coincidence::counter::path::portable}) {
        steer.state = seed;  // the same pieces for both ways of counting
        coincidence::analysis whole(coincidence::analysis_options{mode, periods, std::nullopt}, how);
        std::size_t at = 0;
        for (int p = 0; p < parts; ++p) {
            const std::size_t end = p + 1 == parts ? text.size() : at + steer.next() % (text.size() - at + 1);
            const bool apart = steer.next() % 2 == 0;
            coincidence::text_counter part = whole.counting();
            while (at < end) {
                const std::size_t len = std::min<std::size_t>(end - at, 1 + steer.next() % 300);
                if (apart) {
                    part.feed(text.data() + at, len);
                } else {
                    whole.feed(text.data() + at, len);
                }
                at += len;
            }
            if (apart) {
                whole.append(part.finish());
            }
        }
        check(text, mode, whole.finish_counting());
    }
    return 0;
}
