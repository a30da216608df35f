// Letters with diacritics under text_mode::letters: read as their base
// letters, against the reference's own table (support/reference.hpp), whole
// and cut anywhere, and bytes that are not well-formed UTF-8 dropped as
// before.
#include "core/counted_text.hpp"
#include "core/utf8.hpp"
#include "support/counting.hpp"
#include "support/same_counts.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace counting;
using coincidence::counted_text;
using coincidence::text_counter;

constexpr int periods = 7;

// The code point of a two-byte UTF-8 sequence, decoded here on its own.
char32_t code_of(const std::string& two) {
    return (static_cast<char32_t>(static_cast<unsigned char>(two[0]) & 0x1F) << 6) |
           (static_cast<unsigned char>(two[1]) & 0x3F);
}

TEST(BaseLetters, EveryCodePointAsTheReferenceReadsIt) {
    std::string want[0x250];
    for (const reference::base_group& g : reference::base_groups) {
        const std::string letters = g.letters;
        for (std::size_t k = 0; k < letters.size(); k += 2) {
            want[code_of(letters.substr(k, 2))] = g.base;
        }
    }
    for (char32_t code = 0; code < 0x250; ++code) {
        EXPECT_EQ(want[code], coincidence::base_letters(code)) << "U+" << std::hex << static_cast<unsigned>(code);
    }
    EXPECT_EQ("", coincidence::base_letters(0x1E9E));  // ẞ, past Latin Extended-A
}

// The text of `bytes` counted as one piece by a text_counter.
counted_text counted_whole(const std::string& bytes, counter::path how = counter::path::portable,
                           std::size_t keep = 1000) {
    text_counter count(periods, text_mode::letters, how, keep);
    count.feed(bytes.data(), bytes.size());
    return count.finish();
}

// The text of `bytes` cut at `cuts` (in order), each part counted apart and
// the parts appended in order.
counted_text counted_in_parts(const std::string& bytes, const std::vector<std::size_t>& cuts,
                              counter::path how = counter::path::portable, std::size_t keep = 1000) {
    counted_text whole(periods, text_mode::letters, keep);
    std::size_t from = 0;
    for (std::size_t p = 0; p <= cuts.size(); ++p) {
        const std::size_t to = p < cuts.size() ? cuts[p] : bytes.size();
        text_counter part(periods, text_mode::letters, how, keep);
        part.feed(bytes.data() + from, to - from);
        whole.append(part.finish());
        from = to;
    }
    return whole;
}

// The counts, and the characters kept, are those of the reference's text.
void expect_read_as_reference(const std::string& bytes, const counted_text& got, const std::string& what) {
    expect_counts(bytes, text_mode::letters, got.text, what);
    EXPECT_EQ(reference::text_of(bytes, text_mode::letters).substr(0, got.kept), got.characters) << what;
}

// ---------------------------------------------------------------------------
// Words of several languages: counted as their letters without diacritics.

struct word_case {
    const char* name;
    std::string text;
    std::string folded;  // the letters as a puzzle setter writes them
};

void PrintTo(const word_case& c, std::ostream* os) { *os << c.name; }

class Words : public ::testing::TestWithParam<word_case> {};

