// Fuzz target: the filter for text on its way to a terminal. Whatever the
// bytes, what it lets through holds no control character, so no control
// sequence: on a UTF-8 console well-formed UTF-8 with no C0, DEL or C1 code
// point; elsewhere printable ASCII only. Each character of the input (a
// well-formed sequence or an ill-formed part) gives one character, and text
// that is printable UTF-8 passes unchanged.
#include "core/utf8.hpp"
#include "report/screen_text.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool shows(char32_t code) { return code >= 0x20 && code != 0x7F && (code < 0x80 || code > 0x9F); }

// The characters of the text, when each is a well-formed sequence that shows
// (and, unless `utf8`, ASCII); -1 otherwise.
long printable_characters(std::string_view text, bool utf8) {
    long count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const coincidence::utf8_character c = coincidence::utf8_at(text, i);
        if (!c.valid || !shows(c.code) || (!utf8 && c.code >= 0x80)) {
            return -1;
        }
        i += c.size;
        ++count;
    }
    return count;
}

long characters(std::string_view text) {
    long count = 0;
    for (std::size_t i = 0; i < text.size(); i += coincidence::utf8_at(text, i).size) {
        ++count;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool utf8 : {true, false}) {
        const std::string shown = coincidence::screen_text(text, utf8);
        const long count = printable_characters(shown, utf8);
        if (count < 0 || count != characters(text)) {
            std::abort();
        }
        if (printable_characters(text, utf8) >= 0 && shown != text) {
            std::abort();
        }
    }
    return 0;
}
