#!/usr/bin/env bash
# Builds the tool and runs every test: the unit tests and the command-line
# tests of the native build, then the unit tests and the same command-line
# tests of the Windows build under Wine when the cross compiler and Wine are
# installed.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCOINCIDENCE_TESTS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || ! command -v wine >/dev/null; then
  echo "SKIPPED: the Windows leg (needs x86_64-w64-mingw32-g++-posix and wine:" \
       "apt-get install g++-mingw-w64-x86-64 wine64 wine)"
  exit 0
fi

echo "== Windows leg: MinGW-w64 build under Wine"
cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release
cmake --build build-win -j "$jobs"

export WINEDEBUG=-all WINEPREFIX="$PWD/build-win/wineprefix"
# One server and one set of Wine's own services for all the runs, started
# with their output away from the pipes the tests read.
trap 'wineserver -k 2>/dev/null || true' EXIT
mkdir -p "$WINEPREFIX"
wineserver -p
timeout 300 wineboot --init </dev/null >/dev/null 2>&1
timeout 900 wine build-win/tests/unit_tests.exe </dev/null
timeout 900 wine build-win/tests/reader_fake_tests.exe </dev/null
timeout 900 python3 tests/cli/cli_test.py --windows \
  wine build-win/coincidence.exe </dev/null
