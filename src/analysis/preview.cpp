#include "analysis/preview.hpp"

#include "core/utf8.hpp"

#include <algorithm>
#include <string_view>

namespace coincidence {

namespace {

// Walks a text's bytes as the table counts their positions, deciphering the
// ASCII letters in order.
class letter_walk {
public:
    letter_walk(const cipher_key& key, text_mode mode) : key_(key), decipher_(key), mode_(mode) {}

    // The letter b (an ASCII letter) deciphered, its case kept.
    char letter(unsigned char b) {
        const bool upper = b >= 'A' && b <= 'Z';
        const char base = upper ? 'A' : 'a';
        const char out = key_.period() == 0 ? static_cast<char>(b)
                                            : static_cast<char>(base + decipher_.next(b - base, position_));
        ++position_;
        return out;
    }
    // A character that is not a letter, of `size` bytes, passed by.
    void other(std::size_t size) { position_ += mode_ == text_mode::letters ? 0 : size; }

private:
    const cipher_key& key_;
    decipherer decipher_;
    text_mode mode_;
    std::uint64_t position_ = 0;
};

bool ascii_letter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

// In letters mode, the base letters of the UTF-8 letter that is character c
// (see base_letters), which are read in its place; "" for any other
// character, and in the other mode.
std::string_view read_as(const utf8_character& c, text_mode mode) {
    return mode == text_mode::letters && c.valid ? base_letters(c.code) : std::string_view();
}

}  // namespace

std::string preview(std::string_view head, const cipher_key& key, text_mode mode) {
    std::string shown;
    std::size_t characters = 0;
    bool gap = false;  // whitespace seen since the last character shown
    letter_walk walk(key, mode);
    std::size_t i = 0;
    while (i < head.size()) {
        const auto b = static_cast<unsigned char>(head[i]);
        if (is_space(b)) {
            gap = !shown.empty();
            ++i;
            continue;
        }
        const utf8_character c = b < 0x80 ? utf8_character{1, true, b} : utf8_at(head, i);
        const std::string_view base = read_as(c, mode);
        const std::size_t more = (gap ? 1 : 0) + std::max<std::size_t>(1, base.size());
        if (characters + more > preview_characters) {
            break;
        }
        if (gap) {
            shown += ' ';
            gap = false;
        }
        characters += more;
        if (!base.empty()) {
            // A letter read as its base letters: those, deciphered.
            for (const char l : base) {
                shown += walk.letter(static_cast<unsigned char>(l));
            }
        } else if (!ascii_letter(b)) {
            // Not a letter: it stands as it is, a whole character at once.
            shown.append(head, i, c.size);
            walk.other(c.size);
        } else {
            shown += walk.letter(b);
        }
        i += c.size;
    }
    return shown;
}

std::string decipher_text(std::string_view text, const cipher_key& key, text_mode mode) {
    std::string out;
    out.reserve(text.size());
    letter_walk walk(key, mode);
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (ascii_letter(b)) {
            out += walk.letter(b);
            ++i;
            continue;
        }
        if (b >= 0x80 && mode == text_mode::letters) {
            const utf8_character c = utf8_at(text, i);
            const std::string_view base = read_as(c, mode);
            for (const char l : base) {
                out += walk.letter(static_cast<unsigned char>(l));
            }
            if (base.empty()) {
                out.append(text, i, c.size);
            }
            i += c.size;
            continue;
        }
        out += static_cast<char>(b);
        if (!is_space(b)) {
            walk.other(1);
        }
        ++i;
    }
    return out;
}

}  // namespace coincidence
