// The languages built in: each a quadgram model and its letter shares,
// learnt by scripts/make_model.py from freely licensed text (see
// src/analysis/<name>_model.cpp), chosen by name. Pure computation.
#ifndef COINCIDENCE_ANALYSIS_LANGUAGES_HPP
#define COINCIDENCE_ANALYSIS_LANGUAGES_HPP

#include "analysis/language.hpp"
#include "analysis/ngram_model.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace coincidence {

struct built_in_language {
    const char* name;   // as --language takes it: "german"
    const char* shown;  // as the report names it: "German"
    const ngram_model& (*model)();
    language (*letters)();
    // The model the language is told from the others by: English's knows
    // technical prose beside the fortunes its key search reads by, as the
    // other languages' models do; the others' are their own.
    const ngram_model& (*naming_model)();
};

// English first (the language when none is asked for), then German,
// French, Spanish, Italian and Portuguese.
const std::vector<built_in_language>& built_in_languages();

// The language of that name (lower case, as listed); none for another.
const built_in_language* built_in_named(std::string_view name);

// "english, german, ..., portuguese", as a usage message lists them.
std::string language_names();

// Every built-in language at once: the chance of a letter after three
// others the mean of the languages' chances (their naming models, each
// language as likely as another), to find a key whose language is not known
// yet.
const ngram_model& pooled_model();
// Their letter shares the same way.
language pooled_letters();

// Languages of Latin letters none of the built-in ones is (Dutch, Swedish,
// Danish, Norwegian, Romanian, Polish, Czech, Finnish, Hungarian, Turkish),
// learnt together as one text: what a text in a language none of them
// knows reads likelier in than in any of theirs.
const ngram_model& other_languages_model();

// The models and letter shares beside English's (ngram_model.hpp, language.hpp).
const ngram_model& english_naming_model();
const ngram_model& german_model();
const ngram_model& french_model();
const ngram_model& spanish_model();
const ngram_model& italian_model();
const ngram_model& portuguese_model();
language german();
language french();
language spanish();
language italian();
language portuguese();

}  // namespace coincidence

#endif
