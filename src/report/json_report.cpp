#include "report/json_report.hpp"

#include "report/json.hpp"
#include "core/table.hpp"

namespace coincidence {

std::string json_report(const std::string& name, const findings& found) {
    std::string out = "{\"file\": " + json::string(name) +
                      ", \"characters\": " + std::to_string(found.characters) +
                      ", \"letters\": " + std::to_string(found.letters) + ", \"periods\": [";
    for (int d = 1; d <= found.ic.periods(); ++d) {
        out += d > 1 ? ", " : "";
        out += "{\"period\": " + std::to_string(d) +
               ", \"average\": " + json::number(period_average(found.ic, d)) + ", \"columns\": [";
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
        if (k.period == 0) {
            out += "null";
        } else {
            out += "{\"period\": " + std::to_string(k.period) +
                   ", \"probability\": " + json::number(static_cast<float>(k.probability)) +
                   ", \"sigma\": " + json::number(static_cast<float>(k.sigma)) +
                   ", \"cipher\": " + json::string(cipher_name(k.how)) + ", \"key\": " + json::string(k.key);
            if (!k.crib.empty()) {
                out += ", \"crib\": {\"word\": " + json::string(k.crib) + ", \"letter\": " +
                       (k.crib_letter > 0 ? std::to_string(k.crib_letter) : std::string("null")) + "}";
            }
            out += ", \"preview\": " + json::string(k.preview) + "}";
        }
    }
    if (found.kasiski) {
        const kasiski_findings& r = *found.kasiski;
        out += ", \"kasiski\": {\"repeats\": " + std::to_string(r.repeats) +
               ", \"cut\": " + (r.cut ? "true" : "false") + ", \"longest\": [";
        for (std::size_t i = 0; i < r.longest.size(); ++i) {
            out += i > 0 ? ", " : "";
            out += "{\"letters\": " + json::string(r.longest[i].letters) +
                   ", \"first\": " + std::to_string(r.longest[i].first + 1) +
                   ", \"distance\": " + std::to_string(r.longest[i].distance) + "}";
        }
        out += "], \"divides\": [";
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
