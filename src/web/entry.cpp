// The page's way into the analysis, as C functions exported from the
// WebAssembly module. One analysis at a time: the page's worker sets the
// options, feeds the text a piece at a time through the shared buffer, and
// takes the JSON object and the text report that the command line would
// write for the same text, name and options.
//
// The options are checked here, so that nothing below is asked what it
// would refuse: the build has no exceptions.
#include "analysis/analysis.hpp"
#include "analysis/language.hpp"
#include "analysis/learnt_language.hpp"
#include "report/json.hpp"
#include "report/json_report.hpp"
#include "report/key_report.hpp"
#include "report/messages.hpp"
#include "report/report.hpp"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#define COINCIDENCE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

using namespace coincidence;

std::vector<unsigned char> buffer;    // the pieces, written by the page
std::optional<analysis> sample;       // the language sample being read
std::optional<learnt_language> learnt;  // the language of the last sample, if any
std::optional<analysis> current;      // the text being read
std::string crib;                     // the crib of the texts begun next (A..Z), empty for none
std::string outputs[4];               // the JSON object, the text report, the page's extras, a part

enum output { json_object = 0, text = 1, extras = 2, part = 3 };

// The report's first line as the command line writes it to a UTF-8 terminal.
constexpr const char* report_header = utf8_messages.header;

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

// A language sample: its letters, fed like a text; co_language_feed tells
// when the sample holds all the letters a language is learnt from (1: the
// rest of it need not be read), co_language_end whether it had any (1) or
// not (0), and the next text takes it.
COINCIDENCE_EXPORT(co_language_begin) void co_language_begin() {
    learnt.reset();
    sample.emplace(sample_options());
}

COINCIDENCE_EXPORT(co_language_feed) int co_language_feed(std::size_t size) {
    if (sample && size <= buffer.size()) {
        sample->feed(buffer.data(), size);
    }
    return sample && sample->kept_all() ? 1 : 0;
}

COINCIDENCE_EXPORT(co_language_end) int co_language_end() {
    if (!sample) {
        return 0;
    }
    learnt = learn_language(sample->finish_counting());
    sample.reset();
    return learnt ? 1 : 0;
}

// Forgets the language sample: English again.
COINCIDENCE_EXPORT(co_language_english) void co_language_english() { learnt.reset(); }

// The crib of the texts begun next: the first `size` bytes of the buffer,
// letters only (folded to capitals); 0 for none. Returns 0, or 1 when it
// holds anything but letters (the crib is then none).
COINCIDENCE_EXPORT(co_crib) int co_crib(std::size_t size) {
    crib.clear();
    if (size > buffer.size()) {
        return 1;
    }
    const std::optional<std::string> letters =
        crib_word(std::string_view(reinterpret_cast<const char*>(buffer.data()), size));
    if (!letters) {
        return 1;
    }
    crib = *letters;
    return 0;
}

// Starts a text. letters: 1 for --letters; periods 1..100; key: 1 for
// --key; how: 0 vigenere, 1 beaufort, 2 variant; key_period: 0 for the
// verdict, else 1..100 (--period); kasiski: 1 for --kasiski. Returns 0, or 1
// when an option is out of range (nothing is started then).
COINCIDENCE_EXPORT(co_begin) int co_begin(int letters, int periods, int key, int how, int key_period, int kasiski) {
    current.reset();
    if (periods < 1 || periods > max_periods || key_period < 0 || key_period > max_periods || how < 0 ||
        how > 2) {
        return 1;
    }
    analysis_options opts;
    opts.mode = letters != 0 ? text_mode::letters : text_mode::as_read;
    opts.periods = periods;
    opts.kasiski = kasiski != 0;
    if (key != 0) {
        opts.key = key_request{static_cast<cipher>(how), key_period, learnt ? learnt->lang : english(),
                               learnt ? learnt->model : nullptr, crib};
    }
    current.emplace(opts);
    return 0;
}

// Continues the text with the first `size` bytes of the buffer.
COINCIDENCE_EXPORT(co_feed) void co_feed(std::size_t size) {
    if (current && size <= buffer.size()) {
        current->feed(buffer.data(), size);
    }
}

// Ends the text, whose name (for the JSON object) is the first `name_size`
// bytes of the buffer, and makes the outputs. Returns 0, or 1 when no text
// was started.
COINCIDENCE_EXPORT(co_finish) int co_finish(std::size_t name_size) {
    if (!current || name_size > buffer.size()) {
        return 1;
    }
    const std::string name(reinterpret_cast<const char*>(buffer.data()), name_size);
    const findings found = current->finish();
    current.reset();
    // The language the text was begun with (its key's too, when asked).
    const double language_value = (learnt ? learnt->lang : english()).coincidence();

    outputs[json_object] = json_report(name, found);

    // The report as the command line writes it to a UTF-8 terminal, without
    // the chart (the page draws its own).
    std::string report;
    text_report(report_header, found, text_style{false, true, language_value},
                [&report](const std::string& line) {
                    report += line;
                    report += '\n';
                });
    outputs[text] = std::move(report);

    // What the page shows beyond the JSON object: the language's mark on the
    // chart, and the lines said about the key and by Kasiski's examination.
    const auto json_lines = [](const std::vector<std::string>& lines) {
        std::string out = "[";
        for (const std::string& line : lines) {
            out += out.size() > 1 ? ", " : "";
            out += json::string(line);
        }
        return out + "]";
    };
    std::string more = "{\"language\": " + shortest(language_value) + ", \"try_periods\": " +
                       std::to_string(found.key ? found.key->try_periods : 0) +
                       ", \"key_lines\": " + json_lines(found.key ? key_lines(*found.key, true) : std::vector<std::string>{}) +
                       ", \"kasiski_lines\": " +
                       json_lines(found.kasiski ? kasiski_lines(*found.kasiski) : std::vector<std::string>{}) + "}";
    outputs[extras] = std::move(more);
    return 0;
}

