#!/usr/bin/env python3
"""Writes the built-in quadgram models, src/analysis/<language>_model.cpp.

    make_model.py [LANGUAGE]... [--out-dir DIR]

With no LANGUAGE, every one: english, english_naming, german, french,
spanish, italian, portuguese, other_languages, common_words: the
commonest words of the texts of the models --language auto tells the
languages by (english_naming, the five others, other_languages), each
with its share of the text's words (src/analysis/common_words.cpp), and
keyword_words: the words of the English model's text a keyed alphabet's
keyword is tried from (src/analysis/keyword_words.cpp). Each is learnt from freely licensed text of
Debian packages (apt-get install them first):

  english     fortunes, fortunes-min: the fortune cookie files in
              /usr/share/games/fortunes (quotations, literature, jokes, BSD
              licence); the offensive collections (the `off` directory), the
              pictures drawn in characters (ascii-art) and the sayings in
              other languages (translate-me) left out
  english_naming
              the same fortunes and the English originals of the HTML
              manuals: installation-guide-amd64 (GPL-2), debian-faq (the
              FAQ's own free licence), maint-guide (GPL-2+),
              developers-reference (GPL-2); the model --language auto tells
              English by, the other models knowing technical prose too
  german      fortunes-de: /usr/share/games/fortunes/de (GPL-2+), without
              the pictures (asciiart); manpages-de (GPL-3+);
              installation-guide-amd64 (GPL-2), its German; debian-faq-de
              (the FAQ's own free licence); maint-guide-de (GPL-2+);
              developers-reference-de (GPL-2)
  french      manpages-fr (GPL-3+); installation-guide-amd64, its French;
              debian-faq-fr; maint-guide-fr; developers-reference-fr
  spanish     fortunes-es: /usr/share/games/fortunes/es (GPL-2+);
              manpages-es (GPL-3+); installation-guide-amd64, its Spanish;
              maint-guide-es (GPL-2+)
  italian     fortunes-it: /usr/share/games/fortunes/it (public domain);
              manpages-it (GPL-3+); installation-guide-amd64, its Italian;
              debian-faq-it; maint-guide-it; developers-reference-it
  portuguese  fortunes-br: /usr/share/games/fortunes/brasil (GPL);
              manpages-pt-br (GPL-3+); installation-guide-amd64, its
              Portuguese; debian-faq-pt
  other_languages
              no language of the tool's own: the languages of Latin letters
              none of the six is, pooled in one text (Dutch, Swedish, Danish,
              Norwegian Bokmal, Romanian, Polish, Czech, Finnish, Hungarian,
              Turkish), from the gettext catalogs alone; the model --language
              auto weighs a text in a language it has no model of by, beside
              a flat chance a letter. No letter shares go with it.

and every language but English the translated messages of the programs of
the packages in CATALOGS below (their gettext catalogs,
/usr/share/locale/CODE/LC_MESSAGES/*.mo, Portuguese both pt and pt_BR):
the technical prose of a system's own words, which the manuals and fortunes
alone know too little of for a short passage of it to read as its language.

The catalogs are read as their translated messages, one a line, the
placeholders (%s, {name}), tags and words with /, _, = or $ (file names,
options) left out, and a message the same as the English original.
The manual pages are read as their running text (roff markup, words set in
bold or italics and examples left out), the manuals in HTML as their
paragraphs (commands and file names left out, and a paragraph the same as
in the English original: installation-guide-amd64, debian-faq, maint-guide
and developers-reference are read for that). A line or paragraph of a
language other than English with English sentences in it is left out.
English is learnt from the fortunes alone: a model with the manuals'
technical English beside them reads the Kryptos passage and other keyed
ciphertexts of the tests worse.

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
(debian-reference-en, -de, -fr, -es, -it, -pt, -id) and the installation
guide's Dutch, which no model is learnt from.

Builds scripts/write_model.cpp with the repository's own model code and runs
it on each text: the numbers come from the same smoothing the tool applies to
a --language sample.
"""
import argparse
import gettext
import gzip
import html
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FORTUNES = "/usr/share/games/fortunes"
GUIDE = "/usr/share/doc/installation-guide-amd64"
FAQ = "/usr/share/doc/debian/FAQ"
DEVREF = "/usr/share/developers-reference"

