// The counting paths' checks (count_path_checks.hpp) as a program of their
// own, for builds that have no GoogleTest: the WebAssembly build, whose
// vector path is simd128, runs it under Node.js's WASI. Prints a line per
// check and path, then "N passed, N failed"; exits 1 on a failure.
#include "core/count_path.hpp"
#include "core/count_path_checks.hpp"

#include <cstdio>
#include <string>
#include <vector>

int main() {
    std::vector<const coincidence::count_path*> paths = coincidence::vector_paths();
    int passed = 0;
    int failed = 0;
    if (paths.empty()) {
        std::printf("FAILED: this build has no vector path to check\n");
        ++failed;
    }
    paths.push_back(&coincidence::portable_path());
    for (const coincidence::count_path* path : paths) {
        for (const count_path_checks::check& c : count_path_checks::all) {
            const std::string fault = c.run(*path);
            if (fault.empty()) {
                std::printf("ok %s/%s\n", c.name, path->name);
                ++passed;
            } else {
                std::printf("FAILED %s/%s: %s\n", c.name, path->name, fault.c_str());
                ++failed;
            }
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
