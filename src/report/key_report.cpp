/*
 * Turns the outcome of a key search and of Kasiski's examination into English sentences for the
 * text report. The key's lines branch on whether a period was found: hints on what to try next if
 * not, the key with its evidence and preview if so, and notes on the text itself can close either
 * branch. text_report passes each line through translate, which has to match the whole message, so
 * a sentence reworded here needs the same change in its catalog entry or it stays in English.
 */
#include "report/key_report.hpp"

#include "analysis/languages.hpp"
#include "report/screen_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace coincidence {

std::string alphabet_text(const alphabet_order& order) {
    std::string text;
    for (const std::uint8_t letter : order) {
        // Each entry is a letter's number counted from A as 0, so 10, 17, 24 gives KRY.
        text += static_cast<char>('A' + letter);
    }
    return text;
}

std::string format_sigma(double sigma) {
    if (!std::isfinite(sigma)) {
        return "nan";
    }
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, sigma, std::chars_format::fixed, 1);
    std::string text(buf, res.ptr);
    // A small negative distance such as -0.04 rounds to "-0.0". Dropping its sign here matters to
    // coincidence_distance too, which reads the side from this text.
    return text == "-0.0" ? "0.0" : text;
}

std::string format_probability(double p) {
    if (!std::isfinite(p)) {
        return "nan";
    }
    // Rounding down has to come before std::to_chars, which rounds to the nearest: 0.9996 would
    // show as 1.000, but floor(999.6) / 1000 gives 0.999. The clamp holds values outside 0 to 1 at
    // the ends.
    const double down = std::floor(std::clamp(p, 0.0, 1.0) * 1000.0) / 1000.0;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, down, std::chars_format::fixed, 3);
    return std::string(buf, res.ptr);
}

namespace {

// The table's evidence: how far the period's column coincidences stand from
// random letters', "column coincidence D sigma above random letters" (below
// for a negative distance).
std::string coincidence_distance(double sigma) {
    // The side comes from the rounded text, not from the number: -2.34 reads "2.3 sigma below",
    // while -0.04 reads "0.0 sigma above". The number is then negated, since the word already
    // carries the sign.
    const bool below = std::isfinite(sigma) && format_sigma(sigma)[0] == '-';
    return "column coincidence " + format_sigma(below ? -sigma : sigma) + " sigma " + (below ? "below" : "above") +
           " random letters";
}

// The language model's verdict: the key length's share among the periods and
// ciphers tried and random letters, "n-gram probability P".
std::string model_probability(double probability) { return "n-gram probability " + format_probability(probability); }

std::string letters_word(int count) { return count == 1 ? " letter" : " letters"; }

// "plain alphabet: KRYPTOSABCDEFGHIJLMNQUVWXZ (keyword KRYPTOS)".
std::string alphabet_line(const char* which, const alphabet_order& order, const std::string& keyword) {
    std::string line = std::string(which) + " alphabet: " + alphabet_text(order);
    if (!keyword.empty()) {
        line += " (keyword " + keyword + ")";
    }
    return line;
}

}  // namespace

