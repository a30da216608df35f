// Fuzz target: the JSON writer. A string made from any bytes is strict JSON
// (RFC 8259: quotes, escapes, no raw control character, well-formed UTF-8)
// and reads back, by a reader written here, as the bytes' characters, each
// ill-formed part as U+FFFD; no C1 control stands raw in it. A number made
// from any 32-bit float is a JSON number that reads back as that very float,
// or null when the float is not finite.
#include "core/utf8.hpp"
#include "report/json.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail() { std::abort(); }

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    fail();
}

// The code points of a JSON string, quotes included in `text`; aborts on
// anything that is not strict JSON.
std::vector<char32_t> read_string(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') fail();
    std::vector<char32_t> out;
    for (std::size_t i = 1; i + 1 < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == '"' || b < 0x20) fail();
        if (b != '\\') {
            const coincidence::utf8_character c = coincidence::utf8_at(text.substr(0, text.size() - 1), i);
            if (!c.valid || (c.code >= 0x80 && c.code <= 0x9F)) fail();
            out.push_back(c.code);
            i += c.size;
            continue;
        }
        if (i + 2 >= text.size()) fail();
        const char e = text[i + 1];
        i += 2;
        switch (e) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'u': {
                if (i + 4 >= text.size()) fail();
                char32_t code = 0;
                for (int k = 0; k < 4; ++k) code = code * 16 + static_cast<char32_t>(hex_digit(text[i + k]));
                if (code >= 0xD800 && code <= 0xDFFF) fail();  // the writer never needs surrogates
                out.push_back(code);
                i += 4;
                break;
            }
            default: fail();
        }
    }
    return out;
}

// The characters of `bytes`, each ill-formed part as U+FFFD.
std::vector<char32_t> characters(std::string_view bytes) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < bytes.size();) {
        const coincidence::utf8_character c = coincidence::utf8_at(bytes, i);
        out.push_back(c.valid ? c.code : 0xFFFD);
        i += c.size;
    }
    return out;
}

// A JSON number: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
bool json_number(const std::string& t) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i > from;
    };
    if (i < t.size() && t[i] == '-') ++i;
    if (i < t.size() && t[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == t.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (read_string(coincidence::json::string(bytes)) != characters(bytes)) fail();

    for (std::size_t at = 0; at + 4 <= size; at += 4) {
        float value;
        std::memcpy(&value, data + at, sizeof value);
        const std::string text = coincidence::json::number(value);
        if (!std::isfinite(value)) {
            if (text != "null") fail();
            continue;
        }
        if (!json_number(text)) fail();
        const float back = std::strtof(text.c_str(), nullptr);
        if (std::memcmp(&back, &value, sizeof value) != 0) fail();
    }
    return 0;
}
