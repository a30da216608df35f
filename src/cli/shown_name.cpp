#include "cli/shown_name.hpp"

namespace coincidence {

std::string abridged(const std::string& name, std::size_t bytes) {
    if (name.size() <= bytes) {
        return name;
    }
    std::size_t cut = bytes;
    // Back to the first byte of the character the cut falls in: a UTF-8
    // character is at most four bytes, three of them continuation bytes.
    for (int back = 0; back < 3 && cut > 0; ++back) {
        const auto b = static_cast<unsigned char>(name[cut]);
        if ((b & 0xC0) != 0x80) {
            break;
        }
        --cut;
    }
    if ((static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
        cut = bytes;  // not UTF-8 there: cut where asked
    }
    return name.substr(0, cut) + "...";
}

}  // namespace coincidence
