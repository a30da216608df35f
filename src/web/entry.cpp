// The page's way into the analysis, as C functions exported from the
// WebAssembly module. One analysis at a time: the page's worker sets the
// options, feeds the text a piece at a time through the shared buffer, and
// takes the JSON object and the text report that the command line would
// write for the same text, name and options.
//
// The options are checked here, so that nothing below is asked what it
// would refuse: the build has no exceptions. The key's words (cipher, crib,
// known key, mixed alphabet) are read by read_key_words, as the command
// line reads its own, and a fault in them is its usage message.
#include "analysis/analysis.hpp"
#include "analysis/cipher.hpp"
#include "analysis/key/request.hpp"
#include "analysis/language.hpp"
#include "analysis/languages.hpp"
#include "analysis/learnt_language.hpp"
#include "report/json.hpp"
#include "report/json_report.hpp"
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
key_words words;                      // the key's words of the texts begun next, as typed
std::string language_word;            // their language's name, "auto", or empty for English
language named_language = english();  // the built-in language the text was begun with (English for auto)
double language_value = 0;            // the coincidence of the last finished text's language
std::string outputs[5];               // the JSON object, the text report, a message, a part, the module

enum output { json_object = 0, text = 1, message = 2, part = 3, module = 4 };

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

// A key's word of the texts begun next, the first `size` bytes of the
// buffer as typed: which 0 the cipher's name ("auto", "vigenere", ...), 1
// the crib, 2 the known key (--with-key), 3 the mixed alphabet's keyword or
// keywords (--mixed-alphabet), 4 the language's name (--language: "auto",
// "english", "german", ...; a language sample, when one was learnt, is the
// language whatever this says); empty for none (the cipher: Vigenère; the
// language: English). Returns 0, or 1 when `which` or `size` is out of range.
COINCIDENCE_EXPORT(co_key_word) int co_key_word(int which, std::size_t size) {
    std::string* const fields[] = {&words.cipher, &words.crib, &words.with_key, &words.mixed_alphabet,
                                   &language_word};
    if (which < 0 || which > 4 || size > buffer.size()) {
        return 1;
    }
    fields[which]->assign(reinterpret_cast<const char*>(buffer.data()), size);
    return 0;
}

// Starts a text. letters: 1 for --letters; periods 1..100; key: 1 for
// --key, with the key's words set by co_key_word; key_period: 0 for the
// verdict, else 1..100 (--period); kasiski: 1 for --kasiski. Returns 0; 1
// when a number is out of range; 2 when the key's words are wrong, the
// command line's usage message then output 2. Nothing is started but on 0.
COINCIDENCE_EXPORT(co_begin) int co_begin(int letters, int periods, int key, int key_period, int kasiski) {
    current.reset();
    outputs[message].clear();
    if (periods < 1 || periods > max_periods || key_period < 0 || key_period > max_periods) {
        return 1;
    }
    analysis_options opts;
    opts.mode = letters != 0 ? text_mode::letters : text_mode::as_read;
    opts.periods = periods;
    opts.kasiski = kasiski != 0;
    named_language = english();
    if (key != 0) {
        key_request request;
        words.period = key_period;
        if (std::string error = read_key_words(words, request); !error.empty()) {
            outputs[message] = std::move(error);
            return 2;
        }
        if (learnt) {
            request.lang = learnt->lang;
            request.model = learnt->model;
            request.language_name = "sample";
        } else if (language_word == "auto") {
            request.any_language = true;
        } else if (const built_in_language* named = built_in_named(language_word.empty() ? "english" : language_word)) {
            request.lang = named->letters();
            request.model = std::shared_ptr<const ngram_model>(&named->model(), [](const ngram_model*) {});
            request.language_name = named->name;
            named_language = request.lang;
        } else {
            outputs[message] = "invalid language '" + language_word + "': " + language_names() +
                               ", auto, or a FILE (a sample of the language)";
            return 2;
        }
        request.plaintext = true;
        opts.key = std::move(request);
    }
    current.emplace(opts);
    return 0;
}

