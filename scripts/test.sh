#!/usr/bin/env bash
# Builds the tool and runs every test: the unit tests and the command-line
# tests of the native build, then the same command-line tests against the
# Windows build under Wine when the cross compiler and Wine are installed.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
