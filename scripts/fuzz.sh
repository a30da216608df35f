#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them for SECONDS in all
# (default 60), each for its share, under AddressSanitizer and
# UndefinedBehaviorSanitizer:
#   counter_fuzz      the streaming count against the plain per-column walk, 1..100 periods
#   options_fuzz      the command line: every outcome one of four, no operand invented or eaten
#   screen_text_fuzz  the terminal filter: no control character through, printable UTF-8 unchanged
#   json_fuzz         the JSON writer: strict JSON, read back as the same characters and floats
#   key_fuzz          the key analysis on arbitrary column counts: finite, a key of the right length
#   search_fuzz       the key search and Kasiski on arbitrary text: a period scanned, a key of capitals,
#                     repeats that stand where they are said to
# Prints how many inputs each ran. What a run finds is written under
# build-fuzz/artifacts/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=(counter_fuzz options_fuzz screen_text_fuzz json_fuzz key_fuzz search_fuzz)
share=$((seconds / ${#targets[@]}))
if [ "$share" -lt 1 ]; then share=1; fi

CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCOINCIDENCE_TESTS=OFF -DCOINCIDENCE_FUZZ=ON
cmake --build build-fuzz --target "${targets[@]}" -j "$(nproc 2>/dev/null || echo 2)"

# Seeds. The counting: the samples, each behind the ten steering bytes.
seeds=build-fuzz/corpus
rm -rf "$seeds"
mkdir -p "$seeds"/{counter_fuzz,options_fuzz,screen_text_fuzz,json_fuzz,key_fuzz,search_fuzz}
i=0
for f in samples/*.txt; do
  i=$((i + 1))
  { printf '%09d\001' "$i"; cat "$f"; } > "$seeds/counter_fuzz/seed-$i"
  head -c 4096 "$f" > "$seeds/json_fuzz/seed-$i"
  head -c 4096 "$f" > "$seeds/key_fuzz/seed-$i"
  { printf '\036\001\001\010'; tr -d ' \n' < "$f" | head -c 600; } > "$seeds/search_fuzz/seed-$i"
done
# The command line: arguments ended by NUL bytes.
printf -- '-lkp5\0x.txt\0' > "$seeds/options_fuzz/bundle"
printf -- '--language\0\0a\0--\0-5\0' > "$seeds/options_fuzz/empty-value"
printf -- '--periods=20\0--cipher=beaufort\0--json\0-\0--letters=no\0' > "$seeds/options_fuzz/long"
printf -- '-kl9\0---\0----letters\0-1e3\0--help=x\0' > "$seeds/options_fuzz/like-numbers"
# Text for the terminal: controls in every form, UTF-8 and not.
printf '\302\2332A\302\2332K\2332K\033[1A\345\257\303(\007caf\303\251 \360\237\224\221' \
  > "$seeds/screen_text_fuzz/hostile"
cp "$seeds/screen_text_fuzz/hostile" "$seeds/json_fuzz/hostile"

# What a run finds (crash-, leak-, timeout-, slow-unit-…) goes into the
# build folder, never into the tree the fuzzer is started from.
status=0
for target in "${targets[@]}"; do
  log=build-fuzz/$target.log
  work=build-fuzz/corpus-run/$target
  artifacts=build-fuzz/artifacts/$target
  mkdir -p "$work" "$artifacts"
  build-fuzz/fuzz/$target -max_total_time="$share" -max_len=180000 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$work" "$seeds/$target" 2> >(tee "$log" >&2) || status=$?
  wait
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  echo "fuzz: $target: ${runs:-?} inputs in $share s"
done
exit "$status"
