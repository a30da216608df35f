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

namespace {

std::string lower(std::string text) {
    for (char& c : text) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return text;
}

// "zh", then the territory or script up to the codeset or modifier.
bool names_simplified_chinese(const std::string& name) {
    const std::string n = lower(name);
    if (n.compare(0, 2, "zh") != 0 || (n.size() > 2 && n.find_first_of("_-.@", 2) != 2)) {
        return false;
    }
    const std::size_t from = n.size() > 2 && (n[2] == '_' || n[2] == '-') ? 3 : n.size();
    const std::string where = n.substr(from, n.find_first_of(".@", from) - from);
    return where != "tw" && where != "hk" && where != "mo" && where.compare(0, 4, "hant") != 0;
}

}  // namespace

tongue messages_tongue(const char* language, const char* lc_all, const char* lc_messages, const char* lang) {
    const std::string locale = ctype_locale_name(lc_all, lc_messages, lang);
    // As gettext has it, only the C locale by that name: C.UTF-8 takes
    // LANGUAGE. Unlike gettext, no locale named at all is not C here: the
    // tool names none of its own, and LANGUAGE alone is a choice.
    const bool c_locale = locale == "C" || locale == "POSIX";
    std::string first = language != nullptr && !c_locale ? language : "";
    first = first.substr(0, first.find(':'));
    return names_simplified_chinese(first.empty() ? locale : first) ? tongue::chinese : tongue::english;
}

}  // namespace coincidence
