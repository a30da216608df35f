// Fuzz target: the key search and Kasiski's examination on arbitrary text.
// The first bytes give the periods, the cipher, a given period and a crib;
// the rest is the text as counted. Whatever the text, the search says a
// period among those scanned (or none), a probability from 0 to 1, a key of
// a capital per column, a crib place inside the text, and Kasiski's counts
// agree with one another.
#include "analysis/kasiski.hpp"
#include "analysis/key/periodic_key.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail() { std::abort(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    coincidence::key_question q;
    // One input in eight scans up to 40 periods, the others up to 12: every
    // period is searched, which is slow under the sanitizers.
    q.periods = data[0] >= 224 ? 1 + data[0] % 40 : 1 + data[0] % 12;
    q.how = static_cast<coincidence::cipher>(data[1] % 3);
    q.period = data[2] % 4 == 0 ? 1 + data[2] % q.periods : 0;
    std::string crib;
    for (int k = 0; k < data[3] % 12; ++k) {
        crib += static_cast<char>('A' + (data[3] + 7 * k) % 26);
    }
    q.crib = crib;
    const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
    std::size_t letters = 0;
    for (const char c : text) {
        letters += c >= 'A' && c <= 'Z';
    }

    const coincidence::key_answer a = coincidence::search_key(text, coincidence::english_model(), q);
    if (a.period < 0 || a.period > std::max(q.periods, q.period)) fail();
    if (q.period > 0 && a.period != 0 && a.period != q.period) fail();
    if (!(a.probability >= 0.0 && a.probability <= 1.0)) fail();
    if (a.period > 0 && a.key.size() != static_cast<std::size_t>(a.period)) fail();
    for (const char k : a.key) {
        if (k < 'A' || k > 'Z') fail();
    }
    if (a.crib_letter && *a.crib_letter + crib.size() > letters) fail();
    if (a.period > 0 && a.key.empty()) fail();

    const coincidence::kasiski_findings k = coincidence::kasiski(text, q.periods);
    if (k.divides.size() != static_cast<std::size_t>(q.periods) || k.divides[0] != k.repeats) fail();
    for (const std::uint64_t d : k.divides) {
        if (d > k.repeats) fail();
    }
    if (k.longest.size() > coincidence::kasiski_listed || (k.repeats > 0 && k.longest.empty())) fail();
    for (const auto& r : k.longest) {
        if (r.letters.size() < 3 || r.distance == 0 || r.first + r.distance + r.letters.size() > text.size()) fail();
        if (text.substr(r.first, r.letters.size()) != r.letters ||
            text.substr(r.first + r.distance, r.letters.size()) != r.letters) {
            fail();
        }
    }
    return 0;
}
