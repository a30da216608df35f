#!/usr/bin/env python3
"""How often the key length verdict is right, by letters per column.

    verdict.py [--trials N] [--seed S] [--cipher NAME] [--keys A-B] [--periods N]
               [--columns C,C,...] [--crib N] [--random] [--scan]
               [--corpus FILE...] -- COMMAND...

Takes passages of real English text (by default the license texts under
/usr/share/common-licenses: long, plain English prose, none of it in the
fortunes the built-in model is learnt from), enciphers each with a random key
of length 3..20 (--keys; letters only, case and punctuation kept), and reads
every ciphertext with

    COMMAND --letters --periods 30 --key --json [--cipher NAME] [--crib WORD] FILE...

With --crib N, each text comes with N of its plain letters from a random
place as the crib. With --random, the texts are uniform random letters of the
same lengths, and what counts is how often no period is claimed. With --scan
(a COMMAND that prints "best" and "probability" for every text, such as
bench/key_driver), the share of right and wrong claims for a range of
probability thresholds, to choose one on a development corpus (--corpus).

which prints one JSON object per line per FILE, with "key": null or
{"period": P, "sigma": S, "cipher": C, "key": K, "preview": ...}. COMMAND is
the tool (e.g. build/coincidence). Prints, per number of
letters per column, how often the period is right, how often the whole key
is right, how often no period is claimed and how often a wrong period is,
and the tool's processor time a text (with --cipher mix, per cipher).
"""
import argparse
import concurrent.futures
import glob
import json
import os
import random
import re
import resource
import subprocess
import sys
import tempfile

LETTERS_PER_COLUMN = (8, 10, 15, 20, 25, 35, 50)
BATCH = 400  # files per call
THRESHOLDS = (0.5, 0.7, 0.8, 0.9, 0.95, 0.98, 0.99, 0.995, 0.999)


CIPHERS = ("vigenere", "beaufort", "variant", "gronsfeld", "porta", "autokey",
           "quagmire1", "quagmire2", "quagmire3", "quagmire4", "substitution")
KEYED = ("quagmire1", "quagmire2", "quagmire3", "quagmire4", "substitution")
ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def keyword_alphabet(word):
    return "".join(dict.fromkeys(word.upper() + ALPHABET))


def keyed_alphabets(cipher, words):
    """The plain and cipher alphabets of a keyed cipher from two keywords."""
    first, second = words
    plain = keyword_alphabet(first) if cipher in ("quagmire1", "quagmire3", "quagmire4") else ALPHABET
    cipher_order = {"quagmire1": ALPHABET, "quagmire2": keyword_alphabet(first),
                    "quagmire3": plain, "quagmire4": keyword_alphabet(second),
                    "substitution": keyword_alphabet(first)}[cipher]
    return plain, cipher_order


def encipher_keyed(text, key, cipher, words):
    """The letter at place t of the plain alphabet goes to the cipher
    alphabet's letter t on from the indicator's; letters only take key
    positions, case kept."""
    plain, cipher_order = keyed_alphabets(cipher, words)
    if cipher == "substitution":
        key = cipher_order[0]
    out = []
    i = 0
    for ch in text:
        if ch.isascii() and ch.isalpha():
            upper = ch.upper()
            c = cipher_order[(cipher_order.index(key[i % len(key)]) + plain.index(upper)) % 26]
            out.append(c if ch.isupper() else c.lower())
            i += 1
        else:
            out.append(ch)
    return "".join(out)


def key_value(cipher, k):
    return int(k) if cipher == "gronsfeld" else ord(k) - ord('A')


def encipher(text, key, cipher):
    out = []
    i = 0
    stream = [key_value(cipher, k) for k in key]
    for ch in text:
        if ch.isascii() and ch.isalpha():
            base = ord('A') if ch.isupper() else ord('a')
            p = ord(ch) - base
            if cipher == "porta":
                k = stream[i % len(stream)] // 2
                c = 13 + (p + k) % 13 if p < 13 else (p - 13 - k) % 13
            elif cipher == "autokey":
                c = (p + stream[i]) % 26
                stream.append(p)
            else:
                k = stream[i % len(stream)]
                c = {"vigenere": p + k, "beaufort": k - p, "variant": p - k,
                     "gronsfeld": p + k}[cipher] % 26
            out.append(chr(base + c))
            i += 1
        else:
            out.append(ch)
    return "".join(out)


