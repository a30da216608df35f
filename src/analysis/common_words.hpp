// The commonest words of the texts the built-in languages are told apart by
// (English's naming model, the five others, the other languages' model),
// learnt by scripts/make_model.py (src/analysis/common_words.cpp). Pure data.
#ifndef COINCIDENCE_ANALYSIS_COMMON_WORDS_HPP
#define COINCIDENCE_ANALYSIS_COMMON_WORDS_HPP

#include <cstddef>
#include <vector>

namespace coincidence {

struct common_word {
    const char* word;  // upper case, A..Z
    double share;      // of the words of the text it was learnt from
};

struct common_word_list {
    const char* model;  // "english_naming", "german", ..., "other_languages"
    const common_word* words;  // the commonest first
    std::size_t size;
};

// In the order of the built-in languages, then the other languages'.
const std::vector<common_word_list>& common_word_lists();

}  // namespace coincidence

#endif
