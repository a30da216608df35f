#include "core/counted_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using coincidence::counted_text;
using coincidence::text_counter;
using coincidence::text_mode;

counted_text counted(const std::string& bytes, text_mode mode, std::size_t keep, std::size_t piece) {
    text_counter count(3, mode, coincidence::counter::path::portable, keep);
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        count.feed(bytes.data() + at, std::min(piece, bytes.size() - at));
    }
    return count.finish();
}

// The characters kept are the text's first characters as counted, whatever
// the pieces it was fed in: whitespace dropped as read, or the letters alone
// and folded.
TEST(CountedText, KeepsItsFirstCharactersAsCounted) {
    const std::string bytes = "Ab c,\td\n\xC3\xA9xyz. QRS";
    for (const std::size_t piece : {1u, 3u, 100u}) {
        EXPECT_EQ(counted(bytes, text_mode::as_read, 100, piece).characters, "Abc,d\xC3\xA9xyz.QRS");
        EXPECT_EQ(counted(bytes, text_mode::letters, 100, piece).characters, "ABCDEXYZQRS");
        EXPECT_EQ(counted(bytes, text_mode::letters, 5, piece).characters, "ABCDE");
        EXPECT_EQ(counted(bytes, text_mode::letters, 0, piece).characters, "");
    }
}

// Parts counted apart join in order up to what the whole text keeps; a part
// that keeps none adds none.
TEST(CountedText, PartsJoinUpToWhatIsKept) {
    counted_text whole(3, text_mode::letters, 6);
    whole.append(counted("abcd", text_mode::letters, 6, 4));
    whole.append(counted("efgh", text_mode::letters, 6, 4));
    whole.append(counted("ijkl", text_mode::letters, 6, 4));
    EXPECT_EQ(whole.characters, "ABCDEF");
    counted_text none(3, text_mode::letters, 6);
    none.append(counted("abcd", text_mode::letters, 0, 4));
    EXPECT_EQ(none.characters, "");
}

}  // namespace
