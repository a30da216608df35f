// The keyed-alphabet solver on enciphered English: for each kind and text
// length, the share of letters and of whole texts deciphered right and the
// processor time a text (one core).
//
//     keyed_bench [TRIALS] [KIND...] [--random-alphabets] [--text FILE...]     (KIND: sub q1 q2 q3 q4)
//
// The alphabets are keyword-mixed, or with --random-alphabets drawn at
// random from the 26! orders (as newspaper cryptograms set them).
// The passages come from the tests' English prose, or with --text from the
// files named (text the model was not learnt from, e.g.
// /usr/share/common-licenses/*), the whole of their letters run together.
#include "analysis/key/keyed_alphabets.hpp"
#include "analysis/ngram_model.hpp"
#include "support/english_passages.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using coincidence::keyed_kind;

// The walk ends at the first zero byte. ASCII letters of either case become 0 to 25 and everything
// else is dropped, so "It's 9" gives 8, 19, 18.
std::vector<std::uint8_t> letters_of(const char* text) {
    std::vector<std::uint8_t> out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p >= 'A' && *p <= 'Z') {
            out.push_back(static_cast<std::uint8_t>(*p - 'A'));
        } else if (*p >= 'a' && *p <= 'z') {
            out.push_back(static_cast<std::uint8_t>(*p - 'a'));
        }
    }
    return out;
}

// Prose apart from the tests' passage, so that the bench does not rest on one text.
const char* const more_prose = R"(
The river had been rising for three days before anyone in the village thought
to move the animals to higher ground. By the time the farmers gathered at the
mill to talk it over, the water had crossed the lower meadow and was lapping at
the fence posts along the lane. An old shepherd who remembered the great flood
of his childhood said that the river never forgave those who ignored it, and
he led his flock up the hill road that same evening while the others argued.
In the morning the bridge was gone, the bakery stood in a brown lake, and the
children rowed a borrowed boat from door to door carrying bread and candles.
When the water finally went down it left a line of mud on every wall, a
reminder that stayed for years after the houses were painted again.
Travelling by train across a wide country gives a particular sense of time.
Hours pass in which the view hardly changes, fields of wheat giving way to
more fields of wheat, and then suddenly a city appears, crowded and loud,
before the train slides back into the empty plain. Passengers read, sleep,
play cards or simply watch the telegraph poles flick past the window. Meals
in the dining car become events to look forward to, and conversations with
strangers run deeper than they would anywhere else, perhaps because everyone
knows that at the next station they will part and never meet again.
)";

// random_key picks by index modulo the length of this list, so adding or removing a word changes
// the alphabets a given seed draws, and figures taken before and after no longer rest on the same
// keys.
const char* const keywords[] = {"LANTERN", "HARBOUR",  "MIDNIGHT", "CASTLE",   "QUARTZ",  "JUMBLE",
                                "FOXGLOVE", "PYRAMID", "WINTER",   "BLACKSMITH", "ZEPHYR", "COMPASS",
                                "VELOCITY", "NORTHERN", "KINGDOM",  "SHADOW",   "MERCURY", "ORCHESTRA"};

// A xorshift generator: the same starting state gives the same draws. The state must not be zero,
// because shifts and exclusive-ors of zero stay zero and each draw would then be 0.
struct generator {
    std::uint64_t state;
    std::uint32_t below(std::uint32_t n) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // Gives 0 to n - 1 from the upper 53 bits of the state; n must not be zero.
        return static_cast<std::uint32_t>((state >> 11) % n);
    }
};

// The quadgram cost sum of a text, as the solver counts it.
std::int64_t cost_of(const std::vector<std::uint8_t>& text) {
    const std::uint8_t* costs = coincidence::english_model().costs();
    std::int64_t sum = 0;
    // The index reads four letters as a number in base 26: T, H, A, T (19, 7, 0, 19) is ((19 * 26
    // + 7) * 26 + 0) * 26 + 19 = 338695. Starting at the fourth letter keeps e - 3 in range, and a
    // text of fewer than four letters costs 0.
    for (std::size_t e = 3; e < text.size(); ++e) {
        sum += costs[((text[e - 3] * 26u + text[e - 2]) * 26u + text[e - 1]) * 26u + text[e]];
    }
    return sum;
}

