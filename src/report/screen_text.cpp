/*
 * Rebuilds the text in one forward pass, with '?' for whatever may not show.
 */
#include "report/screen_text.hpp"

#include "core/utf8.hpp"

namespace coincidence {

std::string screen_text(std::string_view text, bool utf8) {
    std::string shown;
    shown.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x20 && b < 0x7F) {
            shown += static_cast<char>(b);
            ++i;
            continue;
        }
        const utf8_character c = utf8_at(text, i);
        // ESC and DEL are well-formed too: the bound 0xA0 turns them away.
        const bool shows = utf8 && c.valid && c.code >= 0xA0;
        if (shows) {
            shown.append(text, i, c.size);
        } else {
            shown += '?';
        }
        // Passes the whole character either way: without `utf8`, two-byte U+00E9 gives one '?'.
        i += c.size;
    }
    return shown;
}

}  // namespace coincidence
