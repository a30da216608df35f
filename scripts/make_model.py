#!/usr/bin/env python3
"""Writes the built-in quadgram models, src/analysis/<language>_model.cpp.

    make_model.py [LANGUAGE]... [--out-dir DIR]

With no LANGUAGE, every one: english, german, french, spanish, italian,
portuguese. Each is learnt from freely licensed text of Debian packages
(apt-get install them first):

  english     fortunes, fortunes-min: the fortune cookie files in
              /usr/share/games/fortunes (quotations, literature, jokes, BSD
              licence); the offensive collections (the `off` directory), the
              pictures drawn in characters (ascii-art) and the sayings in
              other languages (translate-me) left out
  german      fortunes-de: /usr/share/games/fortunes/de (GPL-2+), without
              the pictures (asciiart)
  french      manpages-fr: the French manual pages in /usr/share/man/fr
              (GPL-3+), their roff markup stripped to the prose
  spanish     fortunes-es: /usr/share/games/fortunes/es (GPL-2+)
  italian     fortunes-it: /usr/share/games/fortunes/it (public domain)
  portuguese  fortunes-br: /usr/share/games/fortunes/brasil (GPL)

The files are those the package installs (dpkg -L), the cookie indexes
(.dat) and links left out. Letters with diacritics are folded to their base
letters (é to E, ä to A, ñ to N, ç to C, ß to SS, œ to OE, ...), then the
letters folded to capitals and run together. English's text is read as its
bytes, as it always was, its letter shares standing in
src/analysis/language.cpp; every other model carries the letter shares of
its own text.

None of the texts the accuracy is measured on comes from these packages:
bench/verdict.py reads /usr/share/common-licenses and other documents,
bench/languages.py the Debian Reference's translations
(debian-reference-en, -de, -fr, -es, -it, -pt).

Builds scripts/write_model.cpp with the repository's own model code and runs
it on each text: the numbers come from the same smoothing the tool applies to
a --language sample.
"""
import argparse
import gzip
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FORTUNES = "/usr/share/games/fortunes"

# name: (packages, the folder their files must stand in, files left out,
#        folded and with letter shares, the shown description)
LANGUAGES = {
    "english": (["fortunes", "fortunes-min"], FORTUNES, {"ascii-art", "translate-me"}, False,
                "/usr/share/games/fortunes (Debian package fortunes)"),
    "german": (["fortunes-de"], FORTUNES + "/de", {"asciiart"}, True,
               "/usr/share/games/fortunes/de (Debian package fortunes-de, GPL-2+)"),
    "french": (["manpages-fr"], "/usr/share/man/fr", set(), True,
               "the French manual pages (Debian package manpages-fr, GPL-3+)"),
    "spanish": (["fortunes-es"], FORTUNES + "/es", set(), True,
                "/usr/share/games/fortunes/es (Debian package fortunes-es, GPL-2+)"),
    "italian": (["fortunes-it"], FORTUNES + "/it", set(), True,
                "/usr/share/games/fortunes/it (Debian package fortunes-it, public domain)"),
    "portuguese": (["fortunes-br"], FORTUNES, set(), True,
                   "/usr/share/games/fortunes/brasil (Debian package fortunes-br, GPL)"),
}

# Letters that are not a base letter and a mark.
LIGATURES = {"ß": "ss", "ẞ": "SS", "œ": "oe", "Œ": "OE", "æ": "ae", "Æ": "AE", "ø": "o", "Ø": "O",
             "đ": "d", "Đ": "D", "ł": "l", "Ł": "L", "ı": "i", "þ": "th", "Þ": "TH", "ð": "d", "Ð": "D"}


def fold(text):
    """The text with every letter carrying a diacritic as its base letter(s)."""
    out = []
    for ch in text:
        if ch in LIGATURES:
            out.append(LIGATURES[ch])
            continue
        base = unicodedata.normalize("NFKD", ch)
        out.append("".join(c for c in base if not unicodedata.combining(c)))
    return "".join(out)


