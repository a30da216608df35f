// What is asked about the key, beyond the table: one value, made once from
// the command line's options or the page's form.
#ifndef COINCIDENCE_ANALYSIS_KEY_REQUEST_HPP
#define COINCIDENCE_ANALYSIS_KEY_REQUEST_HPP

#include "analysis/cipher.hpp"
#include "analysis/key/cipher_key.hpp"
#include "analysis/language.hpp"
#include "analysis/ngram_model.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace coincidence {

// The longest key that may be given whole.
constexpr std::size_t max_key_letters = 4096;

struct key_request {
    // The cipher; none: every cipher tried, the likeliest named.
    std::optional<cipher> how = cipher::vigenere;
    int period = 0;  // the key for this period (1..max_periods), no verdict; 0: the verdict
    language lang = english();
    // The language's letter sequences for the key search; none: English.
    std::shared_ptr<const ngram_model> model;
    // The language's name as the findings give it: a built-in language's
    // (languages.hpp) or "sample" for one learnt from a sample (whose letter
    // shares alone may then name a key length its sequences do not).
    std::string language_name = "english";
    // Every built-in language tried (lang, model and language_name then
    // unused): the one whose reading of the text is likeliest named with
    // the key when it stands out.
    bool any_language = false;
    // A plain word known to stand somewhere in the text (A..Z), or empty.
    std::string crib;
    // Keyed alphabets known by their keywords (A..Z), empty when unknown:
    // the plain alphabet's and the cipher alphabet's (one keyword for both
    // alphabets of quagmire3, the cipher alphabet's for substitution).
    std::string plain_keyword;
    std::string cipher_keyword;
    // A key given whole: the text is deciphered with it, nothing sought.
    std::optional<cipher_key> key;
    std::string key_shown;  // that key as the user wrote it, in capitals
    // The whole text as counted, deciphered, in the findings.
    bool plaintext = false;
};

// The key's part of a front's options, as the user wrote them.
struct key_words {
    std::string cipher;          // a cipher's name, "auto", or empty for Vigenère
    int period = 0;              // 0: none given
    std::string crib;            // empty: none
    std::string with_key;        // empty: none
    std::string mixed_alphabet;  // WORD or WORD,WORD; empty: none
};

// "auto" and every cipher's name, as a usage message lists them.
std::string cipher_names();

// Reads the words into `out` (its language, model and plaintext left as they
// are). Returns an empty string, or what is wrong, naming it, for a usage
// error.
std::string read_key_words(const key_words& words, key_request& out);

}  // namespace coincidence

#endif