# The packages whose gettext catalogs every language but English learns
# from: the GNU and Debian tools a system administrator reads every day.
CATALOGS = ["adduser", "apt", "bash", "coreutils", "diffutils", "dpkg", "findutils", "gettext", "gettext-base",
            "gnupg-l10n", "grep", "libapt-pkg6.0", "libc-l10n", "libglib2.0-data", "libgtk-3-common", "make",
            "man-db", "sed", "tar", "wget"]


# The languages other_languages pools, each with the packages of CATALOGS
# that have no catalog in it.
OTHER_LANGUAGES = {"nl": {"gnupg-l10n"}, "sv": set(), "da": set(), "nb": {"make"}, "ro": {"adduser", "libc-l10n", "make"},
                   "pl": set(), "cs": set(), "fi": {"adduser", "dpkg"}, "hu": {"gettext", "make"}, "tr": {"adduser"}}


def catalogs(code, lacking=()):
    """The sources of the catalogs in a language's code (those packages lacking it left out)."""
    return [(package, f"/usr/share/locale/{code}/LC_MESSAGES", "mo", set()) for package in CATALOGS
            if package not in lacking]


# A source: (package, the folder its files must stand in (or under, for the
# manual pages), how it is read: "fortunes" as it stands, "man" roff reduced
# to its running text, "html" the paragraphs of a manual in HTML; files left
# out; "mo" the translated messages of a gettext catalog).
#
# name: (sources, whether it is a language other than English: its text
# folded, its untranslated paragraphs and English lines left out, its letter
# shares written)
LANGUAGES = {
    "english": ([("fortunes", FORTUNES, "fortunes", {"ascii-art", "translate-me"}),
                 ("fortunes-min", FORTUNES, "fortunes", set())], False),
    # English again, with the English originals of the HTML manuals beside
    # the fortunes: the model auto tells English from the other languages by
    # (src/analysis/key/verdict.cpp), as they too know technical prose. The
    # English of the key search stays the fortunes' alone.
    "english_naming": ([("fortunes", FORTUNES, "fortunes", {"ascii-art", "translate-me"}),
                        ("fortunes-min", FORTUNES, "fortunes", set()),
                        ("installation-guide-amd64", GUIDE + "/en", "html", set()),
                        ("debian-faq", FAQ, "html", set()),
                        ("maint-guide", "/usr/share/doc/maint-guide/html", "html", set()),
                        ("developers-reference", DEVREF, "html", set())], False),
    "german": ([("fortunes-de", FORTUNES + "/de", "fortunes", {"asciiart"}),
                ("manpages-de", "/usr/share/man/de", "man", set()),
                ("installation-guide-amd64", GUIDE + "/de", "html", set()),
                ("debian-faq-de", FAQ + "/de", "html", set()),
                ("maint-guide-de", "/usr/share/doc/maint-guide-de/html", "html", set()),
                ("developers-reference-de", DEVREF + "/de", "html", set())] + catalogs("de"), True),
    "french": ([("manpages-fr", "/usr/share/man/fr", "man", set()),
                ("installation-guide-amd64", GUIDE + "/fr", "html", set()),
                ("debian-faq-fr", FAQ + "/fr", "html", set()),
                ("maint-guide-fr", "/usr/share/doc/maint-guide-fr/html", "html", set()),
                ("developers-reference-fr", DEVREF + "/fr", "html", set())] + catalogs("fr"), True),
    "spanish": ([("fortunes-es", FORTUNES + "/es", "fortunes", set()),
                 ("manpages-es", "/usr/share/man/es", "man", set()),
                 ("installation-guide-amd64", GUIDE + "/es", "html", set()),
                 ("maint-guide-es", "/usr/share/doc/maint-guide-es/html", "html", set())] + catalogs("es"), True),
    "italian": ([("fortunes-it", FORTUNES + "/it", "fortunes", set()),
                 ("manpages-it", "/usr/share/man/it", "man", set()),
                 ("installation-guide-amd64", GUIDE + "/it", "html", set()),
                 ("debian-faq-it", FAQ + "/it", "html", set()),
                 ("maint-guide-it", "/usr/share/doc/maint-guide-it/html", "html", set()),
                 ("developers-reference-it", DEVREF + "/it", "html", set())] + catalogs("it"), True),
    "portuguese": ([("fortunes-br", FORTUNES, "fortunes", set()),
                    ("manpages-pt-br", "/usr/share/man/pt_BR", "man", set()),
                    ("installation-guide-amd64", GUIDE + "/pt", "html", set()),
                    ("debian-faq-pt", FAQ + "/pt", "html", set())] + catalogs("pt") + catalogs("pt_BR", {"gnupg-l10n"}), True),
    # None of the six: what a text in a language the tool has no model of is
    # read by (src/analysis/key/verdict.cpp). Neither the installation
    # guide's Dutch nor the Debian Reference's Indonesian, which
    # bench/languages.py reads as languages none of the models knows, nor
    # Indonesian at all.
    "other_languages": ([source for code, lacking in OTHER_LANGUAGES.items() for source in catalogs(code, lacking)], True),
}

