// The analysis as every front uses it: made with what is asked, fed the bytes
// of a text in pieces of any size, finished into the findings. The command
// line's reader, the fuzz target and the web page all go through it.
#ifndef COINCIDENCE_ANALYSIS_ANALYSIS_HPP
#define COINCIDENCE_ANALYSIS_ANALYSIS_HPP

#include "analysis/cipher.hpp"
#include "analysis/findings.hpp"
#include "analysis/key/request.hpp"
#include "analysis/language.hpp"
#include "analysis/ngram_model.hpp"
#include "core/counted_text.hpp"
#include "core/text.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace coincidence {

// The characters of a text's beginning kept, as counted, for the key search
// and Kasiski's examination.
constexpr std::size_t kept_characters = std::size_t{1} << 20;

// What a front asks of one text.
struct analysis_options {
    text_mode mode = text_mode::as_read;
    int periods = default_periods;  // the table's periods, 1..periods
    std::optional<key_request> key;  // none: the table alone
    bool kasiski = false;            // Kasiski's examination too
    // The characters kept as counted (see counted_text); 0: as the key and
    // Kasiski's examination need (kept_characters when either is asked).
    std::size_t keep = 0;
    // Every byte of the text kept as read, so that the findings carry the
    // whole text deciphered (it is read on one thread then).
    bool whole = false;
};

// The characters of the text kept as counted for these options.
std::size_t characters_kept(const analysis_options& opts);

// The periods a text is counted for: the table's, or the key's given period
// when that is larger.
int counted_periods(const analysis_options& opts);

// What the analysis finds in a text counted for counted_periods(opts)
// periods in opts.mode: the table, and the key with its preview when asked.
findings find(const counted_text& text, const analysis_options& opts);

class analysis {
public:
    // `opts` must hold periods and a key period in range (1..max_periods).
    explicit analysis(const analysis_options& opts, counter::path how = counter::path::fastest);

    // Continues the text with these bytes.
    void feed(const unsigned char* data, std::size_t size);
    void feed(const char* data, std::size_t size) { feed(reinterpret_cast<const unsigned char*>(data), size); }

    // Continues the text with a part counted apart (by a text_counter made
    // with counting(), on another thread say), in order.
    void append(const counted_text& part);

    // A counter for parts that are to be appended.
    text_counter counting() const {
        return text_counter(counted_periods(opts_), opts_.mode, path_, characters_kept(opts_));
    }

    // The text so far, as counted; the analysis then starts a new text.
    counted_text finish_counting();

    // The findings of the text so far (with options().whole, the whole text
    // deciphered); the analysis then starts a new text.
    findings finish();

    const analysis_options& options() const { return opts_; }

    // Whether the text so far holds all the characters kept for these
    // options (characters_kept): what follows changes only its totals.
    // Never when none are kept.
    bool kept_all() const;

private:
    analysis_options opts_;
    counter::path path_;
    text_counter fed_;   // the bytes fed since the last part appended
    counted_text text_;  // everything before them
    std::string bytes_;  // every byte fed, with options().whole
};

}  // namespace coincidence

#endif
