// Standard output and standard error as the tool uses them: output gathered
// in the stream's buffer and sent when flushed (a line at a time on a
// terminal), whose first failure is kept and reported once at the end;
// messages on standard error in the form "coincidence: WHAT".
#ifndef COINCIDENCE_CLI_OUTPUT_HPP
#define COINCIDENCE_CLI_OUTPUT_HPP

#include "report/catalog.hpp"

#include <string>

namespace coincidence {

class console {
public:
    void write(const std::string& text);
    void flush();
    // The text and a line break.
    void line(const std::string& text);
    // The errno value of the first failed write or flush, 0 if none failed.
    int error() const { return error_; }

private:
    int error_ = 0;
};

// The language and encoding of the messages from now on (English in UTF-8
// until told).
void set_wording(const wording& say);

// A message of the tool's own, made in English, in that language.
std::string said(const std::string& english);

// "coincidence: WHAT" and a line break on standard error, WHAT said in the
// messages' language.
void complain(const std::string& what);

}  // namespace coincidence

#endif
