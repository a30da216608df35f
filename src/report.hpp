// The period report: the text of the lines that show the coincidence table.
#ifndef COINCIDENCE_REPORT_HPP
#define COINCIDENCE_REPORT_HPP

#include "analysis.hpp"
#include "findings.hpp"

#include <string>
#include <vector>

namespace coincidence {

// A value as the standard output stream writes a float by default: widened to
// double, 6 significant digits in general notation, trailing zeros dropped;
// not-a-number always as "nan", whatever its sign bit.
std::string format_value(float value);

// The average of period d's values: their float sum divided by d.
float period_average(const table& ic, int d);

// The report lines for periods 1..ic.periods(), two per period, without line breaks:
// "d=D:avr=AVERAGE " and then every column value followed by a space. The
// average is the float sum of the period's values divided by d.
std::vector<std::string> report_lines(const table& ic);

// How the text report shows what goes beyond the table.
struct text_style {
    bool chart = false;          // a bar per period after the report
    bool blocks = false;         // the bars in UTF-8 block characters, not '#'
    double language_value = 0;   // the chart's mark for the language
};

// The whole text report of one text: the header, the period lines, then the
// chart when asked for, then the key lines when the key was sought; without
// line breaks.
std::vector<std::string> text_report(const std::string& header, const findings& found, const text_style& style);

}  // namespace coincidence

#endif