// Alphabets drawn at random rather than from keywords.
bool random_alphabets = false;

// Each place from the top down swaps with one at or below it, itself included. Leaving out the
// place itself would make orders that keep a letter in place unreachable.
coincidence::alphabet_order shuffled(generator& g) {
    coincidence::alphabet_order order = coincidence::straight_alphabet();
    for (std::uint32_t i = 25; i > 0; --i) {
        std::swap(order[i], order[g.below(i + 1)]);
    }
    return order;
}

// Draws the alphabets first, then one indicator letter for each column. The period goes back
// through the reference because the caller needs it both to size the passage and to tell the
// solver.
coincidence::keyed_key random_key(keyed_kind kind, generator& g, int& period) {
    coincidence::keyed_key key;
    key.plain = coincidence::straight_alphabet();
    key.cipher = coincidence::straight_alphabet();
    const auto word = [&] {
        return random_alphabets ? shuffled(g)
                                : coincidence::keyword_alphabet(keywords[g.below(sizeof keywords / sizeof *keywords)]);
    };
    // The quagmires get a period of 5 to 10.
    period = kind == keyed_kind::substitution ? 1 : 5 + static_cast<int>(g.below(6));
    switch (kind) {
    case keyed_kind::substitution:
        key.cipher = word();
        break;
    case keyed_kind::quagmire1:
        key.plain = word();
        break;
    case keyed_kind::quagmire2:
        key.cipher = word();
        break;
    case keyed_kind::quagmire3:
        // One draw serves both alphabets; calling word twice would usually give two different
        // ones, which is the quagmire4 case.
        key.plain = key.cipher = word();
        break;
    case keyed_kind::quagmire4:
        key.plain = word();
        // Equal alphabets would make this a quagmire3 key, and a keyword drawn twice gives just
        // that, so the second is drawn again until it differs.
        do {
            key.cipher = word();
        } while (key.cipher == key.plain);
        break;
    }
    for (int j = 0; j < period; ++j) {
        // A substitution takes its single indicator from its own alphabet and spends no draw on
        // it.
        key.indicator.push_back(static_cast<std::uint8_t>(kind == keyed_kind::substitution ? key.cipher[0] : g.below(26)));
    }
    return key;
}