def same_key(cipher, found, key):
    """Porta's key letters stand for their pairs."""
    if cipher == "porta":
        return [(ord(c) - 65) // 2 for c in found] == [(ord(c) - 65) // 2 for c in key]
    return found == key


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


def text_is_right(found, truth):
    """Whether a claim's plaintext has 98 % of the true text's letters right."""
    got = found.get("plaintext", "")
    return len(got) == len(truth) and sum(a == b for a, b in zip(got, truth)) >= 0.98 * len(got)


def run(command, files, crib=None):
    """The JSON answers of COMMAND for `files`, in order."""
    extra = ["--crib", crib] if crib else []
    out = subprocess.run(command + extra + files, check=True, capture_output=True, text=True).stdout
    results = [json.loads(line) for line in out.splitlines() if line.strip()]
    if len(results) != len(files):
        sys.exit(f"verdict.py: {len(files)} files, {len(results)} answers")
    return results


def children_seconds():
    """The processor time (user and system) of the children waited for so far."""
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime


def processor_time(command, repeats=3):
    """The least processor time (user and system) of `command` over `repeats`
    runs, and its standard output: a figure the machine's other work moves
    less than the time on the clock."""
    best, out = None, b""
    for _ in range(repeats):
        before = children_seconds()
        out = subprocess.run(command, check=True, stdout=subprocess.PIPE).stdout
        took = children_seconds() - before
        best = took if best is None else min(best, took)
    return best, out.decode()


def licence_texts(names=None):
    """The texts of `names` (by default the licence texts, each once) with more
    than 5000 letters: the held-out English the benches encipher."""
    names = names or sorted({os.path.realpath(p) for p in glob.glob("/usr/share/common-licenses/*")})
    texts = []
    for name in names:
        with open(name, encoding="utf-8", errors="replace") as f:
            text = f.read()
        if sum(c.isascii() and c.isalpha() for c in text) > 5000:
            texts.append(text)
    return texts


def mix_case(cipher, per_column, corpus, words, rng):
    """A plaintext and its ciphertext under `cipher` with a random key, at a
    length the cipher reads well: `per_column` letters a column of a key of
    3..20 letters (indicator keys of 5..10 for the Quagmires), 200 letters of
    substitution, 300 of autokey under a primer of 3..12."""
    keys = {"autokey": (3, 12), "quagmire1": (5, 10), "quagmire2": (5, 10),
            "quagmire3": (5, 10), "quagmire4": (5, 10)}.get(cipher, (3, 20))
    symbols = "0123456789" if cipher == "gronsfeld" else ALPHABET
    key = "".join(rng.choice(symbols) for _ in range(rng.randint(*keys)))
    letters = {"substitution": 200, "autokey": 300}.get(cipher, len(key) * per_column)
    plain = passage(corpus, letters, rng)
    if cipher in KEYED:
        return plain, encipher_keyed(plain, key, cipher, (rng.choice(words), rng.choice(words)))
    return plain, encipher(plain, key, cipher)


def mix_row(command, corpus, words, per_column, trials, rng):
    """Every cipher in turn, read with --cipher auto: how often the plaintext
    found is the true one (98 % of its letters), a wrong one, or none, in all
    and per cipher."""
    tally = {cipher: [0, 0, 0] for cipher in CIPHERS}  # right, wrong, none
    with tempfile.TemporaryDirectory() as work:
        files, truths = [], []
        for t in range(trials):
            cipher = CIPHERS[t % len(CIPHERS)]
            plain, text = mix_case(cipher, per_column, corpus, words, rng)
            name = os.path.join(work, f"{t}.txt")
            with open(name, "w", encoding="utf-8") as f:
                f.write(text)
            files.append(name)
            truths.append((cipher, "".join(c for c in plain if c.isascii() and c.isalpha()).upper()))
        # Each cipher's texts in batches of their own, for the processor
        # time a text of each.
        answers = [None] * len(files)
        seconds = {cipher: 0.0 for cipher in CIPHERS}
        for cipher in CIPHERS:
            mine = [i for i, (c, _) in enumerate(truths) if c == cipher]
            for at in range(0, len(mine), 20):
                batch = mine[at:at + 20]
                before = children_seconds()
                for i, result in zip(batch, run(command, [files[i] for i in batch])):
                    answers[i] = result
                seconds[cipher] += children_seconds() - before
    for (cipher, truth), result in zip(truths, answers):
        found = result["key"]
        if found is None:
            tally[cipher][2] += 1
            continue
        got = found.get("plaintext", "")
        same = sum(a == b for a, b in zip(got, truth))
        tally[cipher][0 if len(got) == len(truth) and same >= 0.98 * len(got) else 1] += 1
    total = [sum(t[i] for t in tally.values()) for i in range(3)]
    n = sum(total)
    print(f"{per_column} letters a column, every cipher asked with auto: text right {100 * total[0] / n:.1f}%,"
          f" wrong {100 * total[1] / n:.1f}%, no claim {100 * total[2] / n:.1f}% ({n} texts)")
    for cipher, (right, wrong, none) in tally.items():
        cases = right + wrong + none
        took = f"  {seconds[cipher] / cases:6.2f} s a text" if cases else ""
        print(f"    {cipher:13s} right {right:4d}  wrong {wrong:3d}  none {none:3d}{took}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--trials", type=int, default=540, help="ciphertexts per letters-per-column")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--cipher", default="vigenere", choices=CIPHERS + ("mix",),
                    help="the cipher of every text, or mix: each cipher in turn at lengths it reads well "
                    "(--columns letters a column; 200 letters of substitution, 300 of autokey), asked with auto")
    ap.add_argument("--ask", default=None, help="the cipher the tool is told (default --cipher; auto)")
    ap.add_argument("--words", default=None, help="keywords of keyed alphabets drawn from this word list "
                    "(default: words of 5..10 letters from the corpus)")
    ap.add_argument("--total", action="store_true",
                    help="the rows are letters a text, not letters a column (autokey)")
    ap.add_argument("--keys", default="3-20", help="key lengths, A-B")
    ap.add_argument("--periods", type=int, default=30, help="periods scanned")
    ap.add_argument("--columns", default=",".join(map(str, LETTERS_PER_COLUMN)),
                    help="letters per column, one row each")
    ap.add_argument("--crib", type=int, default=0, help="give N plain letters as the crib")
    ap.add_argument("--random", action="store_true", help="uniform random letters instead")
    ap.add_argument("--scan", action="store_true", help="claims by probability threshold")
    ap.add_argument("--corpus", nargs="*", default=None)
    ap.add_argument("--show-wrong", action="store_true",
                    help="list the keys of the wrong claims and misses (with --random, the claims)")
    ap.add_argument("command", nargs=argparse.REMAINDER)
    args = ap.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        ap.error("give the command to run after --")
    low, high = (int(x) for x in args.keys.split("-"))
    key_lengths = range(low, high + 1)
    corpus = licence_texts(args.corpus)
    rng = random.Random(args.seed)
    command = command + ["--letters", "--periods", str(args.periods), "--key", "--json",
                         "--cipher", args.ask or ("auto" if args.cipher == "mix" else args.cipher)]

    what = "random letters" if args.random else args.cipher
    crib = f", a crib of {args.crib} letters" if args.crib else ""
    print(f"{len(corpus)} texts, {args.trials} ciphertexts per row, keys of length "
          f"{key_lengths.start}..{key_lengths.stop - 1}, {what}, periods 1..{args.periods}{crib}")
    if args.words:
        # (A list of whole alphabets gives substitutions far from any keyword's.)
        with open(args.words, encoding="utf-8") as f:
            words = sorted({w.upper() for w in f.read().split() if w.isascii() and w.isalpha()})
    else:
        words = sorted({w.upper() for text in corpus for w in re.findall(r"[A-Za-z]{5,10}", text)})
    if args.random:
        print("letters/column  no period  a period claimed  s a text")
    elif args.cipher != "mix":
        print("letters/column  period right  key right  text right  no period  wrong period  s a text")
    if args.cipher == "mix":
        for per_column in (int(x) for x in args.columns.split(",")):
            mix_row(command, corpus, words, per_column, args.trials, rng)
        return
    with tempfile.TemporaryDirectory() as work:
        for per_column in (int(x) for x in args.columns.split(",")):
            cases = {}
            cribs = {}
            truths = {}
            for t in range(args.trials):
                length = key_lengths[t % len(key_lengths)]
                symbols = "0123456789" if args.cipher == "gronsfeld" else "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                key = "".join(rng.choice(symbols) for _ in range(length))
                letters_in_text = per_column if args.total else length * per_column
                name = os.path.join(work, f"{per_column}-{t}.txt")
                if args.random:
                    text = "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
                                   for _ in range(letters_in_text))
                    if args.crib:
                        # Words of the language all the same, as a crib is.
                        words = passage(corpus, args.crib, rng)
                        cribs[name] = "".join(c for c in words if c.isascii() and c.isalpha()).upper()
                else:
                    plain = passage(corpus, letters_in_text, rng)
                    if args.cipher in KEYED:
                        text = encipher_keyed(plain, key, args.cipher, (rng.choice(words), rng.choice(words)))
                    else:
                        text = encipher(plain, key, args.cipher)
                    truths[name] = "".join(c for c in plain if c.isascii() and c.isalpha()).upper()
                    if args.crib:
                        letters = "".join(c for c in plain if c.isascii() and c.isalpha()).upper()
                        at = rng.randrange(len(letters) - args.crib + 1)
                        cribs[name] = letters[at:at + args.crib]
                with open(name, "w", encoding="utf-8") as f:
                    f.write(text)
                cases[name] = key
            right = key_right = text_right = none = wrong = 0
            scan = {t: [0, 0] for t in THRESHOLDS}
            files = list(cases)
            answers = []
            before = children_seconds()
            if args.crib:
                # One call a file (each its own crib), two at a time.
                with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
                    answers = list(pool.map(lambda name: run(command, [name], cribs[name])[0], files))
            else:
                for i in range(0, len(files), BATCH):
                    answers += run(command, files[i:i + BATCH])
            seconds = (children_seconds() - before) / max(len(files), 1)
            for name, result in zip(files, answers):
                key = cases[name]
                if args.cipher != "autokey":
                    key = key[:shortest_period(key)]
                found = result["key"]
                if args.scan:
                    for t in THRESHOLDS:
                        if result["probability"] >= t:
                            scan[t][0 if result["best"] == len(key) else 1] += 1
                if args.show_wrong and args.random:
                    if found is not None:
                        print(f"  claimed: crib {cribs.get(name)} period {found['period']}"
                              f" p={result.get('probability')} key {found['key']}"
                              f" crib at {result.get('crib')}")
                elif args.show_wrong and (found is None or not (
                        text_is_right(found, truths[name]) if args.cipher in KEYED + ("autokey",)
                        else same_key(args.cipher, found["key"], key))):
                    line = (f"  {'none' if found is None else 'wrong'}: key {key} best {result.get('best')}"
                            f" p={result.get('probability')} claimed {found and found['key']}")
                    if args.crib:
                        line += f" crib {cribs.get(name)} at {result.get('crib')}"
                    if name in truths and found is not None:
                        got = found.get("plaintext", "")
                        line += f" letters right {sum(a == b for a, b in zip(got, truths[name]))}/{len(truths[name])}"
                    # bench/key_driver also weighs the true key at the true period
                    if "key_driver" in command[0]:
                        base = [c for c in command if c != "--json"]
                        at = base.index("--periods")
                        probe = run(base[:at] + ["--period", str(len(key)), "--score", key] + base[at + 2:], [name],
                                    cribs.get(name))[0]
                        line += (f"; at the period: found {probe['key']['key']} {probe.get('found_score')},"
                                 f" true {probe.get('given_score')}, crib at {probe.get('crib')}")
                    print(line)
                if found is not None and name in truths:
                    text_right += text_is_right(found, truths[name])
                if args.cipher == "substitution":
                    key = "A"
                if found is None:
                    none += 1
                elif found["period"] == len(key):
                    right += 1
                    # (bench/key_driver searches the cipher asked for and does not name it)
                    named = found.get("cipher", args.cipher)
                    key_right += same_key(args.cipher, found["key"], key) and named in (
                        args.cipher, "vigenere" if args.cipher == "variant" else args.cipher)
                else:
                    wrong += 1
            n = len(files)
            if args.random:
                print(f"{per_column:14d}  {100 * none / n:8.1f}%  {100 * (n - none) / n:15.1f}%  {seconds:9.3f}")
            else:
                print(f"{per_column:14d}  {100 * right / n:11.1f}%  {100 * key_right / n:8.1f}%"
                      f"  {100 * text_right / n:9.1f}%  {100 * none / n:8.1f}%  {100 * wrong / n:11.1f}%"
                      f"  {seconds:9.3f}")
            if args.scan:
                print("    threshold " + " ".join(f"{t:>6}" for t in THRESHOLDS))
                label = "claimed" if args.random else "right"
                print(f"    {label:>9} " + " ".join(f"{100 * (scan[t][0] + (scan[t][1] if args.random else 0)) / n:5.1f}%" for t in THRESHOLDS))
                if not args.random:
                    print("        wrong " + " ".join(f"{100 * scan[t][1] / n:5.1f}%" for t in THRESHOLDS))


if __name__ == "__main__":
    main()