# roff: the macros whose words are running text, the blocks set as they
# stand (examples, listings), and the escapes. Words set in bold or italics
# (commands, options, file names, mostly English) are left out.
TEXT_MACROS = {"SH", "SS", "TP", "IP", "PP", "P", "LP"}
BLOCKS = {"nf": "fi", "EX": "EE"}
SET_APART = re.compile(r"\\f[BI].*?(?=\\f[RP]|$)")
ESCAPE = re.compile(r"\\(\(..|\[[^\]]*\]|\*\(..|\*\[[^\]]*\]|\*.|[fFn]\(..|[fFn]\[[^\]]*\]|[fFn].|"
                    r"s[-+]?\d+|[hvwlLoxXbDNZ]'[^']*'|.)")


def roff_prose(source):
    """The running text of a manual page's roff source."""
    lines = []
    until = None
    for line in source.splitlines():
        line = line.split('\\"', 1)[0]
        if line.startswith((".", "'")):
            parts = line[1:].strip().split(None, 1)
            name = parts[0] if parts else ""
            if until is None and name in BLOCKS:
                until = BLOCKS[name]
            elif name == until:
                until = None
            if until is not None or name not in TEXT_MACROS or len(parts) < 2:
                continue
            line = parts[1].replace('"', " ")
        if until is not None:
            continue
        line = SET_APART.sub(" ", line)
        lines.append(ESCAPE.sub(" ", line))
    return "\n".join(lines)


def package_files(packages, folder, left_out):
    names = []
    for package in packages:
        listed = subprocess.run(["dpkg", "-L", package], capture_output=True, text=True)
        if listed.returncode != 0:
            sys.exit(f"make_model.py: package {package} is not installed (apt-get install {package})")
        for path in listed.stdout.splitlines():
            if (os.path.dirname(path) == folder or (folder.endswith("/man/fr") and path.startswith(folder + "/man"))) \
                    and os.path.isfile(path) and not os.path.islink(path) and not path.endswith(".dat") \
                    and os.path.basename(path) not in left_out:
                names.append(path)
    return sorted(set(names))


def corpus(name):
    packages, folder, left_out, folded, _ = LANGUAGES[name]
    names = package_files(packages, folder, left_out)
    if not names:
        sys.exit(f"make_model.py: no files for {name} in {folder}")
    parts = []
    for path in names:
        with open(path, "rb") as f:
            data = f.read()
        if path.endswith(".gz"):
            data = gzip.decompress(data)
        if not folded:
            parts.append(data)
            continue
        try:
            text = data.decode("utf-8")
        except UnicodeDecodeError:
            text = data.decode("latin-1")
        if "/man/" in path:
            text = roff_prose(text)
        parts.append(fold(text).encode("ascii", "ignore"))
    return b"\n".join(parts), len(names)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("languages", nargs="*", choices=[[]] + list(LANGUAGES), metavar="LANGUAGE")
    ap.add_argument("--out-dir", default=os.path.join(ROOT, "src", "analysis"))
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as work:
        tool = os.path.join(work, "write_model")
        subprocess.run(["g++", "-std=c++17", "-O2", "-I", os.path.join(ROOT, "src"),
                        os.path.join(ROOT, "scripts", "write_model.cpp"),
                        os.path.join(ROOT, "src", "analysis", "ngram_model.cpp"), "-o", tool],
                       check=True)
        for name in args.languages or list(LANGUAGES):
            text, files = corpus(name)
            _, _, _, shares, shown = LANGUAGES[name]
            source = subprocess.run([tool, name, f"the {files} files of {shown}" if files > 1 else shown, "shares" if shares else "-"],
                                    input=text, check=True, capture_output=True).stdout
            out = os.path.join(args.out_dir, f"{name}_model.cpp")
            with open(out, "wb") as f:
                f.write(source)
            print(f"make_model.py: {out} written, {len(source)} bytes")


if __name__ == "__main__":
    main()
