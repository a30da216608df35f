// The verdict on a text's key: which cipher, which period, which key, and how
// sure that is. Each step is its own call: the key given whole is taken as
// it is; otherwise each cipher asked for is searched at every period, the
// periods of all of them weighed together against random letters, and the
// likeliest named when it stands out. Pure computation.
#ifndef COINCIDENCE_ANALYSIS_KEY_VERDICT_HPP
#define COINCIDENCE_ANALYSIS_KEY_VERDICT_HPP

#include "analysis/key.hpp"
#include "analysis/key/request.hpp"
#include "core/counted_text.hpp"

namespace coincidence {

// The key of a text counted for at least `periods` periods (`counts`: its
// column counts, periods 1..periods and the request's period).
key_outcome weigh_key(const counted_text& text, const period_counts& counts, const key_request& asked, int periods);

}  // namespace coincidence

#endif
