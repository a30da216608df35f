#!/usr/bin/env bash
# Builds the tool and runs every test: the unit tests and the command-line
# tests of the native build; then the page (the core built for WebAssembly)
# in headless Chromium when clang 19's WebAssembly toolchain, Chromium and
# Node.js are installed; then the unit tests and the same command-line tests
# of the Windows build under Wine when the cross compiler and Wine are
# installed. A leg whose tools are missing says SKIPPED.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCOINCIDENCE_TESTS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The web leg: the WebAssembly build, its counting paths checked under
# Node.js's WASI, and the browser tests against the native build's answers.
web_missing=()
for tool in clang++-19 wasm-ld-19 llvm-ar-19 chromium node npm; do
  command -v "$tool" >/dev/null || web_missing+=("$tool")
done
for lib in /usr/lib/wasm32-wasi/libc.a /usr/lib/llvm-19/lib/wasm32-wasi/libc++.a \
           /usr/lib/llvm-19/lib/clang/19/lib/wasi/libclang_rt.builtins-wasm32.a; do
  [ -f "$lib" ] || web_missing+=("$lib")
done
if [ ${#web_missing[@]} -gt 0 ]; then
  echo "SKIPPED: the web leg (missing ${web_missing[*]}: bash scripts/setup.sh --test installs them)"
else
  echo "== Web leg: the page in headless Chromium"
  cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/wasi.cmake
  cmake --build build-web -j "$jobs"
  node --no-warnings tests/web/run_wasi.mjs build-web/web/count_path_check.wasm
  # The driver (puppeteer-core, no browser of its own), installed again only
  # when its lock file changes.
  stamp=tests/web/node_modules/.lock-sha256
  if [ "$(cat "$stamp" 2>/dev/null)" != "$(sha256sum < tests/web/package-lock.json)" ]; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 \
       npm ci --no-audit --no-fund --loglevel=error)
    sha256sum < tests/web/package-lock.json > "$stamp"
  fi
  timeout 900 node tests/web/browser_test.mjs --cli build/coincidence --page build-web/page \
    --single build-web/coincidence.html --out build-web
fi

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
