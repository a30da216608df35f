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
        out += k.period == 0 ? "null"
                             : "{\"period\": " + std::to_string(k.period) +
                                   ", \"sigma\": " + json::number(static_cast<float>(k.sigma)) +
                                   ", \"cipher\": " + json::string(cipher_name(k.how)) +
                                   ", \"key\": " + json::string(k.key) +
                                   ", \"preview\": " + json::string(k.preview) + "}";
    }
    out += "}";
    return out;
}

}  // namespace coincidence
