// The text lines said about the key after a report, without line breaks.
#ifndef COINCIDENCE_REPORT_KEY_REPORT_HPP
#define COINCIDENCE_REPORT_KEY_REPORT_HPP

#include "analysis/key.hpp"

#include <string>
#include <vector>

namespace coincidence {

// With a key length (found or given): its distance from random letters
// (above or below), the key and the preview, made safe for a terminal that
// takes UTF-8 when `utf8` (see screen_text). With none: one plain sentence,
// and a second that suggests more periods when a longer key could explain
// the table. Then, when the text read as it stands is mostly other bytes than
// A..Z, a line that suggests --letters.
std::vector<std::string> key_lines(const key_outcome& outcome, bool utf8);

// A deviation as the lines show it: one decimal ("31.2").
std::string format_sigma(double sigma);

}  // namespace coincidence

#endif
