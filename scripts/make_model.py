#!/usr/bin/env python3
"""Writes src/analysis/english_model.cpp, the built-in English quadgram model.

    make_model.py [--out FILE]

The model is learnt from the fortune cookie files of Debian's `fortunes`
package (/usr/share/games/fortunes: quotations, literature, jokes, BSD
licence; `apt-get install fortunes`), their letters folded to capitals and
run together. None of the texts the accuracy is measured on
(bench/verdict.py: /usr/share/common-licenses, other documents) comes from
there. The offensive collections (the `off` directory), the pictures
drawn in characters (ascii-art) and the sayings in other languages
(translate-me) are left out.

Builds scripts/write_model.cpp with the repository's own model code and runs
it on the text: the numbers come from the same smoothing the tool applies to
a --language sample.
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = "/usr/share/games/fortunes"
# Pictures drawn in characters, and sayings in other languages.
LEFT_OUT = {"ascii-art", "translate-me"}


def corpus():
    names = sorted(p for p in glob.glob(os.path.join(SOURCE, "*"))
                   if os.path.isfile(p) and not os.path.islink(p) and not p.endswith(".dat")
                   and os.path.basename(p) not in LEFT_OUT)
    if not names:
        sys.exit(f"make_model.py: no fortune files in {SOURCE} (apt-get install fortunes)")
    parts = []
    for name in names:
        with open(name, "rb") as f:
            parts.append(f.read())
    return b"\n".join(parts), len(names)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "src", "analysis", "english_model.cpp"))
    args = ap.parse_args()
    text, files = corpus()
    with tempfile.TemporaryDirectory() as work:
        tool = os.path.join(work, "write_model")
        subprocess.run(["g++", "-std=c++17", "-O2", "-I", os.path.join(ROOT, "src"),
                        os.path.join(ROOT, "scripts", "write_model.cpp"),
                        os.path.join(ROOT, "src", "analysis", "ngram_model.cpp"), "-o", tool],
                       check=True)
        source = subprocess.run([tool, f"the {files} files of /usr/share/games/fortunes (Debian package fortunes)"],
                                input=text, check=True, capture_output=True).stdout
    with open(args.out, "wb") as f:
        f.write(source)
    print(f"make_model.py: {args.out} written, {len(source)} bytes")


if __name__ == "__main__":
    main()
