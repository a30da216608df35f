// The plain computation, as a check on the counting: turn the bytes into the
// text, then walk every column of every period and count its letters. Written
// apart from the code it checks: its own whitespace set, its own loops.
#ifndef COINCIDENCE_TEST_REFERENCE_HPP
#define COINCIDENCE_TEST_REFERENCE_HPP

#include "core/table.hpp"

#include <cstdint>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace reference {

// The head a text keeps for its preview: its bytes, `byte(i)` for i from 0 to
// size - 1, each run of whitespace as its first byte, up to head_max of
// them.
template <typename Byte>
std::string head_of(std::uint64_t size, const Byte& byte) {
    static const std::string whitespace = "\t\n\v\f\r ";
    const auto space = [](char c) { return c != '\0' && whitespace.find(c) != std::string::npos; };
    std::string head;
    for (std::uint64_t i = 0; i < size && head.size() < coincidence::head_max; ++i) {
        const char c = static_cast<char>(byte(i));
        if (!(space(c) && !head.empty() && space(head.back()))) {
            head += c;
        }
    }
    return head;
}

inline std::string head_of(const std::string& bytes) {
    return head_of(bytes.size(), [&bytes](std::uint64_t i) { return bytes[static_cast<std::size_t>(i)]; });
}

// The Latin letters with diacritics that --letters reads as their base
// letters, each group of letters (UTF-8, two bytes each) with the letters it
// is read as, in its case.
struct base_group {
    const char* letters;
    const char* base;
};

inline constexpr base_group base_groups[] = {
    {"ÀÁÂÃÄÅĀĂĄ", "A"}, {"Æ", "AE"}, {"ÇĆĈĊČ", "C"}, {"ÐĎĐ", "D"}, {"ÈÉÊËĒĔĖĘĚ", "E"},
    {"ĜĞĠĢ", "G"}, {"ĤĦ", "H"}, {"ÌÍÎÏĨĪĬĮİ", "I"}, {"Ĳ", "IJ"}, {"Ĵ", "J"}, {"Ķ", "K"},
    {"ĹĻĽĿŁ", "L"}, {"ÑŃŅŇ", "N"}, {"ÒÓÔÕÖØŌŎŐ", "O"}, {"Œ", "OE"}, {"ŔŖŘ", "R"},
    {"ŚŜŞŠ", "S"}, {"ŢŤŦ", "T"}, {"Þ", "TH"}, {"ÙÚÛÜŨŪŬŮŰŲ", "U"}, {"Ŵ", "W"},
    {"ÝŶŸ", "Y"}, {"ŹŻŽ", "Z"},
    {"àáâãäåāăą", "a"}, {"æ", "ae"}, {"çćĉċč", "c"}, {"ðďđ", "d"}, {"èéêëēĕėęě", "e"},
    {"ĝğġģ", "g"}, {"ĥħ", "h"}, {"ìíîïĩīĭįı", "i"}, {"ĳ", "ij"}, {"ĵ", "j"}, {"ķ", "k"},
    {"ĺļľŀł", "l"}, {"ñńņňŉ", "n"}, {"òóôõöøōŏő", "o"}, {"œ", "oe"}, {"ŕŗř", "r"},
    {"śŝşšſ", "s"}, {"ß", "ss"}, {"ţťŧ", "t"}, {"þ", "th"}, {"ùúûüũūŭůűų", "u"}, {"ŵ", "w"},
    {"ýÿŷ", "y"}, {"źżž", "z"},
};

// The base letters of the letter with a diacritic that bytes[at...] begins
// with, in its case, and its size in bytes; {"", 0} when it begins with none.
inline std::pair<std::string, std::size_t> base_at(const std::string& bytes, std::size_t at) {
    for (const base_group& g : base_groups) {
        const std::string letters = g.letters;
        for (std::size_t k = 0; k < letters.size(); k += 2) {
            if (bytes.compare(at, 2, letters, k, 2) == 0) {
                return {g.base, 2};
            }
        }
    }
    return {"", 0};
}

// The text as the tool reads it. As read: the bytes but for "\t\n\v\f\r ".
// Letters: only the letters, in capitals, the ASCII ones and those with a
// diacritic as their base letters; every other byte dropped.
inline std::string text_of(const std::string& bytes, coincidence::text_mode mode) {
    static const std::string whitespace = "\t\n\v\f\r ";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (mode == coincidence::text_mode::as_read) {
            if (whitespace.find(c) == std::string::npos) {
                text += c;
            }
        } else if (c >= 'a' && c <= 'z') {
            text += static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            text += c;
        } else if (const auto [base, size] = base_at(bytes, i); size > 0) {
            for (const char b : base) {
                text += static_cast<char>(b >= 'a' ? b - 'a' + 'A' : b);
            }
            i += size - 1;
        }
    }
    return text;
}

// The letter counts of column `head` of period d.
inline coincidence::letter_counts column(const std::string& text, int d, int head) {
    coincidence::letter_counts a2z{};
    for (std::size_t i = static_cast<std::size_t>(head); i < text.size(); i += static_cast<std::size_t>(d)) {
        if (text[i] >= 'A' && text[i] <= 'Z') {
            ++a2z[static_cast<std::size_t>(text[i] - 'A')];
        }
    }
    return a2z;
}

inline coincidence::table coincidence_table(const std::string& bytes, int periods = 10,
                                            coincidence::text_mode mode = coincidence::text_mode::as_read) {
    const std::string text = text_of(bytes, mode);
    const auto n = static_cast<long long>(text.size());
    coincidence::table ic(periods);
    for (int d = 1; d <= periods; ++d) {
        for (int head = 0; head < d; ++head) {
            const coincidence::letter_counts a2z = column(text, d, head);
            double sum = 0.0;
            for (const auto count : a2z) {
                const auto c = static_cast<long long>(count);
                sum += static_cast<double>(c * (c - 1));
            }
            ic.set(d, head, static_cast<float>(static_cast<double>(d) * (static_cast<double>(d) * sum) /
                                               static_cast<double>(n) / static_cast<double>(n)));
        }
    }
    return ic;
}

}  // namespace reference

#endif
