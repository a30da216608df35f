// The found key of a keyed cipher written as keyword-mixed alphabets where
// it can be: the alphabets turned (and decimated) to read as ones with the
// shortest keywords, the letters no text letter depends on put in order,
// and a nearly keyword-mixed alphabet snapped to the keyword alphabet it
// seems to come from. The decipherment stays as it is, or grows likelier.
// Pure computation.
#ifndef COINCIDENCE_ANALYSIS_KEY_KEYWORD_FORM_HPP
#define COINCIDENCE_ANALYSIS_KEY_KEYWORD_FORM_HPP

#include "analysis/key/keyed_alphabets.hpp"
#include "analysis/key/keyed_annealing.hpp"
#include "analysis/key/keyed_state.hpp"

#include <cstdint>
#include <vector>

namespace coincidence::keyed {

// The state found for `letters` (of cost `cost`) in keyword form: turned,
// its free letters in order, and each searched alphabet (`m`) snapped to
// the first keyword alphabet near it whose decipherment, climbed from there
// (the shifts refitted when `fit`), costs no more.
void put_in_keyword_form(keyed_state& s, keyed_kind kind, const moving& m, const std::vector<std::uint8_t>& letters,
                         bool fit, std::int64_t cost);

}  // namespace coincidence::keyed

#endif
