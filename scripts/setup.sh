#!/usr/bin/env bash
# Installs with apt-get what the command at hand needs and this machine
# lacks, saying what it installs; does nothing when all is there. Needs root
# or sudo; without either it says what to install and carries on, and the
# legs whose tools are missing say SKIPPED.
#
#   bash scripts/setup.sh          # the native build: cmake g++ make
#   bash scripts/setup.sh --page   # the page: clang 19's WebAssembly toolchain, cmake, make, python3
#   bash scripts/setup.sh --test   # every test of scripts/test.sh: the native build, GoogleTest,
#                                  # python3 and pyte, the page's toolchain, Chromium, Node.js and npm
#   bash scripts/setup.sh --ci     # also the Windows leg, the sanitizers and the packages' tools
set -uo pipefail

mode=${1:-}
case "$mode" in
  "" | --page | --test | --ci) ;;
  *)
    echo "setup.sh: unknown mode '$mode' (none, --page, --test or --ci)" >&2
    exit 2
    ;;
esac

native=(cmake g++ make)
# The page: the core built for WebAssembly, and the script that makes its
# single file (python3, which also serves the page).
page=(cmake make python3
      clang-19 lld-19 llvm-19 wasi-libc libc++-19-dev-wasm32 libc++abi-19-dev-wasm32 libclang-rt-19-dev-wasm32)
# The tests: GoogleTest, the command-line tests in Python with a terminal
# emulator for what the screen shows, and the browser for the page's.
tests=(libgtest-dev python3 python3-pyte chromium)

packages=()
with_node=no
case "$mode" in
  "") packages=("${native[@]}") ;;
  --page) packages=("${page[@]}") ;;
  --test | --ci)
    packages=("${native[@]}" "${tests[@]}" "${page[@]}")
    with_node=yes
    ;;
esac
if [ "$mode" = --ci ]; then
  packages+=(
    clang libclang-rt-14-dev
    g++-mingw-w64-x86-64 wine64 wine
    groff-base mandoc dpkg-dev file unzip
  )
fi

missing=()
for p in "${packages[@]}"; do
  case " ${missing[*]} " in *" $p "*) continue ;; esac
  dpkg-query -W -f '${Status}' "$p" 2>/dev/null | grep -q ' installed$' || missing+=("$p")
done
# The browser tests' driver runs on Node.js with npm; a Node.js from
# elsewhere (which may bring its own npm) serves as well as Debian's.
if [ "$with_node" = yes ]; then
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  as_root=(sudo)
else
  echo "setup.sh: needs root or sudo to install what is missing; install it with:" >&2
  echo "  apt-get install ${missing[*]}" >&2
  exit 0
fi

echo "setup.sh: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! { "${as_root[@]}" apt-get update &&
       "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; }; then
  echo "setup.sh: could not install all of ${missing[*]}; the legs that need them say SKIPPED" >&2
  # CI must not pass on legs skipped for want of their tools.
  [ "$mode" = --ci ] && exit 1
fi
exit 0