// What the page's form is filled from, as output 4: {"ciphers": [{"name":
// "auto"}, {"name": "vigenere", "kind": "shifts", "keys": 26}, ...],
// "max_periods": 100, "max_key_letters": K, "kept_characters": C,
// "english": E, "languages": [{"name": "auto"}, {"name": "english", "shown":
// "English"}, ...]}: the ciphers in the order they are listed to the user,
// the longest table and known key, the characters of a text's beginning the
// key is sought in (and deciphered), English's coincidence, and the
// languages built in, auto first.
COINCIDENCE_EXPORT(co_module) void co_module() {
    std::string out = "{\"ciphers\": [{\"name\": \"auto\"}";
    for (const cipher_family& f : cipher_families()) {
        const char* kind = f.kind == key_kind::shifts ? "shifts" : f.kind == key_kind::autokey ? "autokey" : "keyed";
        out += ", {\"name\": " + json::string(f.name) + ", \"kind\": \"" + kind +
               "\", \"keys\": " + std::to_string(f.keys) + "}";
    }
    out += "], \"max_periods\": " + std::to_string(max_periods) +
           ", \"max_key_letters\": " + std::to_string(max_key_letters) +
           ", \"kept_characters\": " + std::to_string(kept_characters) +
           ", \"english\": " + shortest(english().coincidence()) + ", \"languages\": [{\"name\": \"auto\"}";
    for (const built_in_language& l : built_in_languages()) {
        out += ", {\"name\": " + json::string(l.name) + ", \"shown\": " + json::string(l.shown) + "}";
    }
    out += "]}";
    outputs[module] = std::move(out);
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
    language_value = (learnt ? learnt->lang : named_language).coincidence();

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
    return 0;
}

// The coincidence of the language the last finished text was read with:
// English's, or the language sample's (the chart's mark).
COINCIDENCE_EXPORT(co_language_value) double co_language_value() { return language_value; }

// A large file is counted in parts, each by its own worker: a part is a
// text begun with the same options (co_begin), fed, then ended with
// co_part_end instead of co_finish; its counts, as output 3, are handed to
// the worker that counts the text's first part, which appends them in order
// (co_part_append) before it finishes. The same totals as one count, as the
// command line's reader joins the chunks it counts on several cores.
//
// A part as bytes: periods, mode, n, the head's size and bytes, the kept
// characters' size and bytes (for the key search), the bytes at its ends
// that may make a letter with the parts about it (counted_text: the lead's
// size and bytes, whether the part is its lead only, the open sequence's size
// and bytes), then whether the text is held as its characters: if so its n
// characters, else every column's 26 counts.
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
    put(out, counted.lead.size(), 4);
    out += counted.lead;
    put(out, counted.lead_only ? 1 : 0, 4);
    put(out, counted.open.size(), 4);
    out += counted.open;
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
    const auto lead_size = static_cast<std::size_t>(in.take(4));
    const unsigned char* lead = in.span(lead_size);
    const bool lead_only = in.take(4) == 1;
    const auto open_size = static_cast<std::size_t>(in.take(4));
    const unsigned char* open = in.span(open_size);
    const bool short_form = in.take(4) == 1;
    if (!in.ok || periods != counted_periods(current->options()) || mode != current->options().mode) {
        return 1;
    }
    counted_text next(periods, mode, characters_kept(current->options()));
    next.head.assign(reinterpret_cast<const char*>(head), head_size);
    next.characters.assign(reinterpret_cast<const char*>(kept), kept_size);
    next.lead.assign(reinterpret_cast<const char*>(lead), lead_size);
    next.lead_only = lead_only;
    next.open.assign(reinterpret_cast<const char*>(open), open_size);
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

// An output: of the last co_finish, 0 the JSON object and 1 the text
// report; of the last co_begin, 2 its usage message (empty when it started);
// of the last co_part_end, 3 the part; of co_module, 4. Its address, then
// its size.
COINCIDENCE_EXPORT(co_output) const char* co_output(int which) {
    return which >= 0 && which < 5 ? outputs[which].data() : nullptr;
}

COINCIDENCE_EXPORT(co_output_size) std::size_t co_output_size(int which) {
    return which >= 0 && which < 5 ? outputs[which].size() : 0;
}
