// The tool's own words in its reader's language: English as the program
// writes them, and Simplified Chinese from the table in catalog.cpp. Pure:
// which language, and which encoding, is told by the caller.
#ifndef COINCIDENCE_REPORT_CATALOG_HPP
#define COINCIDENCE_REPORT_CATALOG_HPP

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coincidence {

enum class tongue { english, chinese };

// How the tool's own words go out.
struct wording {
    tongue lang = tongue::english;
    bool utf8 = true;  // Chinese in UTF-8, else in GBK, as messages.hpp's words go
};

// One message: its English form, where {1}, {2}... stand for texts that vary
// (names, numbers, values as given), and its Chinese form with the same
// {N}, in any order.
struct catalog_entry {
    const char* english;
    const char* chinese;
};

// The English form of --help: {1} the most periods, {2} the default, {3}
// the most again (the key's period). The command line fills it in; the
// catalog's entry for it is this form.
extern const char* const help_form;

// A form with each {N} filled in by texts[N - 1] (left out when there is
// no such text).
std::string fill(std::string_view form, const std::vector<std::string>& texts);

// Every entry, in the order they are tried.
const std::vector<catalog_entry>& catalog();

// A finished English message in `say`'s language: the first entry whose
// English form matches the whole message (each {N} standing for one or more
// characters) is written with the texts it matched put in as they stand.
// English, or a message no entry matches, comes back unchanged.
std::string translate(const std::string& english, const wording& say);

// The same against the given entries.
std::string translate(const std::string& english, const wording& say, const std::vector<catalog_entry>& entries);

// UTF-8 text in GBK (code page 936), for ASCII and the characters the
// catalog uses; nothing when the text has another.
std::optional<std::string> gbk_from_utf8(std::string_view text);

}  // namespace coincidence

#endif
