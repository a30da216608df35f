// The text lines said about the key after a report, without line breaks.
#ifndef COINCIDENCE_REPORT_KEY_REPORT_HPP
#define COINCIDENCE_REPORT_KEY_REPORT_HPP

#include "analysis/key.hpp"

#include <string>
#include <vector>

namespace coincidence {

// With a key length (found or given): its distance from random letters, the
// key and the preview. With none: one plain sentence, and a second that
// suggests more periods when a longer key could explain the table.
std::vector<std::string> key_lines(const key_outcome& outcome);

// A deviation as the lines show it: one decimal ("31.2").
std::string format_sigma(double sigma);

}  // namespace coincidence

#endif
