#!/usr/bin/env bash
# Builds the packages and checks what they hold: the Debian package of the
# native build, which is then installed, its program run from /usr/bin and the
# package removed again (that part needs root); and the zip of the Windows
# build when the MinGW-w64 cross compiler is installed. Both hold the page
# (its folder and its single file) when clang 19's WebAssembly toolchain is
# installed.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)

fail() {
  echo "package.sh: $*" >&2
  exit 1
}

# Fails unless ACTUAL is EXPECTED, showing the difference.
same() {  # WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "package.sh: $1: expected (<) and found (>):" >&2
    diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") >&2 || true
    exit 1
  fi
}

version=$(sed -n 's/^project(coincidence VERSION \([0-9][0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in CMakeLists.txt"

# The page (the core built for WebAssembly) goes into both packages when
# its toolchain is installed.
page_files=""
page_option=-DCOINCIDENCE_PAGE_BUILD=
if command -v clang++-19 >/dev/null && command -v llvm-ar-19 >/dev/null && [ -f /usr/lib/wasm32-wasi/libc.a ]; then
  echo "== The page"
  cmake -S . -B build-pkg-web -DCMAKE_TOOLCHAIN_FILE=cmake/wasi.cmake
  cmake --build build-pkg-web -j "$jobs"
  page_option=-DCOINCIDENCE_PAGE_BUILD=build-pkg-web
  page_files="app.js coincidence.wasm engine.js index.html style.css words.js worker.js"
else
  echo "SKIPPED: the page in the packages (needs clang-19 lld-19 llvm-19 wasi-libc" \
       "libc++-19-dev-wasm32 libc++abi-19-dev-wasm32 libclang-rt-19-dev-wasm32: bash scripts/setup.sh --page)"
fi

echo "== Debian package of coincidence $version"
rm -rf build-pkg/packages
cmake -S . -B build-pkg -DCMAKE_BUILD_TYPE=Release -DCOINCIDENCE_TESTS=OFF "$page_option"
cmake --build build-pkg -j "$jobs"
cpack --config build-pkg/CPackConfig.cmake -B build-pkg/packages
deb=build-pkg/packages/coincidence_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "$deb was not made"

dpkg-deb -I "$deb"
dpkg-deb -c "$deb"
field() { dpkg-deb -f "$deb" "$1"; }
same "package name" coincidence "$(field Package)"
same "package version" "$version" "$(field Version)"
same "section" utils "$(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"
# The C++ runtime is linked in: the C library is all the program needs.
[[ "$(field Depends)" =~ ^libc6( \(>= [0-9.]+\))?$ ]] ||
  fail "depends on '$(field Depends)', expected libc6 alone"

# Every file in the package, with its mode and owner, and nothing else.
expected="\
-rw-r--r-- root/root ./usr/share/doc/coincidence/LICENSE
-rw-r--r-- root/root ./usr/share/doc/coincidence/README.md
-rw-r--r-- root/root ./usr/share/man/man1/coincidence.1
-rw-r--r-- root/root ./usr/share/man/zh_CN/man1/coincidence.1
-rwxr-xr-x root/root ./usr/bin/coincidence"
if [ -n "$page_files" ]; then
  expected+=$'\n'"-rw-r--r-- root/root ./usr/share/coincidence/coincidence.html"
  for f in $page_files; do
    expected+=$'\n'"-rw-r--r-- root/root ./usr/share/coincidence/page/$f"
  done
fi
same "files in $deb" "$(sort <<<"$expected")" \
  "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort)"

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: installing the Debian package (needs root)"
else
  if dpkg-query -W -f '${Status}' coincidence 2>/dev/null | grep -q ' installed$'; then
    fail "a package coincidence is installed already; remove it first (dpkg -r coincidence)"
  fi
  trap 'dpkg -r coincidence >/dev/null 2>&1 || true' EXIT
  dpkg -i "$deb"

  shown=$(/usr/bin/coincidence --version </dev/null) ||
    fail "/usr/bin/coincidence --version: exit status $?"
  same "coincidence --version" "coincidence $version" "$shown"
  # The dialogue, fed through a pipe: the report of a sample.
  report=$(echo samples/vigenere-5.txt | /usr/bin/coincidence)
  grep -qx 'd=5:avr=0.0716024 ' <<<"$report" || fail "no report from the installed program"
  file -b /usr/bin/coincidence | grep -q ', stripped' || fail "/usr/bin/coincidence is not stripped"

  page=/usr/share/man/man1/coincidence.1
  [ -f "$page" ] || fail "$page was not installed"
  grep -q "\"coincidence $version\"" "$page" || fail "$page does not name version $version"
  cmp README.md /usr/share/doc/coincidence/README.md
  cmp LICENSE /usr/share/doc/coincidence/LICENSE
  if [ -n "$page_files" ]; then
    cmp build-pkg-web/coincidence.html /usr/share/coincidence/coincidence.html
    for f in $page_files; do
      cmp "build-pkg-web/page/$f" "/usr/share/coincidence/page/$f"
    done
  fi
  if command -v man >/dev/null; then
    same "man -w coincidence" "$page" "$(man -w coincidence)"
  fi

  dpkg -r coincidence
  trap - EXIT
  for f in /usr/bin/coincidence "$page" /usr/share/doc/coincidence /usr/share/coincidence; do
    [ ! -e "$f" ] || fail "$f is still there after dpkg -r"
  done
  echo "installed, ran and removed $deb"
fi

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  echo "SKIPPED: the Windows zip (needs x86_64-w64-mingw32-g++-posix:" \
       "apt-get install g++-mingw-w64-x86-64)"
  exit 0
fi

echo "== Windows zip of coincidence $version"
rm -rf build-pkg-win/packages
cmake -S . -B build-pkg-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DCOINCIDENCE_TESTS=OFF "$page_option"
cmake --build build-pkg-win -j "$jobs"
cpack --config build-pkg-win/CPackConfig.cmake -B build-pkg-win/packages
zip=build-pkg-win/packages/coincidence-${version}-win64.zip
[ -f "$zip" ] || fail "$zip was not made"

unzip -l "$zip"
expected="\
LICENSE
README.md
coincidence.exe"
if [ -n "$page_files" ]; then
  expected+=$'\n'"coincidence.html"
  for f in $page_files; do
    expected+=$'\n'"page/$f"
  done
fi
same "files in $zip" "$(LC_ALL=C sort <<<"$expected")" "$(unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort)"
unpacked=build-pkg-win/packages/unpacked
rm -rf "$unpacked"
unzip -q "$zip" -d "$unpacked"
file -b "$unpacked/coincidence.exe" | grep -q '^PE32+ executable (console) x86-64' ||
  fail "coincidence.exe is not a Windows x86-64 console program: $(file -b "$unpacked/coincidence.exe")"
cmp README.md "$unpacked/README.md"
cmp LICENSE "$unpacked/LICENSE"
if [ -n "$page_files" ]; then
  cmp build-pkg-web/coincidence.html "$unpacked/coincidence.html"
  for f in $page_files; do
    cmp "build-pkg-web/page/$f" "$unpacked/page/$f"
  done
fi
echo "checked $zip"
