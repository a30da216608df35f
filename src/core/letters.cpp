#include "core/letters.hpp"

#include "core/text.hpp"
#include "core/utf8.hpp"

#include <algorithm>
#include <string_view>

namespace coincidence {

namespace {

// Writes the capitals of the character `code` at text[n]; returns the new n.
std::size_t put(char32_t code, unsigned char* text, std::size_t n) {
    for (const char c : base_letters(code)) {
        text[n++] = fold_case(static_cast<unsigned char>(c));
    }
    return n;
}

}  // namespace

std::size_t letter_fold::read(const unsigned char* data, std::size_t size, unsigned char* text, std::size_t room,
                              std::size_t& len) {
    if (size == 0) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t i = 0;
    std::size_t n = len;
    if (open_size_ > 0) {
        // The open sequence, with the bytes that may finish it.
        if (n + fold_most > room) {
            return 0;
        }
        char joined[sizeof open_];
        std::size_t have = 0;
        for (; have < open_size_ && have < sizeof joined; ++have) {
            joined[have] = static_cast<char>(open_[have]);
        }
        for (std::size_t k = 0; k < size && have < sizeof joined; ++k) {
            joined[have++] = static_cast<char>(data[k]);
        }
        const std::size_t more = have - open_size_;
        const utf8_character c = utf8_at(std::string_view(joined, have), 0);
        if (c.valid) {
            n = put(c.code, text, n);
        } else if (c.size == have && more > 0) {
            // Still unfinished: the data ended first (a sequence has at most
            // four bytes, so every byte of it went in).
            for (std::size_t k = open_size_; k < have; ++k) {
                open_[k] = static_cast<unsigned char>(joined[k]);
            }
            open_size_ = have;
            len = n;
            return more;
        }
        // Read: the bytes of this data it took, the ones that continued it
        // (a part that is not well formed is dropped).
        i = c.size > open_size_ ? c.size - open_size_ : 0;
        open_size_ = 0;
    }
    std::size_t ascii = 0;  // bytes read since the last byte >= 0x80
    while (i < size) {
        const unsigned char b = data[i];
        if (b < 0x80) {
            if (ascii >= stretch || n == room) {
                break;
            }
            const unsigned char upper = fold_case(b);
            text[n] = upper;
            n += is_letter(upper) ? 1 : 0;
            ++i;
            ++ascii;
            continue;
        }
        if (n + fold_most > room) {
            break;
        }
        if (b >= 0xC2 && b <= 0xDF && i + 1 < size && continues_sequence(data[i + 1])) {
            // Two bytes, well formed: every letter of the table.
            n = put(static_cast<char32_t>(((b & 0x1Fu) << 6) | (data[i + 1] & 0x3Fu)), text, n);
            i += 2;
            ascii = 0;
            continue;
        }
        const utf8_character c = utf8_at(bytes, i);
        if (!c.valid && i + c.size == size && b >= 0xC2 && b <= 0xF4) {
            // The data ends inside a sequence: held open.
            for (open_size_ = 0; open_size_ < c.size && open_size_ < sizeof open_; ++open_size_) {
                open_[open_size_] = data[i + open_size_];
            }
            i = size;
            break;
        }
        if (c.valid) {
            n = put(c.code, text, n);
        }
        i += c.size;
        ascii = 0;
    }
    len = n;
    return i;
}

std::size_t compact_letters(decltype(count_path::compact) compact, letter_fold& fold, const unsigned char* data,
                            std::size_t size, unsigned char* text, std::size_t room, std::size_t& len) {
    std::size_t i = 0;
    while (i < size) {
        const std::size_t used = !fold.open().empty() || data[i] >= 0x80
                                     ? fold.read(data + i, size - i, text, room, len)
                                     : compact(data + i, size - i, text_mode::letters, text, room, len);
        if (used == 0) {
            break;
        }
        i += used;
    }
    return i;
}

}  // namespace coincidence
