#!/usr/bin/env bash
# Builds the libFuzzer target with clang and runs it for SECONDS (default 60):
# the streaming count against the plain per-column walk, at 1 to 100
# periods, under AddressSanitizer and UndefinedBehaviorSanitizer. Prints how
# many inputs it ran.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCOINCIDENCE_TESTS=OFF -DCOINCIDENCE_FUZZ=ON
cmake --build build-fuzz --target counter_fuzz -j "$(nproc 2>/dev/null || echo 2)"

# Seeds: the samples, each behind the ten steering bytes.
corpus=build-fuzz/corpus
mkdir -p "$corpus"
i=0
for f in samples/*.txt; do
  i=$((i + 1))
  { printf '%09d\001' "$i"; cat "$f"; } > "$corpus/seed-$i"
done
log=build-fuzz/fuzz.log
status=0
build-fuzz/fuzz/counter_fuzz -max_total_time="$seconds" -max_len=180000 -print_final_stats=1 "$corpus" \
  2> >(tee "$log" >&2) || status=$?
wait
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
echo "fuzz: ${runs:-?} inputs in $seconds s"
exit "$status"
