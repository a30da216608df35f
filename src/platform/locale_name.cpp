#include "platform/locale_name.hpp"

namespace coincidence {

std::string ctype_locale_name(const char* lc_all, const char* lc_ctype, const char* lang) {
    for (const char* value : {lc_all, lc_ctype, lang}) {
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return std::string();
}

bool names_utf8(const std::string& locale_name) {
    const std::size_t dot = locale_name.find('.');
    const std::size_t from = dot == std::string::npos ? 0 : dot + 1;
    const std::size_t at = locale_name.find('@', from);
    std::string codeset;
    for (std::size_t i = from; i < locale_name.size() && i < at; ++i) {
        const char c = locale_name[i];
        if (c == '-' || c == '_') {
            continue;
        }
        codeset += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return codeset == "utf8";
}

}  // namespace coincidence
