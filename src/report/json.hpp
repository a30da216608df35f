// The pieces of JSON text the tool writes: strings from arbitrary bytes and
// the 32-bit values of the table.
#ifndef COINCIDENCE_REPORT_JSON_HPP
#define COINCIDENCE_REPORT_JSON_HPP

#include <string>

namespace coincidence {
namespace json {

// `bytes` as a JSON string, quotes included: quotation mark, backslash and
// control characters (C0, and C1 as \u0080..\u009f, which a terminal would
// act on) escaped, every byte sequence that is not UTF-8 replaced by
// U+FFFD (one for each maximal part of a sequence that could have begun UTF-8,
// as Unicode recommends), all other characters as they stand.
std::string string(const std::string& bytes);

// The shortest number that reads back as exactly `value` when parsed into a
// 32-bit float; null for not-a-number and the infinities.
std::string number(float value);

}  // namespace json
}  // namespace coincidence

#endif
