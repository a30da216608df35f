// The first characters of the text deciphered with a key, for a one-line
// preview. Pure computation, no I/O.
#ifndef COINCIDENCE_ANALYSIS_PREVIEW_HPP
#define COINCIDENCE_ANALYSIS_PREVIEW_HPP

#include "analysis/key/cipher_key.hpp"
#include "core/text.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace coincidence {

// The characters a preview shows at most.
constexpr std::size_t preview_characters = 80;

// The beginning of the text (`head`, its first bytes as counted_text keeps
// them) deciphered with `key`, on one line:
// - Positions as the table counts them: in text_mode::letters only the
//   letters take a position (case folded), the ASCII ones and the UTF-8
//   letters read as their base letters (base_letters of utf8.hpp: é as one
//   letter E, ß as two, S and S); otherwise every byte but whitespace does.
//   Position i is in column i mod the key's period.
// - An ASCII letter is deciphered under its column's key (autokey's key runs
//   on the letters alone), its case kept; a column with no key value (a
//   column without letters has none) leaves it as it stands. In
//   text_mode::letters a UTF-8 letter shows as its base letters deciphered,
//   in its case (é under a key of B shows as d, Æ as two capitals): the
//   letters the key search read. Every other byte stands as it is: the
//   preview is the text's, and a writer that shows it on a terminal makes it
//   safe there (screen_text).
// - A run of whitespace (line breaks included) shows as one space; none
//   leads or trails.
// - At most `preview_characters` characters, a character being a space for
//   a run of whitespace, an ASCII byte, a base letter, a UTF-8 sequence or a
//   maximal part of one that is not well formed (utf8_at), so that a cut
//   never splits a sequence and a writer that shows such a part as one '?'
//   shows as many characters.
// An empty key leaves every letter as it stands.
std::string preview(std::string_view head, const cipher_key& key, text_mode mode);

// The whole text deciphered with `key`, positions taken as for the preview:
// every byte that is not an ASCII letter stands as it is (whitespace and
// line breaks too), each letter keeps its case; in text_mode::letters a
// UTF-8 letter is written as its base letters deciphered, as the preview
// shows it.
std::string decipher_text(std::string_view text, const cipher_key& key, text_mode mode);

}  // namespace coincidence

#endif
