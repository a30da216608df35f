#!/usr/bin/env bash
# Builds the libFuzzer target with clang and runs it for SECONDS (default 60):
# the streaming count against the plain per-column computation, under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCOINCIDENCE_TESTS=OFF -DCOINCIDENCE_FUZZ=ON
cmake --build build-fuzz --target tally_fuzz -j "$(nproc 2>/dev/null || echo 2)"

# Seeds: the samples, each behind the nine steering bytes.
corpus=build-fuzz/corpus
mkdir -p "$corpus"
i=0
for f in samples/*.txt; do
  i=$((i + 1))
  { printf '%08d\001' "$i"; cat "$f"; } > "$corpus/seed-$i"
done
build-fuzz/fuzz/tally_fuzz -max_total_time="$seconds" -max_len=180000 -print_final_stats=1 "$corpus"