// Each trial draws a key, cuts a passage, enciphers it, solves it and compares the deciphered
// letters with the passage. The solver is told the kind and the true period, so the figures
// measure the recovery of the alphabets and indicators, not the finding of the period.
void run(keyed_kind kind, const char* name, std::size_t length, bool per_column, int trials,
         const std::vector<std::uint8_t>& text) {
    // The seed depends on length and kind alone, so a repeated run meets the same keys and
    // passages, and a larger number of trials extends the same series. The large constant keeps
    // the state from being zero.
    generator g{0x5eed0000ull + length * 31 + static_cast<std::uint64_t>(kind)};
    double letters_right = 0.0;
    int texts_right = 0;
    int texts_98 = 0;
    double seconds = 0.0;
    double worst = 0.0;
    int short_of = 0;  // texts whose found key costs more than the true one: the search fell short
    int preferred = 0;  // texts under 98 % right whose found key costs no more: the model prefers it
    for (int t = 0; t < trials; ++t) {
        int period = 1;
        const coincidence::keyed_key key = random_key(kind, g, period);
        // With per_column the length counts letters in each column: 30 at period 7 makes a passage
        // of 210.
        const std::size_t n = per_column ? length * static_cast<std::size_t>(period) : length;
        // The passage must be shorter than the text, or the subtraction would wrap or leave below
        // nothing to choose from; main's minimum of 1000 letters ensures it.
        const std::size_t from = g.below(static_cast<std::uint32_t>(text.size() - n));
        const std::vector<std::uint8_t> plain(text.begin() + static_cast<std::ptrdiff_t>(from),
                                              text.begin() + static_cast<std::ptrdiff_t>(from + n));
        const std::vector<std::uint8_t> cipher = coincidence::encipher_keyed(plain, key);
        // The processor's time, not the clock's: a busy machine does not skew it.
        const std::clock_t start = std::clock();
        const auto found = coincidence::solve_keyed(cipher, kind, period, coincidence::english_model());
        const double took = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        seconds += took;
        worst = took > worst ? took : worst;
        const std::vector<std::uint8_t> got = coincidence::decipher_keyed(cipher, found.key);
        // The true plain text is the yardstick: a dearer result proves that a better key existed
        // and was missed. An equal cost does not count as short.
        const bool fell_short = found.cost > cost_of(plain);
        short_of += fell_short ? 1 : 0;
        // Letters are compared, not keys, so a wrong place in an alphabet costs nothing if the
        // passage does not use it.
        std::size_t right = 0;
        for (std::size_t i = 0; i < n; ++i) {
            right += got[i] == plain[i] ? 1 : 0;
        }
        const double share = static_cast<double>(right) / static_cast<double>(n);
        // Shares are summed per text, so each text weighs the same whatever its period made its
        // length.
        letters_right += share;
        texts_right += right == n ? 1 : 0;
        // Of 120 letters, 118 right (98.3 %) passes and 117 (97.5 %) does not.
        texts_98 += share >= 0.98 ? 1 : 0;
        // A text under 98 % lands either here or in short_of, but short_of also takes texts above
        // 98 %, so the two percentages need not add up to the share of failures.
        preferred += share < 0.98 && !fell_short ? 1 : 0;
    }
    std::printf("%-5s %4zu %-9s letters %6.2f%%  texts whole %5.1f%%  >=98%% %5.1f%%  search short %5.1f%%  "
                "wrong preferred %5.1f%%  cpu %.3f s a text (worst %.3f)\n",
                name, length, per_column ? "a column" : "letters", 100.0 * letters_right / trials,
                100.0 * texts_right / trials, 100.0 * texts_98 / trials, 100.0 * short_of / trials,
                100.0 * preferred / trials, seconds / trials, worst);
    // Shows each row as soon as it is ready, even when the output goes to a pipe or a file.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    // The number of trials is read from the first place only, so kinds and options start at the
    // second.
    const int trials = argc > 1 ? std::atoi(argv[1]) : 20;
    std::vector<std::string> kinds;
    std::vector<std::uint8_t> text;
    bool text_given = false;
    for (int a = 2; a < argc; ++a) {
        if (std::strcmp(argv[a], "--random-alphabets") == 0) {
            random_alphabets = true;
        } else if (std::strcmp(argv[a], "--text") == 0) {
            text_given = true;
            // Every argument after --text is taken as a file, so kinds and --random-alphabets must
            // come before it.
            for (int f = a + 1; f < argc; ++f) {
                std::ifstream in(argv[f], std::ios::binary);
                const std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
                const std::vector<std::uint8_t> more = letters_of(body.c_str());
                text.insert(text.end(), more.begin(), more.end());
            }
            break;
        } else {
            kinds.emplace_back(argv[a]);
        }
    }
    // The flag is tested rather than an empty text, so named files that yield no letters lead to
    // the error below and not to a silent run on the built-in prose.
    if (!text_given) {
        text = letters_of(passages::english);
        const std::vector<std::uint8_t> more = letters_of(more_prose);
        text.insert(text.end(), more.begin(), more.end());
    }
    // The longest passage is 40 letters a column at period 10, 400 in all, so 1000 letters leave
    // at least 600 starting points.
    if (text.size() < 1000) {
        std::fprintf(stderr, "keyed_bench: too little text (%zu letters)\n", text.size());
        return 2;
    }
    // Naming no kind selects them all.
    const auto wanted = [&](const char* name) {
        return kinds.empty() || std::find(kinds.begin(), kinds.end(), name) != kinds.end();
    };
    if (wanted("sub")) {
        for (const std::size_t n : {80, 120, 200}) {
            run(keyed_kind::substitution, "sub", n, false, trials, text);
        }
    }
    const struct {
        keyed_kind kind;
        const char* name;
    } quagmires[] = {{keyed_kind::quagmire1, "q1"}, {keyed_kind::quagmire2, "q2"},
                     {keyed_kind::quagmire3, "q3"}, {keyed_kind::quagmire4, "q4"}};
    for (const auto& q : quagmires) {
        if (wanted(q.name)) {
            // These are letters a column, so the passages run from 150 letters (30 at period 5) to
            // 400 (40 at period 10).
            for (const std::size_t n : {30, 40}) {
                run(q.kind, q.name, n, true, trials, text);
            }
        }
    }
    return 0;
}
