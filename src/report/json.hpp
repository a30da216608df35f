// The pieces of JSON text the tool writes: strings from arbitrary bytes, the
// 32-bit values of the table and the key's 64-bit measures.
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

// The same for a 64-bit value: the key's probability and distance from
// random letters, which the report rounds as it writes them, carried whole so
// that a reader of the JSON rounds them alike.
std::string number64(double value);

}  // namespace json
}  // namespace coincidence

#endif
