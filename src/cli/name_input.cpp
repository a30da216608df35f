/*
 * Pulls one whitespace-delimited token from a byte source, a byte at a time, and reports how the
 * reading ended.
 */
#include "cli/name_input.hpp"

#include "core/text.hpp"

namespace coincidence {

typed_name read_name(const byte_source& next, std::size_t limit) {
    int error = 0;
    int c;
    do {
        c = next(error);
    } while (c >= 0 && is_space(static_cast<unsigned char>(c)));

    std::string name;
    while (c >= 0 && !is_space(static_cast<unsigned char>(c))) {
        name += static_cast<char>(c);
        if (name.size() > limit) {
            return {name_status::too_long, name, 0};
        }
        c = next(error);
    }
    // Tested before the name, so a failure after some bytes gives unreadable, while end of input
    // there still gives a name.
    if (c == input_failed) {
        return {name_status::unreadable, name, error};
    }
    if (name.empty()) {
        return {name_status::none, name, 0};
    }
    return {name_status::given, name, 0};
}

}  // namespace coincidence
