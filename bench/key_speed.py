#!/usr/bin/env python3
"""How long the key search takes, against the table alone in the same run.

    key_speed.py [--files N] [--short N] [--solver PATH] [--long N] [--big MIB]
                 -- COMMAND...

0. N short texts (--short, default 300) of 8 letters a column under keys of
   3..20 letters (24..160 letters), read in one batch with `COMMAND --letters
   --periods 30 --key --json FILES` and by the plain quadgram solver
   (bench/plain_solver.cpp, built with -DCOINCIDENCE_BENCH=ON; --solver, by
   default build/bench/plain_solver) with --periods 30: the processor time a
   text of each (user and system, on one core: the machine is shared), their
   ratio (target: at most 1) and how often each has the whole key right.
1. N files (default 1000) of 500 letters each, English passages of the
   licence texts in /usr/share/common-licenses under random keys of 3..20
   letters, read in one batch with `COMMAND --letters --periods 30 FILES`,
   then again with --key: the time per file of each and their difference
   (the key search's own cost; its target: within 100 ms a file).
2. Keys of 30..100 letters at 10 letters a column (--long cases, default 40),
   each its own run with --periods 100 --key: the slowest and the median time
   a case (target: within 1 s).
3. A file of MIB mebibytes (default 64) of the same English under one key:
   the time with --key against without (the key search looks at a bounded
   beginning, so the difference must not grow with the file).

Each figure is the best of 3 runs, the machine being shared; a count of 0
leaves its part out.
"""
import argparse
import json
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import verdict  # noqa: E402  (the licence texts)

LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def english():
    return re.sub("[^A-Za-z]", "", "".join(verdict.licence_texts())).upper()


def encipher(letters, key):
    return "".join(chr((ord(c) - 65 + ord(key[i % len(key)]) - 65) % 26 + 65) for i, c in enumerate(letters))


def ciphertext(work, name, letters, key):
    """A file of `letters` enciphered under `key`, in `work`."""
    path = os.path.join(work, name)
    with open(path, "w") as f:
        f.write(encipher(letters, key))
    return path


def random_key(rng, low, high):
    return "".join(rng.choice(LETTERS) for _ in range(rng.randint(low, high)))


def short_texts(command, solver, count, rng, plain, work):
    names, keys = [], {}
    for i in range(count):
        key = random_key(rng, 3, 20)
        at = rng.randrange(len(plain) - 8 * len(key))
        name = ciphertext(work, f"eight-{i}.txt", plain[at:at + 8 * len(key)], key)
        names.append(name)
        keys[name] = key
    ours, report = verdict.processor_time(command + ["--letters", "--periods", "30", "--key", "--json"] + names)
    theirs, answers = verdict.processor_time([solver, "--periods", "30"] + names)
    right = 0
    for line in report.splitlines():
        found = json.loads(line)
        right += found.get("key") is not None and found["key"]["key"] == keys[found["file"]]
    plain_right = sum(keys[name] == key for name, _, key in (line.split() for line in answers.splitlines()))
    print(f"{count} texts of 8 letters a column (keys of 3..20 letters), 30 periods: the key search"
          f" {1000 * ours / count:.1f} ms a text, whole key right {100 * right / count:.1f} %; the plain solver"
          f" {1000 * theirs / count:.1f} ms a text, whole key right {100 * plain_right / count:.1f} %;"
          f" ratio {ours / theirs:.2f} (target: at most 1)")


def best_time(command, repeats=3):
    best = None
    for _ in range(repeats):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        took = time.perf_counter() - start
        best = took if best is None else min(best, took)
    return best


def long_texts(command, count, rng, plain, work):
    names = []
    for i in range(count):
        key = random_key(rng, 3, 20)
        at = rng.randrange(len(plain) - 500)
        names.append(ciphertext(work, f"short-{i}.txt", plain[at:at + 500], key))
    table = best_time(command + ["--letters", "--periods", "30"] + names)
    keyed = best_time(command + ["--letters", "--periods", "30", "--key"] + names)
    print(f"{count} files of 500 letters, 30 periods: table alone {1000 * table / count:.2f} ms a file,"
          f" with --key {1000 * keyed / count:.2f} ms a file; the key search"
          f" {1000 * (keyed - table) / count:.2f} ms a file (target: within 100 ms)")


def long_keys(command, count, rng, plain, work):
    times = []
    for i in range(count):
        key = random_key(rng, 30, 100)
        at = rng.randrange(len(plain) - 10 * len(key))
        name = ciphertext(work, f"long-{i}.txt", plain[at:at + 10 * len(key)], key)
        times.append(best_time(command + ["--letters", "--periods", "100", "--key", name], repeats=1))
    print(f"{count} keys of 30..100 letters at 10 letters a column, 100 periods: median"
          f" {1000 * statistics.median(times):.0f} ms, slowest {1000 * max(times):.0f} ms a case (target: within 1 s)")


def big_file(command, mebibytes, plain, work):
    big = os.path.join(work, "big.txt")
    block = encipher(plain[:len(plain) - len(plain) % 60], "QUARTERMASTERSHIP")
    with open(big, "w") as f:
        written = 0
        while written < mebibytes << 20:
            f.write(block)
            written += len(block)
    table = best_time(command + ["--letters", "--periods", "30", big])
    keyed = best_time(command + ["--letters", "--periods", "30", "--key", big])
    print(f"{written / (1 << 20):.0f} MiB: table alone {table:.3f} s, with --key {keyed:.3f} s;"
          f" the key search adds {keyed - table:.3f} s (bounded: it reads the first"
          f" 20000 letters, the counts being read once)")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--files", type=int, default=1000)
    ap.add_argument("--short", type=int, default=300)
    ap.add_argument("--solver", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build",
                                                    "bench", "plain_solver"))
    ap.add_argument("--long", type=int, default=40)
    ap.add_argument("--big", type=int, default=64)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("command", nargs=argparse.REMAINDER)
    args = ap.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        ap.error("give the command to run after --")
    rng = random.Random(args.seed)
    plain = english()
    with tempfile.TemporaryDirectory() as work:
        if args.short:
            short_texts(command, args.solver, args.short, rng, plain, work)
        if args.files:
            long_texts(command, args.files, rng, plain, work)
        if args.long:
            long_keys(command, args.long, rng, plain, work)
        if args.big:
            big_file(command, args.big, plain, work)


if __name__ == "__main__":
    sys.exit(main())
