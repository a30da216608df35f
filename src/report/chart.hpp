// A bar chart of a table's averages, one bar per period. Pure computation:
// it returns the lines, without line breaks.
#ifndef COINCIDENCE_REPORT_CHART_HPP
#define COINCIDENCE_REPORT_CHART_HPP

#include <string>
#include <vector>

namespace coincidence {

// The chart of `averages` (the average of period d at [d - 1]), with a mark
// for the language's expected value ('|') and one for random letters
// (':', 1/26). The bars start a little below the smallest value shown (but
// not below 0) and end at the largest, so that the differences fill the width. With `blocks`
// the bars are drawn with the UTF-8 block characters (to an eighth of a
// cell), otherwise with '#'. A not-a-number average gets no bar. The last
// line says what the marks and the scale are.
std::vector<std::string> chart_lines(const std::vector<double>& averages, double language_value,
                                     bool blocks);

}  // namespace coincidence

#endif
