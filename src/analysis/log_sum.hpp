// The log of a sum of exponentials, computed without overflow: how the
// verdicts add up likelihoods kept as logarithms.
#ifndef COINCIDENCE_ANALYSIS_LOG_SUM_HPP
#define COINCIDENCE_ANALYSIS_LOG_SUM_HPP

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace coincidence {

// log(sum of exp(x)) over xs; minus infinity for none.
inline double log_sum_exp(const std::vector<double>& xs) {
    double top = -std::numeric_limits<double>::infinity();
    for (const double x : xs) {
        top = std::max(top, x);
    }
    if (std::isinf(top)) {
        return top;
    }
    double sum = 0.0;
    for (const double x : xs) {
        sum += std::exp(x - top);
    }
    return top + std::log(sum);
}

}  // namespace coincidence

#endif
