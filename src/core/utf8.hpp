// How bytes that may or may not be UTF-8 divide into characters: one well-
// formed sequence, or one maximal part of a sequence that is not (as Unicode
// recommends for replacing such parts, each by one character); and the base
// letters A..Z of the Latin letters with diacritics. Pure.
#ifndef COINCIDENCE_CORE_UTF8_HPP
#define COINCIDENCE_CORE_UTF8_HPP

#include <cstddef>
#include <string_view>

namespace coincidence {

struct utf8_character {
    std::size_t size;   // its bytes: 1..4, at least 1
    bool valid;         // a well-formed UTF-8 sequence (an ASCII byte is one)
    char32_t code;      // the code point when valid
};

// The character at text[at] (at < text.size()). Overlong forms, surrogates
// and code points past U+10FFFF are not well formed.
utf8_character utf8_at(std::string_view text, std::size_t at);

// The base letters of code point `code` in its case: "E" for U+00C9 É, "e"
// for U+00E9 é, "ss" for U+00DF ß, "AE" for U+00C6 Æ; "" for a code point
// that is not one of the letters U+00C0..U+017F whose base is in A..Z (an
// ASCII one included). The table (utf8.cpp): the base letter of the
// canonical decomposition; the ligatures as their letters (Æ AE, Ĳ IJ, Œ OE,
// ß SS); the letters with a stroke or bar and the like as the letter under it
// (Ð Đ D, Ħ H, ı İ I, Ŀ Ł L, ŉ N, Ø O, ſ S, Ŧ T); thorn as TH. Not letters
// here: × ÷ ĸ Ŋ ŋ. (Combining marks, as in a decomposed é, are no letters:
// the e before one is read as E.)
std::string_view base_letters(char32_t code);

}  // namespace coincidence

#endif
