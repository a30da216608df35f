#include "analysis/preview.hpp"

namespace coincidence {

std::string preview(std::string_view head, std::string_view key, cipher how, text_mode mode) {
    std::string shown;
    std::size_t characters = 0;
    std::size_t position = 0;
    bool gap = false;  // whitespace seen since the last byte shown
    for (const char c : head) {
        const auto b = static_cast<unsigned char>(c);
        if (is_space(b)) {
            gap = !shown.empty();
            continue;
        }
        const bool continuation = b >= 0x80 && b <= 0xBF;
        const std::size_t more = (continuation ? 0 : 1) + (gap ? 1 : 0);
        if (characters + more > preview_characters) {
            break;
        }
        if (gap) {
            shown += ' ';
            gap = false;
        }
        characters += more;
        const bool upper = b >= 'A' && b <= 'Z';
        const bool lower = b >= 'a' && b <= 'z';
        if (!upper && !lower) {
            // A control byte would act on the terminal instead of showing.
            shown += b < 0x20 || b == 0x7F ? '?' : c;
            position += mode == text_mode::letters ? 0 : 1;
            continue;
        }
        if (key.empty()) {
            shown += c;
        } else {
            const int k = key[position % key.size()] - 'A';
            const char base = upper ? 'A' : 'a';
            shown += static_cast<char>(base + decipher_letter(how, b - base, k));
        }
        ++position;
    }
    return shown;
}

}  // namespace coincidence
