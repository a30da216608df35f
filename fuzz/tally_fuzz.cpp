// Fuzz target: the streaming count against the plain per-column computation.
// The first bytes of the input steer how the rest is fed: how many parts are
// counted apart and appended, where the pieces end, and where the counts are
// read between pieces. The rest is the text, whitespace and any byte included.
#include "analysis.hpp"
#include "reference.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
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

void check(const coincidence::table& want, const coincidence::table& got) {
    for (int d = 1; d <= coincidence::max_period; ++d) {
        for (int head = 0; head < d; ++head) {
            const float w = want[d - 1][head];
            const float g = got[d - 1][head];
            const bool same = std::isnan(w) ? std::isnan(g) : std::memcmp(&w, &g, sizeof w) == 0;
            if (!same) {
                std::abort();
            }
        }
    }
}

void check_text(const std::string& text, const coincidence::tally& got) {
    std::uint64_t n = 0;
    for (const char c : text) {
        n += coincidence::is_space(static_cast<unsigned char>(c)) ? 0 : 1;
    }
    if (got.size() != n) {
        std::abort();
    }
    check(reference::coincidence_table(text), coincidence::coincidence_table(got));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) {
        return 0;
    }
    steering steer{0x9E3779B97F4A7C15ULL};
    for (int i = 0; i < 8; ++i) {
        steer.state = steer.state * 131 + data[i];
    }
    const std::string text(reinterpret_cast<const char*>(data) + 9, size - 9);
    const int parts = 1 + data[8] % 4;

    const std::uint64_t seed = steer.state;
    for (const auto how : {coincidence::tally::path::fastest, coincidence::tally::path::portable}) {
        steer.state = seed;  // the same pieces for both ways of counting
        coincidence::tally whole(how);
        std::size_t at = 0;
        for (int p = 0; p < parts; ++p) {
            const std::size_t end =
                p + 1 == parts ? text.size() : at + steer.next() % (text.size() - at + 1);
            coincidence::tally part(how);
            while (at < end) {
                const std::size_t len = std::min<std::size_t>(end - at, 1 + steer.next() % 300);
                part.feed(text.data() + at, len);
                at += len;
                if (steer.next() % 4 == 0) {
                    (void)part.size();  // reading the counts settles them mid-text
                }
            }
            whole.append(part);
        }
        check_text(text, whole);
    }
    return 0;
}
