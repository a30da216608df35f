// From the letter counts of the columns to the key: the key length (the
// verdict) and the key letters for a period. Pure computation, no I/O.
#ifndef COINCIDENCE_ANALYSIS_KEY_HPP
#define COINCIDENCE_ANALYSIS_KEY_HPP

#include "analysis/cipher.hpp"
#include "analysis/key/cipher_key.hpp"
#include "analysis/language.hpp"
#include "core/text.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coincidence {

// How far the coincidences of a period's columns lie above what uniform
// random letters would give, in standard deviations: the number of pairs of
// equal letters within the columns, against its mean and exact standard
// deviation for random letters in columns of the same numbers of letters.
// (The period's average in the report is a fixed multiple of that number of
// pairs, so this is the average's distance too.) 0 when no column holds two
// letters.
double sigma_above_random(const column_counts& columns);

// The share of pairs of letters within the columns that are equal letters
// (0 when no column holds two letters).
double equal_pair_share(const column_counts& columns);

// The pairs of letters that lie within one column of the columns, and how
// many of them are pairs of equal letters.
struct letter_pairs {
    double pairs = 0.0;
    double equal = 0.0;
};
letter_pairs pairs_within(const column_counts& columns);

// The verdict on a table of periods 1..P.
struct key_length {
    int period = 0;        // the key length; 0 when no period stands out
    double sigma = 0.0;    // sigma_above_random for that period; 0 with none
    // With no period: when a key longer than P could explain the table and
    // the text is long enough to show it, the number of periods worth
    // scanning (at most 100); 0 otherwise.
    int try_periods = 0;
    // With a period: the log-odds by which it beat all the other hypotheses
    // together (the other periods and random letters).
    double log_odds = 0.0;
};

// The smallest period whose columns each read as one alphabet of the
// language. Every period is weighed as a hypothesis against the others and
// against random letters, on the counts; a period that wins is confirmed
// only when the key it yields turns its columns into text that fits the
// language. The cipher does not matter here: all three read alike.
key_length find_key_length(const period_counts& counts, const language& lang);

// The key for one period: for each column the key letter whose deciphered
// letter counts fit the language best (the largest likelihood). A capital
// A..Z per column, or '?' for a column that holds no letter.
std::string find_key(const column_counts& columns, cipher how, const language& lang);

// Everything said about the key after a report.
struct key_outcome {
    int period = 0;        // the key length found or given; 0 when none stands out
    double sigma = 0.0;    // sigma_above_random for that period
    bool given = false;    // the period or the key was given, no verdict sought
    cipher how = cipher::vigenere;  // the cipher asked for, or the one found
    // With every cipher tried: the found cipher's probability among the
    // ciphers and periods tried.
    bool any_cipher = false;
    std::string key;       // one character per column of the period (key_char); empty with none
    cipher_key found;      // the same key as deciphering takes it
    // Keyed alphabets: the keywords they were mixed with, where they were.
    std::string plain_keyword;
    std::string cipher_keyword;
    std::string plaintext; // the text as counted, deciphered, when asked for
    std::string preview;   // filled in by the caller (see preview.hpp)
    int scanned = 0;       // periods in the table (1..scanned)
    int try_periods = 0;   // as in key_length
    // The probability of the key length among the periods scanned and
    // random letters (1 for a given period; with none, the best period's).
    double probability = 0.0;
    std::string crib;      // the crib asked for (A..Z), empty with none
    // The language the key was read in (a built-in language's name, or
    // "sample"); with every language tried, the likeliest when it stands
    // out among them, empty when none does.
    std::string language;
    bool any_language = false;  // every built-in language was tried
    // With every language tried: the chance of the likeliest among them and
    // a language none of them knows (named only from least_probability on).
    std::optional<double> language_probability;
    // With a crib: the number of the letter of the text where it stands
    // (counted from 1), 0 when it fits nowhere.
    std::uint64_t crib_letter = 0;
    // With a crib that the key deciphers at a place that does not stand out
    // among the places it fits: at how many it could as well stand (0 else).
    std::uint64_t crib_places = 0;
    // Filled in by the caller: the text was read as it stands and fewer than
    // half of its characters are A..Z (lower case, UTF-16 and the like),
    // which --letters would read better.
    bool few_capitals = false;
    // With no key length: another cipher of the family under which the text
    // does read as the language, and the key length it has there.
    std::optional<cipher> reads_as;
    int reads_as_period = 0;
    // With no key length: the whole text is one alphabet of the language
    // (its letters the language's, shifted or not) that no key reads as
    // text, as a transposition leaves it.
    bool one_alphabet = false;
    // The text is mostly one passage said this many times over (0: it is not).
    int repeats = 0;
};

// The verdict and the key for a table of periods 1..P (`period` = 0), or the
// key for the given period (1..P), the verdict skipped.
key_outcome analyse_key(const period_counts& counts, cipher how, const language& lang, int period = 0);

}  // namespace coincidence

#endif
