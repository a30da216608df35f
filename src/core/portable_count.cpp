#include "core/count_path.hpp"

namespace coincidence {

namespace {

std::size_t compact(const unsigned char* data, std::size_t size, text_mode mode, unsigned char* text,
                    std::size_t room, std::size_t& len) {
    std::size_t i = 0;
    std::size_t n = len;
    if (mode == text_mode::as_read) {
        for (; i < size && n < room; ++i) {
            text[n] = data[i];
            n += is_space(data[i]) ? 0 : 1;
        }
    } else {
        for (; i < size && n < room; ++i) {
            const auto upper = fold_case(data[i]);
            text[n] = upper;
            n += is_letter(upper) ? 1 : 0;
        }
    }
    len = n;
    return i;
}

void count(const unsigned char* text, std::size_t len, unsigned first, unsigned modulus,
           std::uint16_t* counts) {
    const std::size_t stride = modulus + spare_rows;
    std::size_t row = first;
    for (std::size_t i = 0; i < len; ++i) {
        const unsigned k = static_cast<unsigned>(text[i]) - 'A';
        if (k < alphabet) {
            ++counts[k * stride + row];
        }
        row = row + 1 == modulus ? 0 : row + 1;
    }
}

const count_path portable = {"portable", compact, count};

}  // namespace

const count_path& portable_path() { return portable; }

}  // namespace coincidence
