// The period report: the text of the lines that show the coincidence table.
#ifndef COINCIDENCE_REPORT_REPORT_HPP
#define COINCIDENCE_REPORT_REPORT_HPP

#include "core/table.hpp"
#include "analysis/findings.hpp"
#include "report/catalog.hpp"

#include <functional>
#include <string>
#include <vector>

namespace coincidence {

// A value as the standard output stream writes a float by default: widened to
// double, 6 significant digits in general notation, trailing zeros dropped;
// not-a-number always as "nan", whatever its sign bit.
std::string format_value(float value);

// Takes the lines of a report one at a time, without line breaks; a line
// lasts only until the next one is made.
using line_sink = std::function<void(const std::string& line)>;

// The report lines for periods 1..ic.periods(), two per period:
// "d=D:avr=AVERAGE " and then every column value followed by a space. The
// average is the float sum of the period's values divided by d.
void report_lines(const table& ic, const line_sink& take);
// The same lines, gathered.
std::vector<std::string> report_lines(const table& ic);

// How the text report shows what goes beyond the table.
struct text_style {
    bool chart = false;          // a bar per period after the report
    bool utf8 = false;           // the console takes UTF-8: bars in block characters, not '#',
                                 // and UTF-8 in the text shown as it stands
    double language_value = 0;   // the chart's mark for the language
    tongue lang = tongue::english;  // the key and Kasiski's lines in it (see catalog)
};

// The whole text report of one text: the header, the period lines, then the
// chart when asked for, then the key lines when the key was sought.
void text_report(const std::string& header, const findings& found, const text_style& style, const line_sink& take);

}  // namespace coincidence

#endif
