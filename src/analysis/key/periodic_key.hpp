// The key length and the key of a cipher whose columns each take one of a
// few fixed alphabets (Vigenère, Beaufort, variant, Gronsfeld, Porta), or of
// autokey's primer: for every period (primer length), the key whose
// deciphered text the language's quadgram model finds likeliest; and how much
// each period explains the text, with what the key's freedom costs, as the
// chance of each period among those scanned. Pure computation, no I/O, no
// exceptions.
#ifndef COINCIDENCE_ANALYSIS_KEY_PERIODIC_KEY_HPP
#define COINCIDENCE_ANALYSIS_KEY_PERIODIC_KEY_HPP

#include "analysis/cipher.hpp"
#include "analysis/ngram_model.hpp"
#include "core/text.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coincidence {

// The letters of the text taken into the search at most: the key of a
// longer text is as plain from its beginning. The periods are weighed on
// fewer, 60 letters a column for the longest key.
constexpr std::size_t searched_letters = 20000;
constexpr std::size_t verdict_letters = 6000;

// Autokey's primers are sought from 1 letter to this many, whatever the
// periods of the table.
constexpr int longest_primer = 20;

struct column_alphabets;

struct key_question {
    int periods = 10;        // the periods scanned: 1..periods (at most 100)
    int period = 0;          // when not 0, the key for this period only, no verdict
    cipher how = cipher::vigenere;
    std::string_view crib;   // a plain word known to stand somewhere in the text (A..Z), or empty
    // What each column's free key letter costs, in multiples of ln 26: one
    // of 26 letters alike.
    double freedom = 1.0;
    // The columns' alphabets when not the cipher's own (a keyed cipher whose
    // alphabets are known), else none.
    const column_alphabets* alphabets = nullptr;
};

struct key_answer {
    // The key length: the period that best explains the text, when its
    // probability reaches `least_probability`; 0 otherwise (and with a given
    // period, that period).
    int period = 0;
    // The probability of the best period and its key: the period's share
    // among the periods scanned and random letters, times `key_share` (1
    // with a given period).
    double probability = 0.0;
    // The share of the best period's key among its nearest rivals at that
    // period (rival_doubt in key/period_search.hpp); 1 for columns long
    // enough to leave no doubt.
    double key_share = 1.0;
    int best = 0;            // the best period, whether it stands out or not
    // The key of `period` (of `best` when 0), a character a column as
    // key_char shows it, and its values.
    std::string key;
    std::vector<std::uint8_t> values;
    // With a crib: the number of letters of the text before the crib's first
    // letter under that key, none when the crib fits nowhere.
    std::optional<std::size_t> crib_letter;
    // With the crib found: at how many places it could as well stand (1: the
    // place found stands out among all those it fits).
    std::size_t crib_places = 0;
    // The log evidence of each period 1..periods ([d - 1]): the text's log
    // likelihood under its best key, less what the key's freedom buys.
    std::vector<double> evidence;
    double random_evidence = 0.0;  // the same for uniform random letters
};

// The probability below which no period is claimed (set on a development set
// of texts apart from those the accuracy is measured on, bench/verdict.py).
constexpr double least_probability = 0.9;

// The text as counted: each byte one character taking one key position,
// A..Z its letters (position i has key letter key[i % period]). `counts`,
// when given, are the column counts of the whole text, which may go on past
// `text` (only text's first searched_letters letters are searched); they
// weigh in on the verdict. Periods longer than the text's letters are left
// out (evidence -infinity).
key_answer search_key(std::string_view text, const ngram_model& model, const key_question& question,
                      const period_counts* counts = nullptr);

// A text that is mostly one passage said again and again (fewer than half of
// its letters searched say anything for the first time): how many times it
// says it, its `letters` (all of them, which may go on past `text`) over
// those said once; 0 for any other text.
int passage_repeats(std::string_view text, std::uint64_t letters);

// The natural log of the chance the model gives the text's letters (from
// the fourth on, each after the three before it) deciphered with `key` (a
// character a column, as key_value reads it); 0 for a text of fewer than
// four letters or a key the cipher does not take.
double key_log_likelihood(std::string_view text, const ngram_model& model, cipher how,
                          std::string_view key);

}  // namespace coincidence

#endif