# The models with no language's letter shares beside them.
WITHOUT_SHARES = {"other_languages"}

# The English originals of the HTML manuals: a paragraph of a translation
# that stands there as it is was left untranslated.
ENGLISH_HTML = [("installation-guide-amd64", GUIDE + "/en"), ("debian-faq", FAQ),
                ("maint-guide", "/usr/share/doc/maint-guide/html"), ("developers-reference", DEVREF)]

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


# The licence of each source, as the model's header names it.
LICENCES = {"fortunes": "BSD", "fortunes-min": "BSD", "fortunes-de": "GPL-2+", "fortunes-es": "GPL-2+",
            "fortunes-it": "public domain", "fortunes-br": "GPL", "manpages-de": "GPL-3+", "manpages-fr": "GPL-3+",
            "manpages-es": "GPL-3+", "manpages-it": "GPL-3+", "manpages-pt-br": "GPL-3+",
            "installation-guide-amd64": "GPL-2", "debian-faq-de": "the FAQ's own free licence", "debian-faq-fr": "the FAQ's own free licence",
            "debian-faq-it": "the FAQ's own free licence", "debian-faq-pt": "the FAQ's own free licence",
            "debian-faq": "the FAQ's own free licence", "maint-guide": "GPL-2+", "developers-reference": "GPL-2",
            "maint-guide-de": "GPL-2+", "maint-guide-fr": "GPL-2+", "maint-guide-es": "GPL-2+", "maint-guide-it": "GPL-2+",
            "developers-reference-de": "GPL-2", "developers-reference-fr": "GPL-2", "developers-reference-it": "GPL-2",
            "adduser": "GPL-2+", "apt": "GPL-2+", "bash": "GPL-3+", "coreutils": "GPL-3+", "diffutils": "GPL-3+",
            "dpkg": "GPL-2+", "findutils": "GPL-3+", "gettext": "GPL-3+", "gettext-base": "GPL-3+", "gnupg-l10n": "GPL-3+",
            "grep": "GPL-3+", "libapt-pkg6.0": "GPL-2+", "libc-l10n": "LGPL-2.1+", "libglib2.0-data": "LGPL-2.1+",
            "libgtk-3-common": "LGPL-2+", "make": "GPL-3+", "man-db": "GPL-2+", "sed": "GPL-3+", "tar": "GPL-3+",
            "wget": "GPL-3+"}

PARAGRAPH = re.compile(r"<p>(.*?)</p>", re.S)
# Commands, file names and listings inside a paragraph, mostly not the language's.
CODE = re.compile(r"<(code|tt|kbd|samp|pre)\b[^>]*>.*?</\1>", re.S)
TAG = re.compile(r"<[^>]*>")


# English's commonest words that are none of the other languages' words.
ENGLISH_WORDS = set("the and of to is that with this are you it by which from can should has have be not when".split())


def english_in(text):
    """Whether a line or paragraph of another language holds English sentences."""
    words = re.findall(r"[a-z]+", text.lower())
    english = sum(1 for w in words if w in ENGLISH_WORDS)
    return english >= 2 and english >= 0.04 * len(words)


def html_paragraphs(source):
    """The paragraphs of an HTML manual, their code left out."""
    return [" ".join(html.unescape(TAG.sub(" ", CODE.sub(" ", p))).split()) for p in PARAGRAPH.findall(source)]


# In a catalog's message: placeholders, tags and words of file names or options.
PLACEHOLDER = re.compile(r"%[-+ #0-9.*'$]*[a-zA-Z]|\{[^}]*\}|<[^>]*>|\S*[/_=$|\\]\S*")


