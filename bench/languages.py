#!/usr/bin/env python3
"""How often the key is right in each built-in language, named and found.

    languages.py [--trials N] [--seed S] [--columns C,...] [--keys A-B]
                 [--languages NAME,...] [--corpus-dir DIR] -- COMMAND...

Takes passages of each language's prose from the Debian Reference's
translations (Debian packages debian-reference-en, -de, -fr, -es, -it, -pt:
/usr/share/debian-reference/*.LANG.html, the paragraphs of running text
without file names, commands or listings, a paragraph the same as in the
English original left out as untranslated, and so is one with English
sentences in it),
a source none of the built-in models is learnt from (scripts/make_model.py),
their letters' diacritics folded as the models' were (é to E, ß to SS, ...).
Enciphers each with a random Vigenère key of 3..20 letters, and reads every
ciphertext twice with

    COMMAND --letters --periods 30 --key --json --language NAME FILE...
    COMMAND --letters --periods 30 --key --json --language auto FILE...

Prints, per language and letters per column: with the language named, how
often the whole key is right; with auto, how often the whole key is right,
how often the language is named right, how often a wrong key length or key
is claimed and how often a wrong language is named.

Then the same for text in languages none of the models knows: Indonesian
from the Debian Reference's translation (debian-reference-id) and Dutch
from the Debian installation guide (installation-guide-amd64,
/usr/share/doc/installation-guide-amd64/nl, GPL-2; none of the models reads
its Dutch). Such a text is read with auto alone, and its language is named
right when no language is named.
"""
import argparse
import html
import json
import os
import random
import re
import subprocess
import sys
import tempfile

# No compiled copies of the modules borrowed left beside them.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from make_model import english_in, fold  # noqa: E402

CODES = {"english": "en", "german": "de", "french": "fr", "spanish": "es", "italian": "it", "portuguese": "pt"}
# Languages none of the models knows, and the manual each is read from:
# (its folder, the code its files end in, the English original's folder and code).
GUIDE = "/usr/share/doc/installation-guide-amd64"
UNKNOWN = {"indonesian": (None, "id", None, "en"), "dutch": (GUIDE + "/nl", "", GUIDE + "/en", "")}
PARAGRAPH = re.compile(r"<p>(.*?)</p>", re.S)
TAG = re.compile(r"<[^>]*>")
BATCH = 400


def paragraphs(folder, code):
    found = []
    for name in sorted(os.listdir(folder)):
        if name.endswith(f"{'.' + code if code else ''}.html"):
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                for p in PARAGRAPH.findall(f.read()):
                    text = " ".join(html.unescape(TAG.sub(" ", p)).split())
                    # Running text: no file names, commands or listings.
                    if len(re.findall(r"[A-Za-z]", text)) >= 40 and not re.search(r"[/_=<>$|{}\[\]]", text):
                        found.append(text)
    return found


def corpus(folder, language):
    if language in UNKNOWN:
        own_folder, code, english_folder, english_code = UNKNOWN[language]
        package = "debian-reference-" + code if own_folder is None else "installation-guide-amd64"
    else:
        own_folder, code, english_folder, english_code = None, CODES[language], None, "en"
        package = "debian-reference-" + code
    english = set(paragraphs(english_folder or folder, english_code))
    own = paragraphs(own_folder or folder, code) if os.path.isdir(own_folder or folder) else []
    if language != "english":
        own = [p for p in own if p not in english and not english_in(p)]
    if not own:
        sys.exit(f"languages.py: no {language} text in {own_folder or folder} (apt-get install {package})")
    return fold("\n".join(own)).encode("ascii", "ignore").decode("ascii")


def passage(text, letters, rng):
    """`letters` letters from a random word start, the text between them kept."""
    while True:
        start = rng.randrange(len(text))
        while start < len(text) and not (text[start].isalpha() and (start == 0 or not text[start - 1].isalpha())):
            start += 1
        count = 0
        for end in range(start, len(text)):
            if text[end].isalpha():
                count += 1
                if count == letters:
                    return text[start:end + 1]


def encipher(text, key):
    out = []
    i = 0
    for ch in text:
        if ch.isascii() and ch.isalpha():
            base = ord('A') if ch.isupper() else ord('a')
            out.append(chr(base + (ord(ch) - base + ord(key[i % len(key)]) - 65) % 26))
            i += 1
        else:
            out.append(ch)
    return "".join(out)


def shortest(key):
    return next(key[:p] for p in range(1, len(key) + 1) if len(key) % p == 0 and key == key[:p] * (len(key) // p))


def answers(command, language, files):
    out = []
    for b in range(0, len(files), BATCH):
        run = subprocess.run(command + ["--letters", "--periods", "30", "--key", "--json", "--language", language] +
                             files[b:b + BATCH], check=True, capture_output=True, text=True).stdout
        out += [json.loads(line)["key"] for line in run.splitlines() if line.strip()]
    if len(out) != len(files):
        sys.exit(f"languages.py: {len(files)} files, {len(out)} answers")
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--trials", type=int, default=300, help="ciphertexts per language and letters per column")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--columns", default="10", help="letters per column, C,C,...")
    ap.add_argument("--keys", default="3-20", help="key lengths, A-B")
    ap.add_argument("--languages", default=",".join(list(CODES) + list(UNKNOWN)))
    ap.add_argument("--corpus-dir", default="/usr/share/debian-reference")
    ap.add_argument("command", nargs=argparse.REMAINDER)
    args = ap.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        ap.error("the COMMAND to run is missing")
    low, high = map(int, args.keys.split("-"))
    rng = random.Random(args.seed)
    print("language    letters/column  named: key right   auto: key right  language right  wrong key  wrong language")
    with tempfile.TemporaryDirectory() as work:
        for language in args.languages.split(","):
            text = corpus(args.corpus_dir, language)
            for per_column in map(int, args.columns.split(",")):
                files, keys = [], []
                for t in range(args.trials):
                    key = "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ") for _ in range(rng.randint(low, high)))
                    name = os.path.join(work, f"{language}-{per_column}-{t}.txt")
                    with open(name, "w") as f:
                        f.write(encipher(passage(text, per_column * len(key), rng), key))
                    files.append(name)
                    keys.append(shortest(key))
                known = language in CODES
                named = answers(command, language, files) if known else []
                found = answers(command, "auto", files)
                right_named = sum(1 for a, k in zip(named, keys) if a and a["key"] == k)
                right_auto = sum(1 for a, k in zip(found, keys) if a and a["key"] == k)
                # A language none of the models knows is named right by no name.
                right_language = sum(1 for a in found if (a.get("language") if a else None) == (language if known else None))
                wrong_key = sum(1 for a, k in zip(found, keys) if a and a["key"] != k)
                wrong_language = sum(1 for a in found if a and a.get("language") not in (None, language))
                n = len(files)
                pct = lambda x: f"{100.0 * x / n:6.1f} %"  # noqa: E731
                print(f"{language:<11} {per_column:>14}  {pct(right_named) if known else '-':>17}  {pct(right_auto):>15}  "
                      f"{pct(right_language):>14}  {pct(wrong_key):>9}  {pct(wrong_language):>14}", flush=True)


if __name__ == "__main__":
    main()
