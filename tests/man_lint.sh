#!/bin/sh
# Renders a manual page with every warning on and fails on any message:
# groff for typeset output and for a terminal (the page shows its Chinese
# words on a terminal only, so the two take different paths through it), and
# mandoc's lint, each where installed. Exit status 77 (skipped) when neither
# groff nor mandoc is.
#
#   man_lint.sh PAGE [--chinese]
#
# --chinese: a page written in Chinese (UTF-8), rendered for a terminal only
# (typeset output has no CJK font) with groff's Chinese line breaking, and
# linted by mandoc without its style notes, whose line lengths count bytes.
set -u
page=$1
chinese=${2:-}
ran=0
status=0

render() {
  what=$1
  shift
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "$what: $1 is not installed"
    return
  fi
  ran=1
  if out=$("$@" 2>&1) && [ -z "$out" ]; then
    echo "$what: clean"
  else
    echo "$what: $* says:"
    printf '%s\n' "$out"
    status=1
  fi
}

if [ "$chinese" = --chinese ]; then
  render "groff, terminal" groff -k -mzh -man -ww -z -Tutf8 "$page"
  render "mandoc" mandoc -Tlint -W warning "$page"
else
  render "groff, typeset" groff -man -ww -z "$page"
  render "groff, terminal" groff -man -ww -z -Tutf8 "$page"
  render "mandoc" mandoc -Tlint "$page"
fi

if [ "$ran" -eq 0 ]; then
  exit 77
fi
exit "$status"