// A large file is counted in parts, each by its own worker: a part is a
// text begun with the same options (co_begin), fed, then ended with
// co_part_end instead of co_finish; its counts, as output 3, are handed to
// the worker that counts the text's first part, which appends them in order
// (co_part_append) before it finishes. The same totals as one count, as the
// command line's reader joins the chunks it counts on several cores.
//
// A part as bytes: periods, mode, n, the head's size and bytes, the kept
// characters' size and bytes (for the key search), then whether the text is
// held as its characters: if so its n characters, else every column's 26
// counts.
namespace {

void put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

struct part_reader {
    const unsigned char* at;
    const unsigned char* end;
    bool ok = true;

    std::uint64_t take(int bytes) {
        if (end - at < bytes) {
            ok = false;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            value |= std::uint64_t{*at++} << (8 * i);
        }
        return value;
    }

    const unsigned char* span(std::uint64_t size) {
        if (static_cast<std::uint64_t>(end - at) < size) {
            ok = false;
            return nullptr;
        }
        const unsigned char* from = at;
        at += size;
        return from;
    }
};

}  // namespace

COINCIDENCE_EXPORT(co_part_end) int co_part_end() {
    if (!current) {
        return 1;
    }
    const counted_text counted = current->finish_counting();
    current.reset();
    const totals& t = counted.text;
    std::string& out = outputs[part];
    out.clear();
    put(out, static_cast<std::uint64_t>(t.periods()), 4);
    put(out, counted.mode == text_mode::letters ? 1 : 0, 4);
    put(out, t.size(), 8);
    put(out, counted.head.size(), 4);
    out += counted.head;
    put(out, counted.characters.size(), 4);
    out += counted.characters;
    const bool short_form = t.held_as() == totals::form::characters;
    put(out, short_form ? 1 : 0, 4);
    if (short_form) {
        // n characters.
        out.append(reinterpret_cast<const char*>(t.characters().data()), t.characters().size());
    } else {
        for (int d = 1; d <= t.periods(); ++d) {
            for (int head = 0; head < d; ++head) {
                for (const std::uint64_t count : t.column(d, head)) {
                    put(out, count, 8);
                }
            }
        }
    }
    return 0;
}

// Appends the part in the first `size` bytes of the buffer to the text.
// Returns 0, or 1 when it is not a part of this text.
COINCIDENCE_EXPORT(co_part_append) int co_part_append(std::size_t size) {
    if (!current || size > buffer.size()) {
        return 1;
    }
    part_reader in{buffer.data(), buffer.data() + size};
    const auto periods = static_cast<int>(in.take(4));
    const text_mode mode = in.take(4) == 1 ? text_mode::letters : text_mode::as_read;
    const std::uint64_t n = in.take(8);
    const auto head_size = static_cast<std::size_t>(in.take(4));
    const unsigned char* head = in.span(head_size);
    const auto kept_size = static_cast<std::size_t>(in.take(4));
    const unsigned char* kept = in.span(kept_size);
    const bool short_form = in.take(4) == 1;
    if (!in.ok || periods != counted_periods(current->options()) || mode != current->options().mode) {
        return 1;
    }
    counted_text next(periods, mode, characters_kept(current->options()));
    next.head.assign(reinterpret_cast<const char*>(head), head_size);
    next.characters.assign(reinterpret_cast<const char*>(kept), kept_size);
    if (short_form) {
        const unsigned char* chars = in.span(n);
        if (!in.ok) {
            return 1;
        }
        next.text.append_characters(chars, static_cast<std::size_t>(n));
    } else {
        std::vector<std::uint64_t> columns(totals::columns_size(periods));
        for (std::uint64_t& count : columns) {
            count = in.take(8);
        }
        if (!in.ok) {
            return 1;
        }
        next.text = totals::from_columns(periods, n, std::move(columns));
    }
    current->append(next);
    return 0;
}

// An output of the last co_finish: 0 the JSON object, 1 the text report, 2
// the page's extras; or of the last co_part_end: 3 the part. Its address,
// then its size.
COINCIDENCE_EXPORT(co_output) const char* co_output(int which) {
    return which >= 0 && which < 4 ? outputs[which].data() : nullptr;
}

COINCIDENCE_EXPORT(co_output_size) std::size_t co_output_size(int which) {
    return which >= 0 && which < 4 ? outputs[which].size() : 0;
}
