// The first characters of the text deciphered with a key, for a one-line
// preview. Pure computation, no I/O.
#ifndef COINCIDENCE_ANALYSIS_PREVIEW_HPP
#define COINCIDENCE_ANALYSIS_PREVIEW_HPP

#include "analysis/cipher.hpp"
#include "core/text.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace coincidence {

// The characters a preview shows at most.
constexpr std::size_t preview_characters = 80;

// The beginning of the text (`head`, its first bytes as read) deciphered
// with `key`, on one line:
// - Positions as the table counts them: in text_mode::letters only the ASCII
//   letters take a position (case folded); otherwise every byte but
//   whitespace does. The key letter of position i is key[i % key.size()].
// - An ASCII letter is deciphered with its position's key letter, its case
//   kept; every other byte stands as it is, but a control byte shows as '?'.
// - A run of whitespace (line breaks included) shows as one space; none
//   leads or trails.
// - At most `preview_characters` characters, a character being an ASCII
//   byte, any other single byte, or a UTF-8 sequence (whose continuation
//   bytes 0x80..0xBF count with the byte before them), so that a cut never
//   splits a sequence.
// An empty key leaves every letter as it stands.
std::string preview(std::string_view head, std::string_view key, cipher how, text_mode mode);

}  // namespace coincidence

#endif
