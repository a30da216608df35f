#include "core/utf8.hpp"

namespace coincidence {

utf8_character utf8_at(std::string_view text, std::size_t at) {
    const auto b = static_cast<unsigned char>(text[at]);
    if (b < 0x80) {
        return {1, true, b};
    }
    std::size_t len = 0;
    unsigned char low = 0x80;  // the range of the second byte
    unsigned char high = 0xBF;
    char32_t code = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        code = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        code = b & 0x0Fu;
        low = b == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = b == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        code = b & 0x07u;
        low = b == 0xF0 ? 0x90 : 0x80;   // no overlong forms
        high = b == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return {1, false, 0};
    }
    std::size_t k = 1;
    for (; k < len && at + k < text.size(); ++k) {
        const auto c = static_cast<unsigned char>(text[at + k]);
        const bool fits = k == 1 ? c >= low && c <= high : c >= 0x80 && c <= 0xBF;
        if (!fits) {
            break;
        }
        code = (code << 6) | (c & 0x3Fu);
    }
    if (k == len) {
        return {len, true, code};
    }
    return {k, false, 0};
}

}  // namespace coincidence
