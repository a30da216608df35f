// How bytes that may or may not be UTF-8 divide into characters: one well-
// formed sequence, or one maximal part of a sequence that is not (as Unicode
// recommends for replacing such parts, each by one character). Pure.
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

}  // namespace coincidence

#endif
