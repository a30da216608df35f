#!/usr/bin/env python3
"""How often the key length verdict is right, by letters per column.

    verdict.py [--trials N] [--seed S] [--cipher NAME] [--corpus FILE...] -- COMMAND...

Takes passages of real English text (by default the license texts under
/usr/share/common-licenses: long, plain English prose), enciphers each with a
random key of length 3..20 (letters only, case and punctuation kept), and
reads every ciphertext with

    COMMAND --letters --periods 30 --key --json [--cipher NAME] FILE...

which prints one JSON object per line per FILE, with "key": null or
{"period": P, "sigma": S, "cipher": C, "key": K, "preview": ...}. COMMAND is
the tool (e.g. build/coincidence). Prints, per number of
letters per column, how often the period is right, how often the whole key
is right, how often no period is claimed and how often a wrong period is.
"""
import argparse
import glob
import json
import os
import random
import re
import subprocess
import sys
import tempfile

LETTERS_PER_COLUMN = (10, 15, 20, 25, 35, 50)
KEY_LENGTHS = range(3, 21)
BATCH = 400  # files per call


def encipher(text, key, cipher):
    out = []
    i = 0
    for ch in text:
        if ch.isascii() and ch.isalpha():
            base = ord('A') if ch.isupper() else ord('a')
            p = ord(ch) - base
            k = ord(key[i % len(key)]) - ord('A')
            c = {"vigenere": p + k, "beaufort": k - p, "variant": p - k}[cipher] % 26
            out.append(chr(base + c))
            i += 1
        else:
            out.append(ch)
    return "".join(out)


def shortest_period(key):
    """The key length as the text shows it: a key that repeats itself (ABAB)
    enciphers as its shortest repeating part (AB)."""
    return next(p for p in range(1, len(key) + 1)
                if len(key) % p == 0 and key == key[:p] * (len(key) // p))


def passage(corpus, letters, rng):
    """A stretch of one corpus text holding `letters` ASCII letters, from a
    random word start."""
    while True:
        text = rng.choice(corpus)
        starts = [m.start() for m in re.finditer(r"(?<![A-Za-z])[A-Za-z]", text)]
        start = rng.choice(starts)
        count = 0
        for end in range(start, len(text)):
            if text[end].isascii() and text[end].isalpha():
                count += 1
                if count == letters:
                    return text[start:end + 1]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--trials", type=int, default=540, help="ciphertexts per letters-per-column")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--cipher", default="vigenere", choices=("vigenere", "beaufort", "variant"))
    ap.add_argument("--corpus", nargs="*", default=None)
    ap.add_argument("--show-wrong", action="store_true", help="list the keys of the wrong claims")
    ap.add_argument("command", nargs=argparse.REMAINDER)
    args = ap.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        ap.error("give the command to run after --")
    names = args.corpus or sorted({os.path.realpath(p) for p in glob.glob("/usr/share/common-licenses/*")})
    corpus = []
    for name in names:
        with open(name, encoding="utf-8", errors="replace") as f:
            text = f.read()
        if sum(c.isascii() and c.isalpha() for c in text) > 5000:
            corpus.append(text)
    rng = random.Random(args.seed)

    print(f"{len(corpus)} texts, {args.trials} ciphertexts per row, keys of length "
          f"{KEY_LENGTHS.start}..{KEY_LENGTHS.stop - 1}, {args.cipher}")
    print("letters/column  period right  key right  no period  wrong period")
    with tempfile.TemporaryDirectory() as work:
        for per_column in LETTERS_PER_COLUMN:
            cases = {}
            for t in range(args.trials):
                length = KEY_LENGTHS[t % len(KEY_LENGTHS)]
                key = "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ") for _ in range(length))
                plain = passage(corpus, length * per_column, rng)
                name = os.path.join(work, f"{per_column}-{t}.txt")
                with open(name, "w", encoding="utf-8") as f:
                    f.write(encipher(plain, key, args.cipher))
                cases[name] = key
            right = key_right = none = wrong = 0
            files = list(cases)
            for i in range(0, len(files), BATCH):
                batch = files[i:i + BATCH]
                out = subprocess.run(command + ["--letters", "--periods", "30", "--key", "--json",
                                                "--cipher", args.cipher] + batch,
                                     check=True, capture_output=True, text=True).stdout
                results = [json.loads(line) for line in out.splitlines() if line.strip()]
                if len(results) != len(batch):
                    sys.exit(f"verdict.py: {len(batch)} files, {len(results)} answers")
                for name, result in zip(batch, results):
                    key = cases[name]
                    key = key[:shortest_period(key)]
                    found = result["key"]
                    if found is None:
                        none += 1
                    elif found["period"] == len(key):
                        right += 1
                        key_right += found["key"] == key
                    else:
                        wrong += 1
                        if args.show_wrong:
                            print(f"  wrong: key {key}, claimed {found['period']} {found['key']}"
                                  f" ({found['sigma']} sigma)")
            n = len(files)
            print(f"{per_column:14d}  {100 * right / n:11.1f}%  {100 * key_right / n:8.1f}%"
                  f"  {100 * none / n:8.1f}%  {100 * wrong / n:11.1f}%")


if __name__ == "__main__":
    main()
