// Prints the report of a file for a number of periods, without the dialogue:
//   periods N FILE [letters]
// The benchmark times the counting with it at any number of periods.
#include "analysis.hpp"
#include "reader.hpp"
#include "report.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: periods N FILE [letters]\n");
        return 2;
    }
    using namespace coincidence;
    const int n = std::atoi(argv[1]);
    if (n < 1 || n > max_periods) {
        std::fprintf(stderr, "periods: N must be 1..%d\n", max_periods);
        return 2;
    }
    const text_mode mode = argc > 3 && std::strcmp(argv[3], "letters") == 0 ? text_mode::letters : text_mode::as_read;
    totals text(n);
    std::string head;
    const int err = std::strcmp(argv[2], "-") == 0 ? read_standard_input(mode, text, head)
                                                   : read_file(argv[2], mode, text, head);
    if (err != 0) {
        std::fprintf(stderr, "periods: %s: %s\n", argv[2], std::strerror(err));
    }
    std::string out;
    for (const std::string& line : report_lines(coincidence_table(text))) {
        out += line;
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return err != 0 ? 1 : 0;
}