def catalog_messages(path):
    """The translated messages of a gettext catalog, one a line, those left as the original left out."""
    with open(path, "rb") as f:
        messages = gettext.GNUTranslations(f)._catalog
    lines = []
    for original, translated in sorted(messages.items(), key=lambda item: str(item[0])):
        original = original[0] if isinstance(original, tuple) else original
        if original and translated and translated != original:
            lines.append(" ".join(PLACEHOLDER.sub(" ", translated).split()))
    return "\n".join(lines)


def read_text(path):
    with open(path, "rb") as f:
        data = f.read()
    if path.endswith(".gz"):
        data = gzip.decompress(data)
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("latin-1")


def package_files(package, folder, kind, left_out):
    listed = subprocess.run(["dpkg", "-L", package], capture_output=True, text=True)
    if listed.returncode != 0:
        sys.exit(f"make_model.py: package {package} is not installed (apt-get install {package})")
    names = []
    for path in listed.stdout.splitlines():
        where = path.startswith(folder + "/") if kind == "man" else os.path.dirname(path) == folder
        if where and os.path.isfile(path) and not os.path.islink(path) and not path.endswith(".dat") \
                and os.path.basename(path) not in left_out and (kind != "html" or path.endswith(".html")) \
                and (kind != "mo" or path.endswith(".mo")):
            names.append(path)
    return sorted(set(names))


def english_paragraphs():
    found = set()
    for package, folder in ENGLISH_HTML:
        for path in package_files(package, folder, "html", set()):
            found.update(html_paragraphs(read_text(path)))
    return found


def corpus(name):
    sources, folded = LANGUAGES[name]
    # English's own manuals are the originals; another language's paragraph
    # found there was left untranslated.
    untranslated = english_paragraphs() if folded and any(kind == "html" for _, _, kind, _ in sources) else set()
    # Every file of the language in the order of its path, whichever source.
    files = []
    for package, folder, kind, left_out in sources:
        names = package_files(package, folder, kind, left_out)
        if not names:
            sys.exit(f"make_model.py: no files for {name} in {folder}")
        files += [(path, kind) for path in names]
    parts = []
    for path, kind in sorted(files):
        if not folded and kind == "fortunes":
            with open(path, "rb") as f:
                parts.append(f.read())
            continue
        text = catalog_messages(path) if kind == "mo" else read_text(path)
        if not folded:
            # An English manual: its paragraphs as they stand.
            parts.append(fold("\n".join(html_paragraphs(text))).encode("ascii", "ignore"))
            continue
        if kind == "man":
            text = roff_prose(text)
        elif kind == "html":
            text = "\n".join(p for p in html_paragraphs(text) if p not in untranslated)
        # Lines (paragraphs of a manual) left in English.
        parts.append(fold("\n".join(line for line in text.splitlines() if not english_in(line))).encode("ascii", "ignore"))
    packages = ", ".join(f"{package} ({LICENCES[package]})" for package in dict.fromkeys(p for p, _, _, _ in sources))
    return b"\n".join(parts), f"the {len(files)} files of the Debian packages {packages}"


# The models whose texts' commonest words auto reads beside them, in the
# order of the built-in languages, and how many words of each.
WORD_MODELS = ["english_naming", "german", "french", "spanish", "italian", "portuguese", "other_languages"]
COMMON_WORDS = 300


def common_words_source(texts):
    """The C++ source of the commonest words of each text (name: (text, shown))."""
    lines = ["// Generated by scripts/make_model.py: do not edit.",
             f"// The {COMMON_WORDS} commonest words of the texts the models auto names a language by are",
             "// learnt from, each with its share of the text's words (its letters' runs):"]
    for name in WORD_MODELS:
        lines.append(f"// {name}: {texts[name][1]}.")
    lines += ['#include "analysis/common_words.hpp"', "", "namespace coincidence {", "", "namespace {", ""]
    for name in WORD_MODELS:
        words = re.findall(rb"[A-Za-z]+", texts[name][0])
        counts = {}
        for w in words:
            w = w.upper().decode("ascii")
            counts[w] = counts.get(w, 0) + 1
        # The commonest first, ties in the order of the alphabet.
        top = sorted(counts.items(), key=lambda item: (-item[1], item[0]))[:COMMON_WORDS]
        lines.append(f"const common_word {name}_words[] = {{")
        lines += [f'    {{"{w}", {c / len(words):.6g}}},' for w, c in top]
        lines += ["};", ""]
    lines += ["}  // namespace", "", "const std::vector<common_word_list>& common_word_lists() {",
              "    static const std::vector<common_word_list> lists{"]
    lines += [f'        {{"{name}", {name}_words, sizeof {name}_words / sizeof {name}_words[0]}},' for name in WORD_MODELS]
    lines += ["    };", "    return lists;", "}", "", "}  // namespace coincidence", ""]
    return "\n".join(lines).encode("ascii")


