// A text as counting leaves it, and the streaming count that makes one: the
// bytes fed in pieces of any size, one value out.
#ifndef COINCIDENCE_CORE_COUNTED_TEXT_HPP
#define COINCIDENCE_CORE_COUNTED_TEXT_HPP

#include "core/counter.hpp"
#include "core/letters.hpp"
#include "core/text.hpp"
#include "core/totals.hpp"

#include <cstddef>
#include <string>

namespace coincidence {

// What reading a text gives back: its totals, its head (its first bytes as
// read, each run of whitespace kept as its first byte, up to head_max bytes:
// for the preview, which then finds its characters whatever whitespace
// precedes them), when asked its first characters as counted (up to `kept`,
// for the key search) and how its bytes became characters.
struct counted_text {
    totals text;
    std::string head;
    // The first characters of the text as counted: whitespace dropped, or in
    // letters mode only the letters, folded to A..Z. At most `kept`.
    std::string characters;
    std::size_t kept = 0;
    text_mode mode = text_mode::as_read;

    // In text_mode::letters, the bytes at the text's two ends that the texts
    // before and after it may make one UTF-8 letter with, so that parts cut
    // anywhere join into the text read in one piece (none of them is counted
    // in the text's totals or characters): the bytes that may only continue
    // a sequence (0x80..0xBF) it begins with, at most three; whether the text
    // is those bytes and no more; and the start of a sequence it ends inside.
    std::string lead;
    bool lead_only = true;
    std::string open;

    counted_text(int periods, text_mode how, std::size_t keep = 0) : text(periods), kept(keep), mode(how) {}

    // Continues the text with the text that follows it (counted for as many
    // periods, in the same mode): the totals join, with the letter that a
    // sequence cut between them makes, and the head takes from `next` what it
    // still has room for.
    void append(const counted_text& next);
};

// Counts a text fed in pieces, keeping its head.
class text_counter {
public:
    // `keep`: the characters as counted kept at most (see counted_text).
    text_counter(int periods, text_mode mode, counter::path how = counter::path::fastest, std::size_t keep = 0)
        : count_(periods, mode, how), text_(periods, mode, keep) {}

    // Continues the text with these bytes.
    void feed(const unsigned char* data, std::size_t size);
    void feed(const char* data, std::size_t size) { feed(reinterpret_cast<const unsigned char*>(data), size); }

    // The text fed since the counter was made or last finished; the counter
    // then starts a new text.
    counted_text finish();

    int periods() const { return count_.periods(); }
    // The characters as counted kept at most of the text fed from now on (a
    // part counted apart that does not begin the text need keep none).
    std::size_t keep() const { return text_.kept; }
    void keep(std::size_t most) { text_.kept = most; }
    // The characters as counted kept so far of the text fed since the
    // counter was made or last finished.
    std::size_t kept_so_far() const { return text_.characters.size(); }
    text_mode mode() const { return text_.mode; }

private:
    counter count_;
    counted_text text_;  // the head so far; its totals stay empty
    letter_fold kept_fold_;  // the characters kept, in text_mode::letters
};

}  // namespace coincidence

#endif
