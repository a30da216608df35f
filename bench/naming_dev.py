#!/usr/bin/env python3
"""How auto names the language of held-out plaintexts, read as it weighs them.

    naming_dev.py [--trials N] [--seed S] [--flat F] [--charge C]
                  [--absent E] [--no-other] [--no-words]

The development set the constants of auto's naming were set on (the flat
chance a letter and the pooled model's charge, src/analysis/key/verdict.cpp;
the share of a word a list lacks, src/analysis/word_odds.cpp), apart from
bench/languages.py's passages and from every model's text: the Debian Edu
manual (debian-edu-doc-en, -de, -fr, -es, -it, -pt-br, -pt-pt, and -nl,
-da, -nb-no for languages none of the six is: the paragraphs of running
text of its bookworm manual, taken as bench/languages.py takes the Debian
Reference's), and the gettext catalogs of programs none of the models
learns from (those of scripts/make_model.py's CATALOGS left out) in ten
languages none of the models knows.

Draws N passages a language of 30..200 letters (10 letters a column of a
key of 3..20 letters, as bench/languages.py draws them), reads each true
plaintext in the built-in models (their tables read from
src/analysis/*_model.cpp, the pooled model made from them as the tool
makes it), the other languages' model and the common words, and names the
language as auto would with the plaintext found: the likeliest of the six
when its probability among them and a language none of them knows reaches
0.9. Prints, per language, how often it is named right (the six) or named
none (the others), and how often a wrong language is named. The key search
is not run: its misses are bench/languages.py's to show.
"""
import argparse
import glob
import html
import math
import os
import random
import re
import subprocess
import sys

# No compiled copies of the modules borrowed left beside them.
sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "scripts"))
sys.path.insert(0, HERE)
from make_model import CATALOGS, WORD_MODELS, catalog_messages, english_in, fold  # noqa: E402
from languages import passage  # noqa: E402

MODELS = os.path.join(HERE, "..", "src", "analysis")
SIX = ["english", "german", "french", "spanish", "italian", "portuguese"]
MANUAL = "/usr/share/doc/debian-edu-doc-{}/debian-edu-bookworm-manual.html"
MANUAL_CODES = {"english": ["en"], "german": ["de"], "french": ["fr"], "spanish": ["es"], "italian": ["it"],
                "portuguese": ["pt-br", "pt-pt"], "dutch": ["nl"], "danish": ["da"], "norwegian": ["nb-no"]}
UNKNOWN_CATALOGS = ["id", "et", "sk", "sl", "hr", "eu", "ca", "gl", "lt", "lv"]
SCALE = 12.0  # ngram_model::cost_scale
PARAGRAPH = re.compile(r"<p>(.*?)</p>", re.S)
TAG = re.compile(r"<[^>]*>")


def manual(code):
    """The manual's paragraphs of running text, as bench/languages.py reads a manual's."""
    name = MANUAL.format(code)
    if not os.path.isfile(name):
        sys.exit(f"naming_dev.py: no {name} (apt-get install debian-edu-doc-{code})")
    with open(name, encoding="utf-8", errors="replace") as f:
        found = [" ".join(html.unescape(TAG.sub(" ", p)).split()) for p in PARAGRAPH.findall(f.read())]
    return [p for p in found if len(re.findall(r"[A-Za-z]", p)) >= 40 and not re.search(r"[/_=<>$|{}\[\]]", p)]


def learnt_catalogs():
    """The catalogs of the packages the models learn from."""
    listed = subprocess.run(["dpkg", "-L"] + CATALOGS, capture_output=True, text=True).stdout
    return {path for path in listed.splitlines() if path.endswith(".mo")}


def corpora():
    found = {}
    original = set(manual("en"))
    for language, codes in MANUAL_CODES.items():
        own = [p for code in codes for p in manual(code)]
        found[language] = own if language == "english" else [p for p in own if p not in original and not english_in(p)]
    learnt = learnt_catalogs()
    for code in UNKNOWN_CATALOGS:
        lines = []
        for path in sorted(glob.glob(f"/usr/share/locale/{code}/LC_MESSAGES/*.mo")):
            if path in learnt:
                continue
            try:
                messages = catalog_messages(path)
            except UnicodeDecodeError:
                continue  # a catalog not in UTF-8: left out
            lines += [line for line in messages.splitlines() if not english_in(line)]
        found["catalogs " + code] = lines
    return {k: fold("\n".join(v)).encode("ascii", "ignore").decode("ascii") for k, v in found.items() if v}


