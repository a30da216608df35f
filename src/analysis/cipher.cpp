#include "analysis/cipher.hpp"
#include "core/text.hpp"

namespace coincidence {

const char* cipher_name(cipher how) {
    switch (how) {
    case cipher::beaufort:
        return "beaufort";
    case cipher::variant:
        return "variant";
    case cipher::vigenere:
        break;
    }
    return "vigenere";
}

std::optional<cipher> cipher_named(std::string_view name) {
    for (const cipher how : {cipher::vigenere, cipher::beaufort, cipher::variant}) {
        if (name == cipher_name(how)) {
            return how;
        }
    }
    return std::nullopt;
}

int encipher_letter(cipher how, int plain, int key) {
    switch (how) {
    case cipher::beaufort:
        return mod26(key - plain);
    case cipher::variant:
        return mod26(plain - key);
    case cipher::vigenere:
        break;
    }
    return mod26(plain + key);
}

int decipher_letter(cipher how, int cipher_letter, int key) {
    switch (how) {
    case cipher::beaufort:
        return mod26(key - cipher_letter);
    case cipher::variant:
        return mod26(cipher_letter + key);
    case cipher::vigenere:
        break;
    }
    return mod26(cipher_letter - key);
}

std::optional<std::string> crib_word(std::string_view word) {
    std::string letters;
    for (const char c : word) {
        const unsigned char b = fold_case(static_cast<unsigned char>(c));
        if (!is_letter(b)) {
            return std::nullopt;
        }
        letters += static_cast<char>(b);
    }
    return letters;
}

}  // namespace coincidence
