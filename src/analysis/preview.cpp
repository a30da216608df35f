#include "analysis/preview.hpp"

#include "core/utf8.hpp"

namespace coincidence {

std::string preview(std::string_view head, std::string_view key, cipher how, text_mode mode) {
    std::string shown;
    std::size_t characters = 0;
    std::size_t position = 0;
    bool gap = false;  // whitespace seen since the last character shown
    std::size_t i = 0;
    while (i < head.size()) {
        const auto b = static_cast<unsigned char>(head[i]);
        if (is_space(b)) {
            gap = !shown.empty();
            ++i;
            continue;
        }
        const std::size_t more = gap ? 2 : 1;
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
            // Not a letter: it stands as it is, a whole character at once.
            const std::size_t size = b < 0x80 ? 1 : utf8_at(head, i).size;
            shown.append(head, i, size);
            i += size;
            position += mode == text_mode::letters ? 0 : size;
            continue;
        }
        const int k = key.empty() ? -1 : letter_of(static_cast<unsigned char>(key[position % key.size()]));
        if (k < 0) {
            shown += static_cast<char>(b);  // no key letter for this position
        } else {
            const char base = upper ? 'A' : 'a';
            shown += static_cast<char>(base + decipher_letter(how, b - base, k));
        }
        ++position;
        ++i;
    }
    return shown;
}

}  // namespace coincidence
