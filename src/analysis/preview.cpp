#include "analysis/preview.hpp"

#include "core/utf8.hpp"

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
        const std::size_t more = gap ? 2 : 1;
        if (characters + more > preview_characters) {
            break;
        }
        if (gap) {
            shown += ' ';
            gap = false;
        }
        characters += more;
        if (!ascii_letter(b)) {
            // Not a letter: it stands as it is, a whole character at once.
            const std::size_t size = b < 0x80 ? 1 : utf8_at(head, i).size;
            shown.append(head, i, size);
            walk.other(size);
            i += size;
            continue;
        }
        shown += walk.letter(b);
        ++i;
    }
    return shown;
}

std::string decipher_text(std::string_view text, const cipher_key& key, text_mode mode) {
    std::string out;
    out.reserve(text.size());
    letter_walk walk(key, mode);
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (ascii_letter(b)) {
            out += walk.letter(b);
        } else {
            out += c;
            if (!is_space(b)) {
                walk.other(1);
            }
        }
    }
    return out;
}

}  // namespace coincidence
