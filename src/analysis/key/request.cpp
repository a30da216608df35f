/*
 * Turns a user's words about the key into a key_request, stopping at the first thing wrong with a
 * message that quotes the word or names the option. The cipher is settled first, because it
 * decides how many keywords are allowed and how a given key is read. Keywords are stored in the
 * request next, since a keyed cipher's key is then built from them together with the indicator.
 * The request is filled as the steps pass, so after an error it may hold the earlier ones and
 * should not be used.
 */
#include "analysis/key/request.hpp"

#include "analysis/key/keyed_alphabets.hpp"
#include "core/text.hpp"

namespace coincidence {

namespace {


// The keywords of --mixed-alphabet: one word, or two separated by a comma;
// letters only, none empty. False for anything else.
bool read_keywords(std::string_view text, std::string& first, std::string& second, bool& two) {
    // With no comma, find gives npos and substr(0, npos) is the whole text; "ONE,TWO" splits into
    // "ONE" and "TWO".
    const std::size_t comma = text.find(',');
    two = comma != std::string_view::npos;
    const std::optional<std::string> a = crib_word(text.substr(0, comma));
    // A missing second word becomes an empty string rather than nullopt, so the test below rejects
    // an empty second word only when there was a comma.
    const std::optional<std::string> b = two ? crib_word(text.substr(comma + 1)) : std::optional<std::string>("");
    if (!a || !b || a->empty() || (two && b->empty())) {
        return false;
    }
    first = *a;
    second = *b;
    return true;
}

// A keyed cipher's whole key from the indicator and the keywords.
std::string keyed_key_of(cipher how, const std::string& indicator, const key_request& out, cipher_key& key) {
    // Reads the keywords already stored in `out`, so they must be set before this is called.
    // Returns an empty string on success, else the message for the user.
    key.how = how;
    if (how == cipher::substitution && out.cipher_keyword.empty()) {
        // The cipher alphabet written out whole, the cipher letter of A first.
        const std::optional<std::string> letters = crib_word(indicator);
        const alphabet_order order = keyword_alphabet(letters.value_or(""));
        // The length is tested before the loop indexes the letters. They count as an alphabet only
        // if keyword_alphabet gives them back unchanged, in the same order; a letter given twice
        // would break that match.
        bool whole = letters && letters->size() == 26;
        for (std::size_t t = 0; whole && t < 26; ++t) {
            whole = order[t] == (*letters)[t] - 'A';
        }
        if (!whole) {
            return "invalid key '" + indicator + "' for substitution: the 26 letters of the cipher alphabet, or --mixed-alphabet";
        }
        key.alphabets.plain = straight_alphabet();
        key.alphabets.cipher = order;
        key.alphabets.indicator = {order[0]};  // the cipher letter under plain A
        return "";
    }
    if (out.plain_keyword.empty() && out.cipher_keyword.empty()) {
        return std::string("--with-key with --cipher ") + cipher_name(how) + " needs --mixed-alphabet";
    }
    // An empty keyword means the straight alphabet: quagmire1 sets only the plain one and
    // quagmire2 only the cipher one, while quagmire3 and quagmire4 set both.
    key.alphabets.plain = out.plain_keyword.empty() ? straight_alphabet() : keyword_alphabet(out.plain_keyword);
    key.alphabets.cipher = out.cipher_keyword.empty() ? straight_alphabet() : keyword_alphabet(out.cipher_keyword);
    if (how == cipher::substitution) {
        key.alphabets.indicator = {key.alphabets.cipher[0]};  // the cipher letter under plain A
        return "";
    }
    const std::optional<std::string> letters = crib_word(indicator);
    if (!letters || letters->empty()) {
        return "invalid key '" + indicator + "' for " + cipher_name(how) + ": letters A-Z or a-z only";
    }
    for (const char c : *letters) {
        // Each letter is stored as its distance from A, so BAD becomes 1, 0, 3.
        key.alphabets.indicator.push_back(static_cast<std::uint8_t>(c - 'A'));
    }
    return "";
}

}  // namespace

std::string cipher_names() {
    std::string names = "auto";
    for (const cipher_family& f : cipher_families()) {
        names += ", ";
        names += f.name;
    }
    return names;
}

// An empty crib, mixed alphabet or key leaves the matching fields of `out` as they were, but the
// cipher and period are always overwritten.
std::string read_key_words(const key_words& words, key_request& out) {
    if (words.cipher == "auto") {
        // No cipher means every one is tried, which is why the keyword and key steps below refuse
        // it: both need one definite cipher.
        out.how.reset();
    } else if (words.cipher.empty()) {
        out.how = cipher::vigenere;
    } else if (const std::optional<cipher> how = cipher_named(words.cipher)) {
        out.how = *how;
    } else {
        return "invalid cipher '" + words.cipher + "': " + cipher_names();
    }
    out.period = words.period;
    if (!words.crib.empty()) {
        const std::optional<std::string> letters = crib_word(words.crib);
        if (!letters) {
            return "invalid crib '" + words.crib + "': letters A-Z or a-z only";
        }
        out.crib = *letters;
    }
    if (!words.mixed_alphabet.empty()) {
        std::string first;
        std::string second;
        bool two = false;
        if (!read_keywords(words.mixed_alphabet, first, second, two)) {
            return "invalid mixed alphabet '" + words.mixed_alphabet + "': a keyword of letters A-Z, or two (WORD,WORD)";
        }
        if (!out.how) {
            return "--mixed-alphabet needs --cipher: quagmire1 to quagmire4 or substitution";
        }
        const cipher how = *out.how;
        // Only quagmire4 takes two keywords. A cipher that is not keyed passes this test whatever
        // the count and is turned away by the switch's default, whose message fits it better.
        if (family_of(how).kind == key_kind::keyed && two != (how == cipher::quagmire4)) {
            return std::string("--mixed-alphabet takes ") + (how == cipher::quagmire4 ? "two keywords (WORD,WORD)" : "one keyword") +
                   " with --cipher " + cipher_name(how);
        }
        switch (how) {
        case cipher::quagmire1:
            out.plain_keyword = first;
            break;
        case cipher::quagmire3:
            // One word mixes both alphabets, so it is stored twice.
            out.plain_keyword = first;
            out.cipher_keyword = first;
            break;
        case cipher::quagmire4:
            out.plain_keyword = first;
            out.cipher_keyword = second;
            break;
        case cipher::quagmire2:
        case cipher::substitution:
            out.cipher_keyword = first;
            break;
        default:
            return std::string("--mixed-alphabet needs a cipher of keyed alphabets, not ") + cipher_name(how);
        }
    }
    if (!words.with_key.empty()) {
        if (!out.how) {
            return "--with-key needs --cipher: the key's cipher";
        }
        const cipher how = *out.how;
        cipher_key key;
        if (family_of(how).kind == key_kind::keyed) {
            const std::string error = keyed_key_of(how, words.with_key, out, key);
            if (!error.empty()) {
                return error;
            }
        } else if (const std::optional<cipher_key> read = key_from_chars(how, words.with_key);
                   read && words.with_key.find('?') == std::string::npos) {
            key = *read;
        } else {
            return "invalid key '" + words.with_key + "' for " + cipher_name(how) + ": " +
                   (how == cipher::gronsfeld ? "digits 0-9 only" : "letters A-Z or a-z only");
        }
        if (static_cast<std::size_t>(key.period()) > max_key_letters) {
            return "invalid key '" + words.with_key + "': at most " + std::to_string(max_key_letters) + " characters";
        }
        // A period of 0 means none was given and agrees with any key; otherwise the two must
        // match, so period 5 with a key of 6 letters is an error.
        if (words.period > 0 && words.period != key.period()) {
            return "--period " + std::to_string(words.period) + " and a key of " + std::to_string(key.period()) +
                   (key.period() == 1 ? " letter" : " letters") + " given with --with-key";
        }
        // Stored only once every check has passed, so a refused key never reaches the request.
        out.key = key;
        out.key_shown.clear();
        for (const char c : words.with_key) {
            // Only a to z are changed, so "lemon" is shown as "LEMON" and Gronsfeld digits stay as
            // typed.
            out.key_shown += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return "";
}

}  // namespace coincidence
