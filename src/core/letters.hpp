// The letters of a text read in text_mode::letters beyond ASCII: a UTF-8
// letter of Latin-1 Supplement or Latin Extended-A read as its base letter
// or letters (é as E, ß as SS, Æ as AE: base_letters of utf8.hpp), as
// puzzle setters write them, from bytes fed in pieces cut anywhere, a
// sequence cut in two carried over to the next piece. Internal to the core.
#ifndef COINCIDENCE_CORE_LETTERS_HPP
#define COINCIDENCE_CORE_LETTERS_HPP

#include "core/count_path.hpp"
#include "core/utf8.hpp"

#include <cstddef>
#include <string_view>

namespace coincidence {

// The most characters one UTF-8 character becomes.
constexpr std::size_t fold_most = 2;

// Whether b may only continue a UTF-8 sequence (0x80..0xBF).
constexpr bool continues_sequence(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

// Reads bytes that hold UTF-8 into the characters of text_mode::letters:
// an ASCII letter as its capital, a letter of base_letters() as the
// capitals of its base, every other character dropped, and every byte that
// is not part of a well-formed sequence dropped as well (each maximal part
// of a sequence that is not well formed, as utf8_at divides them). A
// sequence that the data ends inside is held open and finished by the next
// bytes read, so that the text reads the same however it is cut.
class letter_fold {
public:
    // Reads data[0, size) as compact() does (count_path.hpp), writing the
    // characters to text[len, room) and advancing len, whole characters
    // only: stops before a character that would not fit. Reads on while a
    // byte >= 0x80 was met within the last `stretch` bytes, then stops at
    // the next ASCII byte (which the vector compactions read faster).
    // Returns the bytes read: 0 only when there are none or text has less
    // than fold_most room.
    std::size_t read(const unsigned char* data, std::size_t size, unsigned char* text, std::size_t room,
                     std::size_t& len);

    // The start of a sequence that the bytes read so far end inside.
    std::string_view open() const { return {reinterpret_cast<const char*>(open_), open_size_}; }
    // Drops any open sequence: the text ends there.
    void clear() { open_size_ = 0; }

    static constexpr std::size_t stretch = 64;

private:
    unsigned char open_[4] = {};
    std::size_t open_size_ = 0;
};

// The characters of data[0, size) in text_mode::letters, read as
// count_path::compact reads them: the runs of ASCII through `compact` (which
// stops before a byte >= 0x80), the rest through `fold`. Reads until the
// data is used up or text lacks the room for the next character; returns
// the bytes read.
std::size_t compact_letters(decltype(count_path::compact) compact, letter_fold& fold, const unsigned char* data,
                            std::size_t size, unsigned char* text, std::size_t room, std::size_t& len);

}  // namespace coincidence

#endif
