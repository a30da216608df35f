// The text lines said about the key after a report, without line breaks.
#ifndef COINCIDENCE_REPORT_KEY_REPORT_HPP
#define COINCIDENCE_REPORT_KEY_REPORT_HPP

#include "analysis/kasiski.hpp"
#include "analysis/key.hpp"

#include <string>
#include <vector>

namespace coincidence {

// With a key length found: its probability and its distance from random
// letters (above or below; a given period: the distance alone), the key,
// keyed alphabets with their keywords, where the crib stands (with one) and the preview, made safe for a terminal
// that takes UTF-8 when `utf8` (see screen_text). With none: one plain
// sentence, and a second that suggests more periods when a longer key could
// explain the table. Then, when the text read as it stands is mostly other
// bytes than A..Z, a line that suggests --letters.
std::vector<std::string> key_lines(const key_outcome& outcome, bool utf8);

// Kasiski's examination: how many sequences stand again, the longest of
// them, and how many of their distances each period divides.
std::vector<std::string> kasiski_lines(const kasiski_findings& found);

// An alphabet as its letters in order ("KRYPTOSABC...").
std::string alphabet_text(const alphabet_order& order);

// A deviation as the lines show it: one decimal ("31.2").
std::string format_sigma(double sigma);

// A probability as the lines show it: three decimals, rounded down, so that
// only a certainty shows as 1.000 ("0.999").
std::string format_probability(double p);

}  // namespace coincidence

#endif
