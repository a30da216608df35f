#!/usr/bin/env bash
# Builds the tool with the benchmark helpers and prints the speed and memory
# figures. The generated files (about 2.3 GiB) go to $BENCH_DIR, by default
# a folder in /tmp; they are kept for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DCOINCIDENCE_BENCH=ON -DCOINCIDENCE_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
python3 bench/bench.py build-bench "${BENCH_DIR:-/tmp/coincidence-bench}"