def costs(name):
    """A model's letter and quadgram costs, read from its source."""
    with open(os.path.join(MODELS, f"{name}_model.cpp")) as f:
        source = f.read()
    letters = [int(c) for c in re.search(r"letter_costs\[[^\]]*\] = \{([^}]*)\}", source).group(1).split(",")]
    table = re.search(r"quadgram_costs\[[^\]]*\] = \{(.*?)\};", source, re.S).group(1)
    return letters, [int(c) for c in table.replace("\n", "").split(",") if c.strip()]


def pooled(models):
    """The cost of the mean of the models' chances (languages.cpp's pooled_model)."""
    chance = [math.exp(-c / SCALE) for c in range(256)]

    def mean(each):
        return min(255, max(0, round(-SCALE * math.log(sum(chance[c] for c in each) / len(each)))))
    return ([mean(each) for each in zip(*(m[0] for m in models))],
            [mean(each) for each in zip(*(m[1] for m in models))])


def reading(model, letters):
    """The natural log of the model's chance of the letters (verdict.cpp's weigh_reading)."""
    letter_costs, table = model
    cost = sum(letter_costs[c] for c in letters[:3])
    for i in range(3, len(letters)):
        cost += table[((letters[i - 3] * 26 + letters[i - 2]) * 26 + letters[i - 1]) * 26 + letters[i]]
    return -cost / SCALE


def common_words():
    """Each word's shares in the lists of common_words.cpp, in WORD_MODELS' order."""
    with open(os.path.join(MODELS, "common_words.cpp")) as f:
        source = f.read()
    shares = {}
    for index, name in enumerate(WORD_MODELS):
        block = re.search(rf"{name}_words\[\] = \{{(.*?)\n\}};", source, re.S).group(1)
        for word, share in re.findall(r'\{"([A-Z]+)", ([0-9.e-]+)\}', block):
            shares.setdefault(word, [0.0] * len(WORD_MODELS))[index] = float(share)
    return shares


def word_odds(text, shares, absent):
    """word_odds.cpp's log_word_odds: the last word left out."""
    odds = [0.0] * len(WORD_MODELS)
    for word in [w.upper() for w in re.findall(r"[A-Za-z]+", text)][:-1]:
        if word in shares:
            mean = sum(shares[word]) / len(WORD_MODELS)
            for i, share in enumerate(shares[word]):
                odds[i] += math.log((share + absent) / (mean + absent))
    return odds


def log_sum_exp(xs):
    top = max(xs)
    return top + math.log(sum(math.exp(x - top) for x in xs))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--trials", type=int, default=400, help="passages per language")
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--flat", type=float, default=-2.8, help="the flat chance a letter (natural log)")
    ap.add_argument("--charge", type=float, default=0.3, help="the pooled model's charge a letter")
    ap.add_argument("--absent", type=float, default=1e-4, help="the share of a word a list lacks")
    ap.add_argument("--no-other", action="store_true", help="without the other languages' model")
    ap.add_argument("--no-words", action="store_true", help="without the words")
    args = ap.parse_args()
    naming = [costs("english_naming" if name == "english" else name) for name in SIX]
    pool = pooled(naming)
    other = costs("other_languages")
    shares = common_words()
    rng = random.Random(args.seed)
    print("language          named right (none, for the others)  wrong language named")
    for language, text in corpora().items():
        right = wrong = 0
        for _ in range(args.trials):
            plain = passage(text, 10 * rng.randint(3, 20), rng)
            letters = [ord(c) - 65 for c in plain.upper() if "A" <= c <= "Z"]
            n = len(letters)
            odds = [0.0] * len(WORD_MODELS) if args.no_words else word_odds(plain, shares, args.absent)
            evidence = [reading(m, letters) + odds[i] for i, m in enumerate(naming)]
            unknown = [reading(pool, letters) - args.charge * n, args.flat * n]
            if not args.no_other:
                unknown.append(reading(other, letters) + odds[len(SIX)])
            best = max(range(len(SIX)), key=lambda i: evidence[i])
            named = SIX[best] if math.exp(evidence[best] - log_sum_exp(evidence + unknown)) >= 0.9 else None
            right += named == (language if language in SIX else None)
            wrong += named not in (None, language)
        print(f"{language:<17} {100.0 * right / args.trials:24.1f} %  {100.0 * wrong / args.trials:20.1f} %", flush=True)


if __name__ == "__main__":
    main()
