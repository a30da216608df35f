// The coincidence table: one value per column of every period, computed from
// the totals of a ciphertext. Pure computation, no I/O.
#ifndef COINCIDENCE_CORE_TABLE_HPP
#define COINCIDENCE_CORE_TABLE_HPP

#include "core/totals.hpp"

#include <cstdint>
#include <vector>

namespace coincidence {

// The coincidence value of one column of period d:
// d * (d * sum) / n / n in double arithmetic, sum = the sum of count*(count-1)
// over the 26 letters, rounded to float. n is the length of the whole text.
// An empty text gives not-a-number.
float column_value(int d, const letter_counts& a2z, std::uint64_t n);

// The same from the sum itself (a whole number, exact in double).
float column_value(int d, double sum, std::uint64_t n);

// value(d, head): the value of column `head` (0 <= head < d) of period d
// (1 <= d <= periods()).
class table {
public:
    explicit table(int periods = default_periods);
    int periods() const { return periods_; }
    float value(int d, int head) const { return values_[column_number(d, head)]; }
    void set(int d, int head, float value) { values_[column_number(d, head)] = value; }

private:
    int periods_;
    std::vector<float> values_;
};

// The average of period d's values: their float sum divided by d.
float period_average(const table& ic, int d);

// The value of every column of every period 1..text.periods().
table coincidence_table(const totals& text);
// The same for periods 1..periods only (at most text.periods()).
table coincidence_table(const totals& text, int periods);

}  // namespace coincidence

#endif
