// The page's way into the analysis, as C functions exported from the
// WebAssembly module. One analysis at a time: the page's worker sets the
// options, feeds the text a piece at a time through the shared buffer, and
// takes the JSON object and the text report that the command line would
// write for the same text, name and options.
//
// The options are checked here, so that nothing below is asked what it
// would refuse: the build has no exceptions.
#include "counter.hpp"
#include "findings.hpp"
#include "json.hpp"
#include "json_report.hpp"
#include "key_report.hpp"
#include "language.hpp"
#include "messages.hpp"
#include "report.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#define COINCIDENCE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

using namespace coincidence;

// What the page asked for, and what has been read so far.
struct session {
    text_mode mode = text_mode::as_read;
    int periods = default_periods;
    std::optional<key_request> key;
    std::optional<counter> count;
    std::string head;  // the first bytes as read, for the key's preview
};

// The first bytes of a text kept for the preview, as the command line keeps them.
constexpr std::size_t head_size = 4096;

std::vector<unsigned char> buffer;      // the pieces, written by the page
std::optional<counter> sample;          // the language sample being read
std::optional<language> learnt;         // the language of the last sample, if any
session current;
std::string outputs[3];                 // the JSON object, the text report, the page's extras

// Forgets the text being read, and the options it was read with.
void end_text() {
    current.count.reset();
    current.key.reset();
    current.head.clear();
    current.mode = text_mode::as_read;
    current.periods = default_periods;
}

enum output { json_object = 0, text = 1, extras = 2 };

// The shortest decimal form that reads back as `value`.
std::string shortest(double value) {
    char digits[32];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, end.ptr);
}

}  // namespace

// The buffer the page writes a piece (or a name) into, at least `size`
// bytes; its address may change with each call.
COINCIDENCE_EXPORT(co_buffer) unsigned char* co_buffer(std::size_t size) {
    if (buffer.size() < size) {
        buffer.resize(size);
    }
    return buffer.data();
}

// A language sample: its letters, fed like a text; co_language_end tells
// whether it had any (1) or not (0), and the next analysis takes it.
COINCIDENCE_EXPORT(co_language_begin) void co_language_begin() {
    learnt.reset();
    sample.emplace(1, text_mode::letters);
}

COINCIDENCE_EXPORT(co_language_feed) void co_language_feed(std::size_t size) {
    if (sample && size <= buffer.size()) {
        sample->feed(buffer.data(), size);
    }
}

COINCIDENCE_EXPORT(co_language_end) int co_language_end() {
    if (!sample) {
        return 0;
    }
    learnt = language_from_counts(sample->take().column(1, 0));
    sample.reset();
    return learnt ? 1 : 0;
}

// Forgets the language sample: English again.
COINCIDENCE_EXPORT(co_language_english) void co_language_english() { learnt.reset(); }

// Starts a text. letters: 1 for --letters; periods 1..100; key: 1 for
// --key; how: 0 vigenere, 1 beaufort, 2 variant; key_period: 0 for the
// verdict, else 1..100 (--period). Returns 0, or 1 when an option is out of
// range (nothing is started then).
COINCIDENCE_EXPORT(co_begin) int co_begin(int letters, int periods, int key, int how, int key_period) {
    if (periods < 1 || periods > max_periods || key_period < 0 || key_period > max_periods || how < 0 ||
        how > 2) {
        return 1;
    }
    end_text();
    current.mode = letters != 0 ? text_mode::letters : text_mode::as_read;
    current.periods = periods;
    if (key != 0) {
        current.key = key_request{static_cast<cipher>(how), key_period, learnt ? *learnt : english(),
                                  letters != 0};
    }
    current.count.emplace(std::max(periods, key != 0 ? key_period : 0), current.mode);
    return 0;
}

// Continues the text with the first `size` bytes of the buffer.
COINCIDENCE_EXPORT(co_feed) void co_feed(std::size_t size) {
    if (!current.count || size > buffer.size()) {
        return;
    }
    if (current.head.size() < head_size) {
        current.head.append(reinterpret_cast<const char*>(buffer.data()), std::min(size, head_size - current.head.size()));
    }
    current.count->feed(buffer.data(), size);
}

// Ends the text, whose name (for the JSON object) is the first `name_size`
// bytes of the buffer, and makes the outputs. Returns 0, or 1 when no text
// was started.
COINCIDENCE_EXPORT(co_finish) int co_finish(std::size_t name_size) {
    if (!current.count || name_size > buffer.size()) {
        return 1;
    }
    const std::string name(reinterpret_cast<const char*>(buffer.data()), name_size);
    const totals counted = current.count->take();
    const findings found = find(counted, current.head, current.periods, current.key ? &*current.key : nullptr);
    const double language_value = (current.key ? current.key->lang : learnt ? *learnt : english()).coincidence();

    outputs[json_object] = json_report(name, found);

    std::string report;
    text_report(utf8_messages.header, found, text_style{false, true, language_value},
                [&report](const std::string& line) {
                    report += line;
                    report += '\n';
                });
    outputs[text] = std::move(report);

    // What the page shows beyond the JSON object: the language's mark on the
    // chart, and the lines said about the key.
    std::string& more = outputs[extras];
    more = "{\"language\": " + shortest(language_value) + ", \"try_periods\": " +
           std::to_string(found.key ? found.key->try_periods : 0) + ", \"key_lines\": [";
    if (found.key) {
        bool first = true;
        for (const std::string& line : key_lines(*found.key)) {
            more += first ? "" : ", ";
            more += json::string(line);
            first = false;
        }
    }
    more += "]}";
    end_text();
    return 0;
}

// An output of the last co_finish: 0 the JSON object, 1 the text report, 2
// the page's extras; its address, then its size.
COINCIDENCE_EXPORT(co_output) const char* co_output(int which) {
    return which >= 0 && which < 3 ? outputs[which].data() : nullptr;
}

COINCIDENCE_EXPORT(co_output_size) std::size_t co_output_size(int which) {
    return which >= 0 && which < 3 ? outputs[which].size() : 0;
}
