// Text from outside the program (a file's bytes, a file name, a value typed
// on the command line) as it may reach a terminal: shown, never acted on.
#ifndef COINCIDENCE_REPORT_SCREEN_TEXT_HPP
#define COINCIDENCE_REPORT_SCREEN_TEXT_HPP

#include <string>
#include <string_view>

namespace coincidence {

// `text` with every character that a terminal could take for a command
// shown as '?': the C0 controls (ESC among them), DEL, the C1 controls in
// either form (a byte 0x80..0x9F, or U+0080..U+009F in UTF-8, CSI being
// U+009B), and each part of the bytes that is not well-formed UTF-8 (one '?'
// per maximal part, see utf8_at). Printable ASCII stands; so does every other
// UTF-8 character when `utf8` (the console takes UTF-8), while elsewhere it
// shows as one '?', the console's encoding being unknown.
std::string screen_text(std::string_view text, bool utf8);

}  // namespace coincidence

#endif