TEST_P(Words, CountAsTheirBaseLetters) {
    const word_case& c = GetParam();
    ASSERT_EQ(c.folded, reference::text_of(c.text, text_mode::letters));
    // Long enough, at several offsets, that letters fall on the ends of the
    // vectors and of the counter's buffer (a letter made two letters where
    // one place is left).
    for (const std::size_t pad : {0u, 1u, 2u, 3u}) {
        std::string text(pad, 'q');
        std::string folded(pad, 'Q');
        while (text.size() < 3 * counter::buffer_size / 2) {
            text += c.text + "\n";
            folded += c.folded;
        }
        for (const counter::path how : both_paths) {
            const std::string what = path_name(how) + ", pad " + std::to_string(pad);
            const totals want = count_text(folded, periods, text_mode::letters, how);
            expect_same_counts(want, count_text(text, periods, text_mode::letters, how));
            const counted_text got = counted_whole(text, how, 5000);
            expect_same_counts(want, got.text);
            EXPECT_EQ(folded.substr(0, 5000), got.characters) << what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, Words,
    ::testing::Values(
        word_case{"french", "Ça déjà été, L'œuvre de Cécile à Noël; garçon, île, forêt.",
                  "CADEJAETELOEUVREDECECILEANOELGARCONILEFORET"},
        word_case{"german", "Straße, Größe, übermäßig Äpfel, ÖL, Grüße", "STRASSEGROSSEUBERMASSIGAPFELOLGRUSSE"},
        word_case{"spanish", "¿Dónde está el niño? ¡Añejo, pingüino, acción!",
                  "DONDEESTAELNINOANEJOPINGUINOACCION"},
        word_case{"portuguese", "Ação, coração e pão; São João, avô, à vontade", "ACAOCORACAOEPAOSAOJOAOAVOAVONTADE"},
        word_case{"nordic", "Ærøskøbing, Ålborg; Þórður Ðá", "AEROSKOBINGALBORGTHORDURDA"},
        word_case{"central_european", "Łódź zażółć gęślą jaźń; Dvořák, Škoda, İstanbul, ĳs",
                  "LODZZAZOLCGESLAJAZNDVORAKSKODAISTANBULIJS"},
        // Decomposed: the base letter, then a combining mark that is no letter.
        word_case{"decomposed", "e\xCC\x81te\xCC\x81", "ETE"},
        // Letters that are two letters, back to back.
        word_case{"two_letter_run", "ßßÆŒĳß", "SSSSAEOEIJSS"}),
    [](const ::testing::TestParamInfo<word_case>& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// Cut anywhere: fed in two pieces, and counted in parts appended, at every
// cut; in three parts at every pair of cuts.

const std::string cut_text = "Ça déjà été! Straße Æ\xE2\x82\xAC\xF0\x9F\x98\x80ß z\xC3";

TEST(CutAnywhere, FedInTwoPiecesAtEveryCut) {
    const counted_text whole = counted_whole(cut_text);
    expect_read_as_reference(cut_text, whole, "whole");
    for (std::size_t cut = 0; cut <= cut_text.size(); ++cut) {
        for (const counter::path how : both_paths) {
            text_counter count(periods, text_mode::letters, how, 1000);
            count.feed(cut_text.data(), cut);
            count.feed(cut_text.data() + cut, cut_text.size() - cut);
            const counted_text got = count.finish();
            expect_read_as_reference(cut_text, got, "cut at " + std::to_string(cut));
            EXPECT_EQ(whole.head, got.head);
        }
    }
}

TEST(CutAnywhere, PartsAppendedAtEveryCut) {
    for (std::size_t cut = 0; cut <= cut_text.size(); ++cut) {
        for (const std::size_t keep : {std::size_t{1000}, std::size_t{5}, std::size_t{0}}) {
            const std::string what = "cut at " + std::to_string(cut) + ", keep " + std::to_string(keep);
            const counted_text got = counted_in_parts(cut_text, {cut}, counter::path::portable, keep);
            expect_read_as_reference(cut_text, got, what);
        }
    }
}

TEST(CutAnywhere, ThreePartsAtEveryPairOfCuts) {
    // Short parts: some are only bytes that continue a sequence, or none.
    const std::string text = "aé\xE2\x82\xAC" "ßb\xF0\x9F\x98\x80Ÿ\xC3";
    for (std::size_t one = 0; one <= text.size(); ++one) {
        for (std::size_t two = one; two <= text.size(); ++two) {
            const counted_text got = counted_in_parts(text, {one, two});
            expect_read_as_reference(text, got, "cuts at " + std::to_string(one) + ", " + std::to_string(two));
            // The parts joined, then a text after them: it begins cleanly.
            counted_text more = got;
            more.append(counted_whole("\xA9x"));
            expect_read_as_reference(text + "\xA9x", more, "and more");
        }
    }
}

// A sequence begun before a text ends is dropped with it; the next text the
// counter counts begins afresh.
TEST(CutAnywhere, FinishingDropsAnOpenSequence) {
    for (const counter::path how : both_paths) {
        text_counter count(periods, text_mode::letters, how, 100);
        count.feed("ab\xC3", 3);
        EXPECT_EQ("AB", count.finish().characters);
        count.feed("\xA9" "c", 2);
        const counted_text next = count.finish();
        EXPECT_EQ("C", next.characters);
        expect_counts("c", text_mode::letters, next.text, "next");
    }
}

// ---------------------------------------------------------------------------
// Bytes that are not well-formed UTF-8 are dropped, as every byte that is
// not a letter; the letters about them are read as they stand.

struct ill_formed_case {
    const char* name;
    std::string bytes;
    std::string letters;
};

void PrintTo(const ill_formed_case& c, std::ostream* os) { *os << c.name; }

class IllFormed : public ::testing::TestWithParam<ill_formed_case> {};

TEST_P(IllFormed, DroppedWhereverTheTextIsCut) {
    const ill_formed_case& c = GetParam();
    ASSERT_EQ(c.letters, reference::text_of(c.bytes, text_mode::letters));
    for (const counter::path how : both_paths) {
        expect_same_counts(count_text(c.letters, periods, text_mode::letters, how),
                           count_text(c.bytes, periods, text_mode::letters, how));
    }
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
        const counted_text got = counted_in_parts(c.bytes, {cut});
        EXPECT_EQ(c.letters, got.characters) << "cut at " << cut;
        expect_same_counts(count_text(c.letters, periods, text_mode::letters), got.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, IllFormed,
    ::testing::Values(ill_formed_case{"lone_continuation", "A\x80\xBF" "B", "AB"},
                      ill_formed_case{"cut_short_by_a_letter", "A\xC3" "B", "AB"},
                      ill_formed_case{"cut_short_by_a_letter_with_diacritic", "\xC3\xC3\xA9", "E"},
                      ill_formed_case{"overlong_a", "\xC1\x81" "a", "A"},
                      ill_formed_case{"overlong_e_acute", "\xE0\x83\xA9" "e", "E"},
                      ill_formed_case{"latin1_byte", "caf\xE9 cr\xE8me", "CAFCRME"},
                      ill_formed_case{"surrogate", "\xED\xA0\x80Z", "Z"},
                      ill_formed_case{"past_u10ffff", "\xF4\x90\x80\x80Q", "Q"},
                      ill_formed_case{"four_bytes_cut_short", "\xF0\x9F\x98" "A", "A"},
                      ill_formed_case{"too_many_continuations", "\xC3\xA9\xA9\xA9\xA9y", "EY"},
                      ill_formed_case{"text_ends_inside", "ok\xC5", "OK"}),
    [](const ::testing::TestParamInfo<ill_formed_case>& p) { return std::string(p.param.name); });

}  // namespace
