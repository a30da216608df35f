// The checks of one counting path against the plain definition of its two
// steps, apart from any test framework: the unit tests run them under
// GoogleTest, and count_path_check.cpp runs them in a WebAssembly build,
// where GoogleTest is not to be had. Each returns what differs, or "".
#ifndef COINCIDENCE_TESTS_CORE_COUNT_PATH_CHECKS_HPP
#define COINCIDENCE_TESTS_CORE_COUNT_PATH_CHECKS_HPP

#include "core/count_path.hpp"
#include "support/reference.hpp"

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace count_path_checks {

// Every letter counted at its position modulo M, for moduli about the
// vector widths (16, 32, 64 positions) and the plan's, over texts of
// letters and of bytes about them.
inline std::string counts_every_letter_at_its_position(const coincidence::count_path& path) {
    std::mt19937_64 rng(11);
    for (const unsigned modulus : {1u, 5u, 15u, 16u, 17u, 31u, 33u, 63u, 64u, 65u, 128u, 2520u, 5040u}) {
        for (const std::size_t len : {std::size_t{0}, std::size_t{1}, std::size_t{100}, std::size_t{5000},
                                      std::size_t{70000}}) {
            std::vector<unsigned char> text(len + coincidence::text_padding, 0);
            for (std::size_t i = 0; i < len; ++i) {
                const unsigned r = static_cast<unsigned>(rng() % 40);
                text[i] = static_cast<unsigned char>(r < 26 ? 'A' + r : r < 30 ? 'Z' + 1 + r : '@' - r);
            }
            const auto first = static_cast<unsigned>(rng() % modulus);
            const std::size_t stride = modulus + coincidence::spare_rows;
            std::vector<std::uint16_t> counts(stride * coincidence::alphabet, 0);
            path.count(text.data(), len, first, modulus, counts.data());

            std::vector<unsigned> want(std::size_t{modulus} * coincidence::alphabet, 0);
            for (std::size_t i = 0; i < len; ++i) {
                if (text[i] >= 'A' && text[i] <= 'Z') {
                    ++want[(text[i] - 'A') * std::size_t{modulus} + (first + i) % modulus];
                }
            }
            std::vector<unsigned> got(want.size(), 0);
            for (int k = 0; k < coincidence::alphabet; ++k) {
                for (std::size_t row = 0; row < stride; ++row) {
                    got[k * std::size_t{modulus} + row % modulus] += counts[k * stride + row];
                }
            }
            if (want != got) {
                return "wrong counts for modulus " + std::to_string(modulus) +
                       ", length " + std::to_string(len);
            }
        }
    }
    return "";
}

// The characters kept as the text mode says, and the reading stopped only
// when the text is full or the data used up, or in letters mode before a
// byte >= 0x80 (the UTF-8 letters are the counter's to read).
inline std::string compacts_as_the_text_is_read(const coincidence::count_path& path) {
    std::mt19937_64 rng(12);
    for (const coincidence::text_mode mode : {coincidence::text_mode::as_read, coincidence::text_mode::letters}) {
        for (int round = 0; round < 50; ++round) {
            // Every other round ASCII only but for one byte >= 0x80 somewhere
            // (none in some), where letters mode stops.
            const bool ascii = round % 2 == 1;
            std::string data(rng() % 3000, '\0');
            for (char& c : data) {
                const unsigned r = static_cast<unsigned>(rng() % 8);
                c = static_cast<char>(r < 4 ? 'A' + rng() % 58 : r < 6 ? " \t\n\v\f\r"[rng() % 6]
                                                                   : rng() % (ascii ? 128 : 256));
            }
            if (ascii && !data.empty() && round % 4 == 1) {
                data[rng() % data.size()] = static_cast<char>(0x80 + rng() % 128);
            }
            const std::size_t room = 1 + rng() % 2500;
            std::vector<unsigned char> text(room + coincidence::text_padding);
            std::size_t len = 0;
            const std::size_t used = path.compact(reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                                                  mode, text.data(), room, len);
            const std::string where = "round " + std::to_string(round);
            const std::string want = reference::text_of(data.substr(0, used), mode);
            if (want != std::string(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(len))) {
                return where + ": characters other than the text's";
            }
            const bool at_high = mode == coincidence::text_mode::letters && used < data.size() &&
                                 static_cast<unsigned char>(data[used]) >= 0x80;
            if (used != data.size() && len != room && !at_high) {
                return where + ": stopped with room left and data to read";
            }
            for (std::size_t i = 0; mode == coincidence::text_mode::letters && i < used; ++i) {
                if (static_cast<unsigned char>(data[i]) >= 0x80) {
                    return where + ": read on past a byte >= 0x80 in letters mode";
                }
            }
        }
    }
    return "";
}

struct check {
    const char* name;
    std::string (*run)(const coincidence::count_path&);
};

constexpr check all[] = {
    {"CountsEveryLetterAtItsPosition", counts_every_letter_at_its_position},
    {"CompactsAsTheTextIsRead", compacts_as_the_text_is_read},
};

}  // namespace count_path_checks

#endif