std::vector<std::string> key_lines(const key_outcome& outcome, bool utf8) {
    std::vector<std::string> lines;
    if (outcome.period == 0) {
        lines.push_back("key length: no period from 1 to " + std::to_string(outcome.scanned) +
                        " stands out");
        // The three hints are tested independently, so several can follow the first sentence.
        if (outcome.try_periods > 0) {
            lines.push_back("a key longer than " + std::to_string(outcome.scanned) +
                            letters_word(outcome.scanned) +
                            " could explain the table: try --periods " + std::to_string(outcome.try_periods));
        }
        if (outcome.one_alphabet) {
            lines.push_back("the letters are one alphabet of the language, in an order no key reads: "
                            "a transposition?");
        }
        if (outcome.reads_as) {
            lines.push_back(std::string("the text reads as ") + cipher_name(*outcome.reads_as) + " with key length " +
                            std::to_string(outcome.reads_as_period) + ": try --cipher " +
                            cipher_name(*outcome.reads_as));
        }
    } else {
        const std::string period = std::to_string(outcome.period);
        // A given period is tested first, so it shows no probability whatever the cipher, autokey
        // included. Otherwise the probability is shown, joined by the column distance except for
        // autokey.
        std::string line =
            outcome.given ? "period: " + period + " (" + coincidence_distance(outcome.sigma) + ")"
            // A primer has no columns that the table could show.
            : family_of(outcome.how).kind == key_kind::autokey
                ? "key length: " + period + " (" + model_probability(outcome.probability) + ")"
                : "key length: " + period + " (" + model_probability(outcome.probability) + "; " +
                      coincidence_distance(outcome.sigma) + ")";
        // Every language tried: the one that read the key, when one stood out.
        if (outcome.any_language) {
            // When the lookup finds no built-in language of that name, the line simply goes
            // without one.
            if (const built_in_language* named = built_in_named(outcome.language)) {
                line += std::string(" (") + named->shown + ")";
            }
        }
        lines.push_back(line);
        lines.push_back(std::string("key (") + cipher_name(outcome.how) + "): " + outcome.key);
        // Substitution is tested before the keyed family, so it gets at most a keyword line and no
        // alphabet lines: the key line above already shows its alphabet.
        if (outcome.how == cipher::substitution) {
            // The key is the cipher alphabet: its keyword, where it has one.
            if (!outcome.cipher_keyword.empty()) {
                lines.push_back("keyword: " + outcome.cipher_keyword);
            }
        } else if (family_of(outcome.how).kind == key_kind::keyed) {
            lines.push_back(alphabet_line("plain", outcome.found.alphabets.plain, outcome.plain_keyword));
            lines.push_back(alphabet_line("cipher", outcome.found.alphabets.cipher, outcome.cipher_keyword));
        }
        if (!outcome.crib.empty()) {
            // A known position wins over the count of places: crib_letter 5 gives "at letter 5";
            // crib_letter 0 with crib_places 3 gives "fits at 3 places"; with both 0 the crib
            // "fits nowhere".
            lines.push_back("crib \"" + outcome.crib + "\" " +
                            (outcome.crib_letter > 0   ? "at letter " + std::to_string(outcome.crib_letter)
                             : outcome.crib_places > 0 ? "fits at " + std::to_string(outcome.crib_places) + " places"
                                                       : std::string("fits nowhere")));
        }
        // The preview is text from the input, so it goes through screen_text before it reaches a
        // terminal; the JSON report escapes it in its own way instead.
        lines.push_back("preview: " + screen_text(outcome.preview, utf8));
    }
    // These notes are about the text, not the key, so they follow whether or not a period was
    // found. A count of 1 is no repetition and gets no line.
    if (outcome.repeats > 1) {
        lines.push_back("the text is mostly one passage repeated " + std::to_string(outcome.repeats) + " times");
    }
    if (outcome.few_capitals) {
        lines.push_back("most characters are not A-Z: try --letters");
    }
    return lines;
}

std::vector<std::string> kasiski_lines(const kasiski_findings& found) {
    std::vector<std::string> lines;
    std::string first = "repeated sequences: " + std::to_string(found.repeats) + " of 3 or more letters";
    // When the examination was cut short, the count covers only the characters examined, and the
    // sentence has to say so.
    if (found.cut) {
        first += " in the first " + std::to_string(found.examined) + " characters";
    }
    lines.push_back(first);
    for (const repeated_sequence& r : found.longest) {
        // Both positions are shown counting from 1: first 4 with distance 6 reads "at 5 and 11,
        // distance 6".
        lines.push_back("  " + r.letters + " at " + std::to_string(r.first + 1) + " and " +
                        std::to_string(r.first + 1 + r.distance) + ", distance " + std::to_string(r.distance));
    }
    std::string divides = "periods dividing their distances:";
    for (std::size_t d = 1; d <= found.divides.size(); ++d) {
        // Index d - 1 holds the count for period d, so counts of 9 and 4 read "1:9 2:4". Periods
        // with a count of 0 are listed too.
        divides += " " + std::to_string(d) + ":" + std::to_string(found.divides[d - 1]);
    }
    lines.push_back(divides);
    return lines;
}

}  // namespace coincidence
