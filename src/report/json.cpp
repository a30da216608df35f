/*
 * Builds single JSON tokens as text, which the caller joins with its own punctuation. The string
 * writer walks its input once: ASCII bytes are handled on the spot, and from 0x80 up the UTF-8
 * decoder decides how many bytes the next step covers. The number writers let std::to_chars choose
 * the digits and share one rule for values that JSON cannot express.
 */
#include "report/json.hpp"

#include "core/utf8.hpp"

#include <charconv>
#include <cmath>

namespace coincidence {
namespace json {

namespace {

const char replacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
const char hex[] = "0123456789abcdef";

// \u00XX, for a control character.
void escape(std::string& out, unsigned code) {
    // Only two hex digits are written, so the code has to be below 0x100: 0x9F gives 9 and f.
    out += "\\u00";
    out += hex[code >> 4];
    out += hex[code & 0xF];
}

}  // namespace

std::string string(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() + 2);
    out += '"';
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            switch (b) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (b < 0x20) {
                        escape(out, b);
                    } else {
                        out += static_cast<char>(b);
                    }
            }
            ++i;
            continue;
        }
        const utf8_character c = utf8_at(bytes, i);
        if (!c.valid) {
            out += replacement;
        } else if (c.code <= 0x9F) {
            // The C1 controls: valid in a JSON string as they stand, but a
            // terminal showing the line would act on them.
            escape(out, static_cast<unsigned>(c.code));
        } else {
            out.append(bytes, i, c.size);
        }
        // An invalid sequence also advances by the size the decoder reports, so one replacement
        // stands for that whole stretch.
        i += c.size;
    }
    out += '"';
    return out;
}

std::string number(float value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    char buf[32];
    // The float overload keeps this short: 0.1f gives 0.1, where widening to double first would
    // give 0.10000000149011612.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string number64(double value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace json
}  // namespace coincidence
