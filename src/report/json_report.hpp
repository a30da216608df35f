// The report as one line of JSON: the findings of one text.
#ifndef COINCIDENCE_REPORT_JSON_REPORT_HPP
#define COINCIDENCE_REPORT_JSON_REPORT_HPP

#include "analysis/findings.hpp"

#include <string>

namespace coincidence {

// {"file": NAME, "characters": n, "letters": L, "periods": [{"period": 1,
// "average": X, "columns": [X, ...]}, ...]}, without a line break. The
// numbers are the table's 32-bit values, not-a-number as null. When the key
// was sought, "key": {"period": P, "sigma": S, "cipher": C, "key": K,
// "preview": TEXT} follows, or "key": null when no period stands out.
std::string json_report(const std::string& name, const findings& found);

}  // namespace coincidence

#endif
