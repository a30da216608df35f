/*
 * Writes the findings of one text as a single JSON object, appended piece by piece to one string,
 * with the json functions for names, texts and real numbers and std::to_string for integers. The
 * table comes first, then the key with a record of its search, then Kasiski's examination, the
 * last two only when the findings hold them. Single values that do not apply are mostly written as
 * null, while alphabets, crib and plaintext are left out whole.
 */
#include "report/json_report.hpp"

#include "report/json.hpp"
#include "report/key_report.hpp"
#include "core/table.hpp"

namespace coincidence {

std::string json_report(const std::string& name, const findings& found) {
    std::string out = "{\"file\": " + json::string(name) +
                      ", \"characters\": " + std::to_string(found.characters) +
                      ", \"letters\": " + std::to_string(found.letters) + ", \"periods\": [";
    for (int d = 1; d <= found.ic.periods(); ++d) {
        // The separator goes before each element except the first, so no list ends in a comma,
        // which JSON does not allow. The other loops here do the same.
        out += d > 1 ? ", " : "";
        out += "{\"period\": " + std::to_string(d) +
               ", \"average\": " + json::number(period_average(found.ic, d)) + ", \"columns\": [";
        // Period d has d columns, so three periods give 1 + 2 + 3 = 6 column values in all.
        for (int head = 0; head < d; ++head) {
            out += head > 0 ? ", " : "";
            out += json::number(found.ic.value(d, head));
        }
        out += "]}";
    }
    out += "]";
    if (found.key) {
        const key_outcome& k = *found.key;
        out += ", \"key\": ";
        // Period 0 means that no period stood out. The key is then null, but key_search is still
        // written after it, so the hints reach the reader.
        if (k.period == 0) {
            out += "null";
        } else {
            // No probability where no verdict was sought.
            out += "{\"period\": " + std::to_string(k.period) + ", \"probability\": " +
                   (k.given ? std::string("null") : json::number64(k.probability)) +
                   ", \"sigma\": " + json::number64(k.sigma) +
                   ", \"cipher\": " + json::string(cipher_name(k.how)) +
                   ", \"language\": " + (k.language.empty() ? std::string("null") : json::string(k.language)) +
                   ", \"key\": " + json::string(k.key);
            if (family_of(k.how).kind == key_kind::keyed) {
                out += ", \"alphabets\": {\"plain\": " + json::string(alphabet_text(k.found.alphabets.plain)) +
                       ", \"cipher\": " + json::string(alphabet_text(k.found.alphabets.cipher)) +
                       ", \"plain_keyword\": " + json::string(k.plain_keyword) +
                       ", \"cipher_keyword\": " + json::string(k.cipher_keyword) + "}";
            }
            if (!k.crib.empty()) {
                // A known place counts as one: crib_letter 5 gives letter 5 and places 1, whatever
                // crib_places holds. With crib_letter 0 the letter is null and places is the
                // count, which may be 0.
                out += ", \"crib\": {\"word\": " + json::string(k.crib) + ", \"letter\": " +
                       (k.crib_letter > 0 ? std::to_string(k.crib_letter) : std::string("null")) +
                       ", \"places\": " + std::to_string(k.crib_letter > 0 ? 1 : k.crib_places) + "}";
            }
            out += ", \"preview\": " + json::string(k.preview);
            if (!k.plaintext.empty()) {
                out += ", \"plaintext\": " + json::string(k.plaintext);
            }
            out += "}";
        }
        // What the report says beside the key: how it was sought and the hints.
        out += ", \"key_search\": {\"cipher\": " + (k.any_cipher ? std::string("\"auto\"") : json::string(cipher_name(k.how))) +
               ", \"scanned\": " + std::to_string(k.scanned) +
               ", \"given\": " + (k.given ? "true" : "false") +
               ", \"best_probability\": " + (k.given ? std::string("null") : json::number64(k.probability)) +
               ", \"language_probability\": " +
               (k.language_probability ? json::number64(*k.language_probability) : std::string("null")) +
               ", \"try_periods\": " + (k.try_periods > 0 ? std::to_string(k.try_periods) : std::string("null")) +
               ", \"reads_as\": " +
               (k.reads_as ? "{\"cipher\": " + json::string(cipher_name(*k.reads_as)) +
                                 ", \"period\": " + std::to_string(k.reads_as_period) + "}"
                           : std::string("null")) +
               ", \"one_alphabet\": " + (k.one_alphabet ? "true" : "false") +
               ", \"repeated\": " + (k.repeats > 1 ? std::to_string(k.repeats) : std::string("null")) +
               ", \"few_capitals\": " + (k.few_capitals ? "true" : "false") + "}";
    }
    if (found.kasiski) {
        const kasiski_findings& r = *found.kasiski;
        out += ", \"kasiski\": {\"repeats\": " + std::to_string(r.repeats) +
               ", \"cut\": " + (r.cut ? "true" : "false") + ", \"examined\": " + std::to_string(r.examined) +
               ", \"longest\": [";
        for (std::size_t i = 0; i < r.longest.size(); ++i) {
            out += i > 0 ? ", " : "";
            out += "{\"letters\": " + json::string(r.longest[i].letters) +
                   ", \"first\": " + std::to_string(r.longest[i].first + 1) +
                   ", \"distance\": " + std::to_string(r.longest[i].distance) + "}";
        }
        out += "], \"divides\": [";
        // The entry at index d belongs to period d + 1. The array carries no period numbers, so
        // its order is their only record.
        for (std::size_t d = 0; d < r.divides.size(); ++d) {
            out += d > 0 ? ", " : "";
            out += std::to_string(r.divides[d]);
        }
        out += "]}";
    }
    out += "}";
    return out;
}

}  // namespace coincidence
