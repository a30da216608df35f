#!/usr/bin/env bash
# The page's speed and memory in headless Chromium: builds the WebAssembly
# page, then prints the analysis of a 64 MiB file against reading it alone
# (10 and 100 periods) and the memory while a 100 MiB file is analysed.
#   bash bench/web.sh [--runs N]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/wasi.cmake >/dev/null
cmake --build build-web -j 2 >/dev/null
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
node bench/web/speed.mjs --page build-web/page "$@"
