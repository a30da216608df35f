#include "analysis/key/verdict.hpp"

#include "analysis/key/keyed_search.hpp"
#include "analysis/key/period_search.hpp"
#include "analysis/key/periodic_key.hpp"
#include "analysis/languages.hpp"
#include "analysis/log_sum.hpp"
#include "analysis/preview.hpp"
#include "analysis/word_odds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace coincidence {

namespace {

// The letters a column needs for the column counts alone to name a key
// length when the letter sequences of a language sample name none.
constexpr std::uint64_t column_letters_for_counts = 25;

// One cipher's search over its periods.
struct reading {
    cipher how = cipher::vigenere;
    key_answer answer;
    keyed_solution keyed;  // key_kind::keyed: the alphabets found
};

// The key a reading found, as deciphering takes it.
cipher_key key_of(const reading& r) {
    cipher_key key;
    key.how = r.how;
    if (family_of(r.how).kind == key_kind::keyed) {
        key.alphabets = r.keyed.key;
    } else {
        key.values = r.answer.values;
    }
    return key;
}

// The ciphers a request asks to be tried, those of fixed column alphabets
// (and autokey) or those of keyed alphabets. Vigenère and variant read a
// text alike (their keys are each other's negatives): with every cipher
// tried, the first stands for both.
std::vector<cipher> ciphers_tried(const key_request& asked, bool keyed) {
    if (asked.how) {
        return {*asked.how};
    }
    std::vector<cipher> all;
    for (const cipher_family& f : cipher_families()) {
        if (f.id != cipher::variant && (f.kind == key_kind::keyed) == keyed) {
            all.push_back(f.id);
        }
    }
    return all;
}

// Step 1: each cipher searched at every period.
std::vector<reading> search_ciphers(const counted_text& text, const period_counts& counts, const key_request& asked,
                                    int periods, bool keyed = false) {
    const ngram_model& model = asked.model ? *asked.model : english_model();
    std::vector<reading> found;
    for (const cipher how : ciphers_tried(asked, keyed)) {
        const bool keyed_alphabets = family_of(how).kind == key_kind::keyed;
        const keyed_kind kind = keyed_kind_of(how);
        const std::optional<keyed_key> known =
            keyed_alphabets && kind != keyed_kind::substitution
                ? known_alphabets(kind, keyed_hint{asked.plain_keyword, asked.cipher_keyword})
                : std::nullopt;
        if (keyed_alphabets && !known) {
            keyed_answer k = search_keyed(text.characters, counts, model, asked, how, periods);
            const bool claimed = k.answer.period > 0;
            found.push_back(reading{how, std::move(k.answer), std::move(k.solution)});
            if (claimed && !asked.how) {
                // The keyed searches cost seconds each, the simpler alphabets
                // first: one that reads the text ends them (the others would
                // read it no better, having more alphabets to pay for).
                break;
            }
            continue;
        }
        // A Quagmire whose alphabets are given is a cipher of fixed column
        // alphabets, its indicator the key.
        const column_alphabets abc = known ? alphabets_of(*known) : column_alphabets{};
        key_question question;
        question.periods = periods;
        question.period = asked.period;
        question.how = how;
        question.crib = asked.crib;
        question.alphabets = known ? &abc : nullptr;
        // (The column counts take a key position for every character as
        // the table does, a keyed cipher for every letter: they are left out.)
        reading r{how, search_key(text.characters, model, question, known ? nullptr : &counts), {}};
        if (known) {
            r.keyed.key = *known;
            r.keyed.key.indicator = r.answer.values;
            r.keyed.plain_keyword = keyword_of(known->plain).value_or("");
            r.keyed.cipher_keyword = keyword_of(known->cipher).value_or("");
        }
        found.push_back(std::move(r));
    }
    return found;
}

// The first `most` letters of a text as counted, deciphered with `key`.
std::string deciphered_letters(std::string_view text, const cipher_key& key, std::size_t most) {
    decipherer walk(key);
    std::string plain;
    const bool letters_only = family_of(key.how).kind != key_kind::shifts;
    std::size_t position = 0;
    for (std::size_t i = 0; i < text.size() && plain.size() < most; ++i) {
        const int c = letter_of(static_cast<unsigned char>(text[i]));
        if (c >= 0) {
            plain += static_cast<char>('A' + walk.next(c, letters_only ? plain.size() : position));
        }
        ++position;
    }
    return plain;
}

// The first letters of a text deciphered as a reading found it: two
// ciphers that read a text alike (Gronsfeld's key is a Vigenère key of
// the letters A..J) give the same.
std::string reading_of(std::string_view text, const reading& r) {
    constexpr std::size_t compared = 200;
    return deciphered_letters(text, key_of(r), compared);
}

// Step 2: the periods of every cipher weighed together, random letters
// beside them (a crib or none): the likeliest cipher and its probability
// among all, the ciphers that read the text alike counted as one. One cipher
// keeps its own search's weighing.
const reading* likeliest(std::string_view text, const std::vector<reading>& found, double& probability) {
    const reading* best = nullptr;
    std::vector<double> all;
    const auto best_evidence = [](const reading& r) { return r.answer.evidence[static_cast<std::size_t>(r.answer.best - 1)]; };
    for (const reading& r : found) {
        if (r.answer.best == 0) {
            continue;
        }
        for (const double e : r.answer.evidence) {
            if (!std::isinf(e)) {
                all.push_back(e);
            }
        }
        if (best == nullptr || best_evidence(r) > best_evidence(*best)) {
            best = &r;
        }
    }
    if (best == nullptr) {
        return nullptr;
    }
    if (found.size() == 1) {
        probability = best->answer.probability;
        return best;
    }
    // Random letters as likely in advance as every cipher together: each
    // cipher weighed has 1/N of what one cipher alone would, so that trying
    // more of them does not by itself find a cipher in random letters.
    all.push_back(best->answer.random_evidence + std::log(static_cast<double>(found.size())));
    std::vector<double> alike;
    const std::string plain = reading_of(text, *best);
    for (const reading& r : found) {
        if (r.answer.best != 0 && (&r == best || reading_of(text, r) == plain)) {
            alike.push_back(best_evidence(r));
        }
    }
    probability = std::exp(log_sum_exp(alike) - log_sum_exp(all)) * best->answer.key_share;
    return best;
}

// With no key length: the column counts alone. A language sample too small
// or too unlike the text for its letter sequences still gives its letter
// shares, which columns of many letters each tell apart (the built-in
// languages need no such help, and on short columns the counts would claim a
// period in random letters now and then). The counts read the same under
// every cipher of the family; when they see a key length that the cipher
// asked for does not explain, another cipher may: say which. Vigenère and
// variant read a text alike, so the one other cipher to try is Beaufort, or
// Vigenère when Beaufort was asked.
void from_counts(const counted_text& text, const period_counts& counts, const key_request& asked, int periods,
                 key_outcome& outcome) {
    const key_length columns = find_key_length(counts, asked.lang);
    outcome.try_periods = columns.try_periods;
    outcome.one_alphabet = columns.period == 1;
    if (columns.period == 0 || !asked.how || family_of(*asked.how).kind != key_kind::shifts) {
        return;
    }
    const cipher how = *asked.how;
    key_request again = asked;
    again.how = how == cipher::beaufort ? cipher::vigenere : cipher::beaufort;
    const std::vector<reading> there = search_ciphers(text, counts, again, periods);
    if (there.front().answer.period > 0) {
        outcome.reads_as = again.how;
        outcome.reads_as_period = there.front().answer.period;
    }
    if (asked.language_name == "sample" &&
        letter_total(counts[0][0]) >= column_letters_for_counts * static_cast<std::uint64_t>(columns.period)) {
        outcome.period = columns.period;
        outcome.probability = 1.0 / (1.0 + std::exp(-columns.log_odds));
        outcome.key = find_key(counts[static_cast<std::size_t>(columns.period - 1)], how, asked.lang);
        outcome.found = key_from_chars(how, outcome.key).value_or(cipher_key{});
    }
}

// Porta's key names a pair of letters a column (AB, CD, ...): the letters
// chosen so that the key reads likeliest as the language, as keys are
// mostly words. Dynamic programming over the choices of the last three
// letters, scored by the model's quadgrams (its letters alone before the
// fourth).
std::string readable_porta_key(const std::vector<std::uint8_t>& pairs, const ngram_model& model) {
    const std::size_t d = pairs.size();
    if (d == 0) {
        return "";
    }
    const auto letter = [&](std::size_t i, unsigned choice) { return 2 * pairs[i] + (choice & 1u); };
    constexpr double worst = std::numeric_limits<double>::infinity();
    // cost[i][s]: the least cost of letters 0..i whose last three choices are s
    // (bit 0 letter i's, bit 1 the one before, ...; bits before letter 0 are 0).
    std::vector<std::array<double, 8>> cost(d);
    std::vector<std::array<unsigned, 8>> from(d);
    for (std::size_t i = 0; i < d; ++i) {
        cost[i].fill(worst);
        for (unsigned s = 0; s < 8; ++s) {
            for (unsigned b = 0; b < 2; ++b) {
                // The state before: its last choices shifted on, b the oldest.
                const unsigned before = ((s >> 1) | (b << 2)) & 7u;
                if (i > 0 && cost[i - 1][before] == worst) {
                    continue;
                }
                if (i == 0 && (s >> 1) != 0) {
                    continue;
                }
                double c = i > 0 ? cost[i - 1][before] : 0.0;
                if (i >= 3) {
                    const std::size_t q = ((static_cast<std::size_t>(letter(i - 3, b)) * 26 + letter(i - 2, s >> 2)) * 26 +
                                           letter(i - 1, s >> 1)) * 26 + letter(i, s);
                    c += model.cost(q);
                } else {
                    c += model.letter_cost(letter(i, s));
                }
                if (c < cost[i][s]) {
                    cost[i][s] = c;
                    from[i][s] = before;
                }
            }
        }
    }
    unsigned s = 0;
    for (unsigned t = 1; t < 8; ++t) {
        if (cost[d - 1][t] < cost[d - 1][s]) {
            s = t;
        }
    }
    std::string key(d, 'A');
    for (std::size_t i = d; i-- > 0;) {
        key[i] = static_cast<char>('A' + letter(i, s));
        s = from[i][s];
    }
    return key;
}

// The verdict in the request's one language.
key_outcome weigh_in_language(const counted_text& text, const period_counts& counts, const key_request& asked,
                              int periods) {
    key_outcome outcome;
    outcome.how = asked.how.value_or(cipher::vigenere);
    outcome.any_cipher = !asked.how;
    outcome.scanned = static_cast<int>(counts.size());
    outcome.crib = asked.crib;
    if (asked.key) {
        // The key given whole.
        outcome.given = true;
        outcome.how = asked.key->how;
        outcome.found = *asked.key;
        outcome.key = asked.key_shown.empty() ? asked.key->shown() : asked.key_shown;
        outcome.period = asked.key->period();
        outcome.plain_keyword = asked.plain_keyword;
        outcome.cipher_keyword = asked.cipher_keyword;
        if (!asked.crib.empty()) {
            // Where the crib stands in the text deciphered with the key given.
            const std::string plain = deciphered_letters(text.characters, outcome.found, text.characters.size());
            const std::size_t at = plain.find(asked.crib);
            outcome.crib_letter = at == std::string::npos ? 0 : at + 1;
        }
    } else {
        std::vector<reading> found = search_ciphers(text, counts, asked, periods);
        double probability = 0.0;
        const reading* best = likeliest(text.characters, found, probability);
        if (!asked.how && asked.period == 0 && (best == nullptr || probability < least_probability)) {
            // No cipher of fixed alphabets reads the text: the keyed alphabets
            // too, weighed with the others.
            std::vector<reading> keyed = search_ciphers(text, counts, asked, periods, true);
            found.insert(found.end(), std::make_move_iterator(keyed.begin()), std::make_move_iterator(keyed.end()));
            best = likeliest(text.characters, found, probability);
        }
        if (asked.period > 0) {
            outcome.given = true;
            outcome.period = asked.period;
            outcome.probability = 1.0;
            if (best != nullptr) {
                outcome.how = best->how;
                outcome.key = best->answer.key;
                outcome.found = key_of(*best);
            } else if (asked.how) {
                // A text of fewer letters than the period: the key from the counts.
                outcome.key = find_key(counts[static_cast<std::size_t>(asked.period - 1)], *asked.how, asked.lang);
            }
        } else if (best != nullptr && probability >= least_probability &&
                   (asked.crib.empty() || best->answer.crib_letter ||
                    family_of(best->how).kind == key_kind::keyed)) {
            // (A key under which the crib stands nowhere is not the key of a
            // text that says it; the keyed alphabets' search takes no crib.)
            outcome.how = best->how;
            outcome.period = best->answer.best;
            outcome.probability = probability;
            outcome.key = best->answer.key;
            outcome.found = key_of(*best);
        } else {
            outcome.probability = probability;
            from_counts(text, counts, asked, periods, outcome);
        }
        if (outcome.period > 0 && best != nullptr && best->answer.crib_letter && best->answer.key == outcome.key &&
            best->how == outcome.how) {
            if (best->answer.crib_places > 1) {
                outcome.crib_places = best->answer.crib_places;
            } else {
                outcome.crib_letter = *best->answer.crib_letter + 1;
            }
        }
        if (outcome.period > 0 && outcome.how == cipher::porta && best != nullptr && best->how == cipher::porta) {
            outcome.key = readable_porta_key(best->answer.values, asked.model ? *asked.model : english_model());
        }
        if (outcome.period > 0 && best != nullptr && family_of(best->how).kind == key_kind::keyed) {
            outcome.plain_keyword = best->keyed.plain_keyword;
            outcome.cipher_keyword = best->keyed.cipher_keyword;
        }
        if (outcome.period > 0 && outcome.found.period() == 0) {
            outcome.found = key_from_chars(outcome.how, outcome.key).value_or(cipher_key{});
        }
    }
    if (!counts.empty() && !counts[0].empty()) {
        outcome.repeats = passage_repeats(text.characters, letter_total(counts[0][0]));
    }
    if (outcome.period > 0 && outcome.period <= static_cast<int>(counts.size())) {
        outcome.sigma = sigma_above_random(counts[static_cast<std::size_t>(outcome.period - 1)]);
    }
    outcome.language = asked.language_name;
    return outcome;
}

// How likely a model finds the first letters of a deciphered text (each from
// the fourth on after the three before it): the natural log of its chance,
// and the letters weighed.
struct reading_weight {
    double log_likelihood = 0.0;
    std::size_t letters = 0;
};

reading_weight weigh_reading(std::string_view plain, const ngram_model& model) {
    std::int64_t cost = 0;
    std::size_t q = 0;
    std::size_t seen = 0;
    for (std::size_t i = 0; i < plain.size() && seen < verdict_letters; ++i) {
        const int c = letter_of(static_cast<unsigned char>(plain[i]));
        if (c < 0) {
            continue;
        }
        q = (q * 26 + static_cast<std::size_t>(c)) % ngram_model::table_size;
        cost += seen >= 3 ? model.cost(q) : model.letter_cost(c);
        ++seen;
    }
    return {ngram_model::log_chance(static_cast<double>(cost)), seen};
}

// A model's chances between a column's key values, read in a text of a
// language it does not know, taken to this power: the odds it gives one value
// over another are those of its own language, far surer than its reading of
// another language's letters warrants. Set on passages apart from
// bench/languages.py's, in languages none of the models knows (the gettext
// catalogs of programs none of the models learns from and the Debian Edu
// manual, in Dutch, Indonesian, Swedish, Danish, Norwegian and Romanian, 200
// each at 10 letters a column): wrong keys 5.0 % at 1, 2.5 % at 1/2, 0.75 %
// at 1/3, right ones 50 %, 42 %, 30 %; the six languages' own passages lost
// no key at 1/3 (English one at 1/4).
constexpr double column_chance_power = 1.0 / 3.0;

// How surely a model reads each column's value of a key of a shift a column:
// with the other columns deciphered by `around`, every value of the column
// weighed by the model's reading of the first letters (to the power
// column_chance_power); the natural log of the product over the columns of
// the chance of `key`'s value. A text the model reads weakly leaves a column
// of a few letters in doubt between values, which a search that keeps the
// likeliest does not show.
double log_column_chances(std::string_view characters, const cipher_key& around, const cipher_key& key,
                          const ngram_model& model) {
    const cipher how = around.how;
    const auto d = static_cast<std::size_t>(around.period());
    std::vector<int> cipher_letters;
    std::vector<std::size_t> column;
    for (std::size_t i = 0; i < characters.size() && cipher_letters.size() < verdict_letters; ++i) {
        const int c = letter_of(static_cast<unsigned char>(characters[i]));
        if (c >= 0) {
            cipher_letters.push_back(c);
            column.push_back(i % d);
        }
    }
    const std::size_t n = cipher_letters.size();
    std::vector<int> plain(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t v = around.values[column[i]];
        plain[i] = v == no_value ? cipher_letters[i] : decipher_letter(how, cipher_letters[i], v);
    }
    // The cost of the letter at k after the three before it (its own before the fourth).
    const auto cost_at = [&](std::size_t k) -> double {
        if (k < 3) {
            return model.letter_cost(plain[k]);
        }
        const std::size_t q = ((static_cast<std::size_t>(plain[k - 3]) * 26 + static_cast<std::size_t>(plain[k - 2])) * 26 +
                               static_cast<std::size_t>(plain[k - 1])) * 26 + static_cast<std::size_t>(plain[k]);
        return model.cost(q);
    };
    const int keys = family_of(how).keys;
    double log_chance = 0.0;
    std::vector<double> reading(static_cast<std::size_t>(keys));
    for (std::size_t j = 0; j < d; ++j) {
        if (around.values[j] == no_value || key.values[j] == no_value) {
            continue;
        }
        std::vector<std::size_t> members;
        std::vector<std::size_t> touched;
        for (std::size_t i = j; i < n; i += d) {
            members.push_back(i);
            for (std::size_t k = std::max(i, touched.empty() ? i : touched.back() + 1); k < std::min(n, i + 4); ++k) {
                touched.push_back(k);
            }
        }
        if (members.empty()) {
            continue;
        }
        for (int v = 0; v < keys; ++v) {
            for (const std::size_t i : members) {
                plain[i] = decipher_letter(how, cipher_letters[i], v);
            }
            double cost = 0.0;
            for (const std::size_t k : touched) {
                cost += cost_at(k);
            }
            reading[static_cast<std::size_t>(v)] = column_chance_power * ngram_model::log_chance(cost);
        }
        for (const std::size_t i : members) {
            plain[i] = decipher_letter(how, cipher_letters[i], around.values[j]);
        }
        log_chance += reading[key.values[j]] - log_sum_exp(reading);
    }
    return log_chance;
}

// A language none of the models knows, weighed beside them three ways
// (natural logs a letter). Its reading in the pooled model, less a charge: a
// text of one of the languages mostly reads better in its own model than in
// the mean of all of them (by 0.3 a letter at the median), a text of another
// language better in that mean than in any one of them (by as much),
// borrowing its sequences from several. Its reading (and its words) in the
// model of other languages of Latin letters (other_languages_model), which a
// Dutch or Swedish text reads likelier in than in any of the six. And a flat
// chance a letter: the languages' own texts read at 1.5 to 2.5 in their
// models (random letters at ln 26 = 3.26), one of another language mostly at
// 2.6 and more; a reading that no model finds likelier than that is in none
// of their languages. The charge was set on passages of 30 to 200 letters as
// bench/languages.py draws them (another seed than its measure's); the flat
// chance, once the other languages' model and the words stood beside it, on
// bench/naming_dev.py's (the Debian Edu manual, and the gettext catalogs of
// programs none of the models learns from in ten languages none of them
// knows; 400 passages a language at 10 letters a column, seeds 7 and 11,
// the plaintexts read as auto weighs them): at 2.6 with the pooled model
// alone the six named right in 97.0 to 98.2 % (96.5 to 99.0 %), Dutch named
// in 5.5 % (3.2 %); with the other languages' model and the words, at 2.9
// 98.8 to 99.5 % (97.8 to 99.8 %), Dutch 1.0 % (0.2 %), Indonesian 2.5 %
// (1.8 %); at 2.8 the six the same but for 0.2 points of Spanish's, Dutch
// 0.8 % (0.2 %), Indonesian 2.0 % (1.0 %); at 2.7 German or Italian lost
// 0.3 to 0.4 points more.
constexpr double unknown_language_charge = 0.3;
constexpr double unknown_language_letter = -2.8;

// The request in one language, its model and letter shares, by that name.
key_request request_in(const key_request& asked, const ngram_model& model, const language& letters, const char* name) {
    key_request one = asked;
    one.any_language = false;
    one.lang = letters;
    one.model = std::shared_ptr<const ngram_model>(&model, [](const ngram_model*) {});
    one.language_name = name;
    return one;
}

// When the pooled model claims no key length: the text in one of the
// languages throughout. A short text reads too weakly in the pooled model,
// whose chances are flatter than any one language's, for its key length to
// stand out there. Each language searches the ciphers of fixed alphabets at
// every period; a cipher and period's evidence is the mean of the languages'
// chances (each language as likely as another), weighed among all ciphers
// and periods and random letters as one language's are. When one stands
// out, it is `first`'s key length (each language then finds its key there).
// Ciphers that read the text alike are not merged, so a claim here is the
// more cautious. (Not for keyed alphabets, whose search costs seconds a
// language.)
void claim_in_one_language(const counted_text& text, const period_counts& counts, const key_request& asked,
                           int periods, key_outcome& first) {
    const std::vector<built_in_language>& all = built_in_languages();
    std::vector<std::vector<reading>> found;
    for (const built_in_language& l : all) {
        found.push_back(search_ciphers(text, counts, request_in(asked, l.model(), l.letters(), l.name), periods));
    }
    const double share = std::log(static_cast<double>(all.size()));
    std::vector<double> weighed;
    double best = -std::numeric_limits<double>::infinity();
    int best_period = 0;
    cipher best_how = first.how;
    for (std::size_t c = 0; c < found.front().size(); ++c) {
        std::size_t scanned = found.front()[c].answer.evidence.size();
        for (const std::vector<reading>& language_found : found) {
            scanned = std::min(scanned, language_found[c].answer.evidence.size());
        }
        for (std::size_t d = 0; d < scanned; ++d) {
            std::vector<double> each;
            for (const std::vector<reading>& language_found : found) {
                each.push_back(language_found[c].answer.evidence[d]);
            }
            const double e = log_sum_exp(each) - share;
            if (std::isinf(e)) {
                continue;
            }
            weighed.push_back(e);
            if (e > best) {
                best = e;
                best_period = static_cast<int>(d) + 1;
                best_how = found.front()[c].how;
            }
        }
    }
    if (best_period == 0) {
        return;
    }
    // Random letters as likely in advance as every cipher together (as in
    // `likeliest`).
    weighed.push_back(found.front().front().answer.random_evidence +
                      std::log(static_cast<double>(found.front().size())));
    const double probability = std::exp(best - log_sum_exp(weighed));
    if (probability >= least_probability) {
        first.period = best_period;
        first.how = best_how;
        first.probability = probability;
    }
}

// Every built-in language: the verdict on all of them at once (the pooled
// model); at its key length each language's own key and how likely its
// reading is in that language; the likeliest language named when it stands
// out among them and a language none of them knows (as a period among the
// periods). The key taken is the one whose readers, the languages and a
// language none of them knows, weigh most; its probability is the verdict's
// times their share: languages that disagree on the key leave it in doubt.
key_outcome weigh_in_every_language(const counted_text& text, const period_counts& counts, const key_request& asked,
                                    int periods) {
    const std::vector<built_in_language>& all = built_in_languages();
    key_outcome first = weigh_in_language(text, counts, request_in(asked, pooled_model(), pooled_letters(), ""), periods);
    first.any_language = true;
    if (first.period == 0 && !first.given && asked.crib.empty() &&
        (!asked.how || family_of(*asked.how).kind != key_kind::keyed)) {
        claim_in_one_language(text, counts, asked, periods, first);
    }
    if (first.period == 0) {
        return first;
    }
    // The text as the pooled model's key deciphers it (no key when the
    // languages searched one by one claimed the key length).
    const std::string_view start = std::string_view(text.characters).substr(0, 8 * verdict_letters);
    const bool pooled_key = first.found.period() > 0 && !first.key.empty();
    const std::string pooled_plain = decipher_text(start, first.found, text.mode);
    const std::vector<std::size_t> words = word_lengths(text.head, text.mode);
    std::vector<key_outcome> read;
    std::vector<double> evidence;
    std::size_t letters = 0;
    std::size_t best = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        key_request there = request_in(asked, all[i].model(), all[i].letters(), all[i].name);
        there.how = first.how;
        there.period = first.period;
        read.push_back(weigh_in_language(text, counts, there, std::max(periods, first.period)));
        const std::string plain = decipher_text(start, read.back().found, text.mode);
        reading_weight weight = weigh_reading(plain, all[i].naming_model());
        const std::string* read_plain = &plain;
        // A language's search at a few letters a column can miss a key that
        // the pooled model's found: the language reads the likelier of the two.
        if (pooled_key && read.back().key != first.key) {
            const reading_weight pooled_reading = weigh_reading(pooled_plain, all[i].naming_model());
            if (pooled_reading.log_likelihood > weight.log_likelihood) {
                read.back() = first;
                weight = pooled_reading;
                read_plain = &pooled_plain;
            }
        }
        // And its words, where the text keeps them apart (the lists in the
        // order of the languages), in the reading its letters were weighed on.
        evidence.push_back(weight.log_likelihood + log_word_odds(*read_plain, words)[i]);
        letters = weight.letters;
        if (evidence[i] > evidence[best]) {
            best = i;
        }
    }
    // A language none of the models knows, weighed beside them: the pooled
    // model's own reading less its charge, the other languages' reading and
    // the flat chance.
    const reading_weight pooled = weigh_reading(pooled_plain, pooled_model());
    std::vector<double> with_other = evidence;
    with_other.push_back(pooled.log_likelihood - unknown_language_charge * static_cast<double>(pooled.letters));
    with_other.push_back(weigh_reading(pooled_plain, other_languages_model()).log_likelihood +
                         log_word_odds(pooled_plain, words)[all.size()]);
    with_other.push_back(unknown_language_letter * static_cast<double>(letters));
    const double language_probability = std::exp(evidence[best] - log_sum_exp(with_other));
    key_outcome outcome = read[best];
    outcome.any_language = true;
    outcome.given = first.given;
    outcome.probability = first.probability;
    outcome.language = language_probability >= least_probability ? all[best].name : "";
    outcome.language_probability = language_probability;
    if (!outcome.given) {
        // The key the text reads as: each language its own; a language none
        // of the models knows (every way weighed) a key as the pooled model
        // weighs each column's values around its own. The key whose readers
        // weigh most is taken, its probability the verdict's times their
        // share of all: languages that disagree leave the key in doubt, and a
        // text in a language none of them knows gets its key only as surely
        // as the pooled model reads each column.
        const double unknown = log_sum_exp(std::vector<double>(with_other.begin() + static_cast<std::ptrdiff_t>(all.size()),
                                                               with_other.end()));
        const auto unknown_reads = [&](const key_outcome& k) {
            // (A key length claimed by the languages searched one by one
            // comes with no key of the pooled model's.)
            if (family_of(first.how).kind == key_kind::shifts && first.found.period() > 0 &&
                k.found.how == first.found.how && k.found.period() == first.found.period()) {
                return log_column_chances(text.characters, first.found, k.found, pooled_model());
            }
            return !first.key.empty() && k.key == first.key ? 0.0 : -std::numeric_limits<double>::infinity();
        };
        const key_outcome* taken = nullptr;
        double taken_weight = -std::numeric_limits<double>::infinity();
        const auto weigh = [&](const key_outcome& k) {
            std::vector<double> readers{unknown + unknown_reads(k)};
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (read[i].key == k.key) {
                    readers.push_back(evidence[i]);
                }
            }
            const double weight = log_sum_exp(readers);
            if (weight > taken_weight) {
                taken = &k;
                taken_weight = weight;
            }
        };
        weigh(read[best]);
        for (const key_outcome& k : read) {
            weigh(k);
        }
        weigh(first);
        if (taken != &read[best]) {
            // (The language named, if any, reads its own key likeliest.)
            outcome = *taken;
            outcome.any_language = true;
            outcome.given = first.given;
            outcome.language = "";
            outcome.language_probability = language_probability;
        }
        outcome.probability = first.probability * std::exp(taken_weight - log_sum_exp(with_other));
        if (outcome.probability < least_probability) {
            // The languages leave the key in doubt: no key length claimed.
            key_outcome doubt;
            doubt.how = first.how;
            doubt.any_cipher = first.any_cipher;
            doubt.any_language = true;
            doubt.scanned = first.scanned;
            doubt.crib = first.crib;
            doubt.probability = outcome.probability;
            doubt.language_probability = language_probability;
            return doubt;
        }
    }
    return outcome;
}

}  // namespace

key_outcome weigh_key(const counted_text& text, const period_counts& counts, const key_request& asked, int periods) {
    if (asked.any_language && !asked.key) {
        return weigh_in_every_language(text, counts, asked, periods);
    }
    key_outcome outcome = weigh_in_language(text, counts, asked, periods);
    if (asked.any_language) {
        // A key given whole: read in no language in particular.
        outcome.any_language = true;
        outcome.language.clear();
    }
    return outcome;
}

}  // namespace coincidence
