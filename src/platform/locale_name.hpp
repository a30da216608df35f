// What a locale's name tells of its character encoding, for a locale that is
// named in the environment but cannot be loaded (not installed).
#ifndef COINCIDENCE_PLATFORM_LOCALE_NAME_HPP
#define COINCIDENCE_PLATFORM_LOCALE_NAME_HPP

#include "report/catalog.hpp"

#include <string>

namespace coincidence {

// The name of the locale that decides the character encoding, from the
// values of LC_ALL, LC_CTYPE and LANG (null when unset): the first of them
// set and not empty, in that order; empty when none is.
std::string ctype_locale_name(const char* lc_all, const char* lc_ctype, const char* lang);

// True when the name's codeset is UTF-8: the part after the '.' of
// language_TERRITORY.codeset@modifier, or a name that is a codeset only.
// Case, '-' and '_' do not matter ("UTF-8", "utf8").
bool names_utf8(const std::string& locale_name);

// The language of the tool's own messages, from the values of LANGUAGE,
// LC_ALL, LC_MESSAGES and LANG (null when unset), in gettext's order: the
// first entry of LANGUAGE ("zh_CN" of "zh_CN:en"), unless the locale named by
// the first of the others set and not empty is "C" or "POSIX" (not C.UTF-8,
// nor no locale at all); else that locale.
// Chinese for Simplified Chinese (zh, zh_CN, zh_SG, zh_Hans...), English for
// everything else, Traditional Chinese among it.
tongue messages_tongue(const char* language, const char* lc_all, const char* lc_messages, const char* lang);

}  // namespace coincidence

#endif
