// The words a keyed alphabet's keyword is tried from before any search:
// keywords are mostly words, and a word list holds most of them. Learnt by
// scripts/make_model.py from the English model's text
// (src/analysis/keyword_words.cpp). Pure data.
#ifndef COINCIDENCE_ANALYSIS_KEYWORD_WORDS_HPP
#define COINCIDENCE_ANALYSIS_KEYWORD_WORDS_HPP

#include <cstddef>

namespace coincidence {

struct word_list {
    const char* const* words;  // upper case, A..Z, the commonest first
    std::size_t size;
};

word_list keyword_words();

}  // namespace coincidence

#endif