# The words a keyed alphabet's keyword is tried from: those of the English
# model's text of these lengths seen at least this often, the commonest
# first, at most this many.
KEYWORD_LETTERS = (5, 12)
KEYWORD_LEAST_SEEN = 2
KEYWORD_WORDS = 30000


def keyword_words_source(text, shown):
    """The C++ source of the words keyed alphabets' keywords are tried from."""
    counts = {}
    for w in re.findall(rb"[A-Za-z]+", text):
        if KEYWORD_LETTERS[0] <= len(w) <= KEYWORD_LETTERS[1]:
            w = w.upper().decode("ascii")
            counts[w] = counts.get(w, 0) + 1
    top = [w for w, c in sorted(counts.items(), key=lambda item: (-item[1], item[0])) if c >= KEYWORD_LEAST_SEEN]
    top = top[:KEYWORD_WORDS]
    lines = ["// Generated by scripts/make_model.py: do not edit.",
             f"// The {len(top)} words of {KEYWORD_LETTERS[0]} to {KEYWORD_LETTERS[1]} letters seen at least "
             f"{KEYWORD_LEAST_SEEN} times in the English model's text,",
             f"// the commonest first: {shown}.",
             '#include "analysis/keyword_words.hpp"', "", "namespace coincidence {", "", "namespace {", "",
             "const char* const words[] = {"]
    for at in range(0, len(top), 8):
        lines.append("    " + " ".join(f'"{w}",' for w in top[at:at + 8]))
    lines += ["};", "", "}  // namespace", "", "word_list keyword_words() {",
              "    return {words, sizeof words / sizeof words[0]};", "}", "", "}  // namespace coincidence", ""]
    return "\n".join(lines).encode("ascii")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("languages", nargs="*", choices=[[]] + list(LANGUAGES) + ["common_words", "keyword_words"],
                    metavar="LANGUAGE")
    ap.add_argument("--out-dir", default=os.path.join(ROOT, "src", "analysis"))
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as work:
        tool = os.path.join(work, "write_model")
        subprocess.run(["g++", "-std=c++17", "-O2", "-I", os.path.join(ROOT, "src"),
                        os.path.join(ROOT, "scripts", "write_model.cpp"),
                        os.path.join(ROOT, "src", "analysis", "ngram_model.cpp"), "-o", tool],
                       check=True)
        texts = {}
        for name in args.languages or list(LANGUAGES) + ["common_words", "keyword_words"]:
            if name == "keyword_words":
                texts["english"] = texts.get("english") or corpus("english")
                source = keyword_words_source(*texts["english"])
                out = os.path.join(args.out_dir, "keyword_words.cpp")
                with open(out, "wb") as f:
                    f.write(source)
                print(f"make_model.py: {out} written, {len(source)} bytes")
                continue
            if name == "common_words":
                for words_of in WORD_MODELS:
                    texts[words_of] = texts.get(words_of) or corpus(words_of)
                source = common_words_source(texts)
                out = os.path.join(args.out_dir, "common_words.cpp")
                with open(out, "wb") as f:
                    f.write(source)
                print(f"make_model.py: {out} written, {len(source)} bytes")
                continue
            text, shown = texts[name] = corpus(name)
            source = subprocess.run([tool, name, shown, "shares" if LANGUAGES[name][1] and name not in WITHOUT_SHARES else "-"],
                                    input=text, check=True, capture_output=True).stdout
            out = os.path.join(args.out_dir, f"{name}_model.cpp")
            with open(out, "wb") as f:
                f.write(source)
            print(f"make_model.py: {out} written, {len(source)} bytes")


if __name__ == "__main__":
    main()
