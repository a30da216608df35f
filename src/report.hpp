// The period report: the text of the lines that show the coincidence table.
#ifndef COINCIDENCE_REPORT_HPP
#define COINCIDENCE_REPORT_HPP

#include "analysis.hpp"

#include <string>
#include <vector>

namespace coincidence {

// A value as the standard output stream writes a float by default: widened to
// double, 6 significant digits in general notation, trailing zeros dropped;
// not-a-number always as "nan", whatever its sign bit.
std::string format_value(float value);

// The report lines for periods 1..ic.periods(), two per period, without line breaks:
// "d=D:avr=AVERAGE " and then every column value followed by a space. The
// average is the float sum of the period's values divided by d.
std::vector<std::string> report_lines(const table& ic);

}  // namespace coincidence

#endif
