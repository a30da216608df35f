#!/usr/bin/env python3
"""How long the key search takes for each cipher, beside Vigenère's.

    cipher_speed.py [--runs N] -- COMMAND...

On one core (taskset -c 0 where there is taskset), each case one run of
`COMMAND --letters --key --json --cipher NAME FILE` on English passages of
the licence texts in /usr/share/common-licenses, the best of N runs (default
3, the machine being shared):

    vigenere      500 letters, key of 7      the reference
    substitution  200 letters                target within 0.5 s
    quagmire3     400 letters, indicator 8   target within 3 s
    auto          500 letters, Porta key 6   target within 5 s
    auto          500 letters, a Quagmire I  target within 5 s
    quagmire4     400 letters, indicator 8   target within 3 s
    auto          500 letters, a Quagmire IV target within 5 s

Prints each time and its ratio to the reference measured in the same run.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import verdict  # noqa: E402  (its enciphering and passages)

CASES = (
    # name, cipher enciphered, cipher asked, letters, key, keywords, target seconds
    ("vigenere 500", "vigenere", "vigenere", 500, "COMPASS", None, None),
    ("substitution 200", "substitution", "substitution", 200, "A", ("HARBOUR", ""), 0.5),
    ("quagmire3 400", "quagmire3", "quagmire3", 400, "LANTERNS", ("KEEPER", ""), 3.0),
    ("auto on porta 500", "porta", None, 500, "SECRET", None, 5.0),
    ("auto on quagmire1 500", "quagmire1", None, 500, "BEACON", ("WINTER", ""), 5.0),
    ("quagmire4 400", "quagmire4", "quagmire4", 400, "LANTERNS", ("KEEPER", "HARBOUR"), 3.0),
    ("auto on quagmire4 500", "quagmire4", None, 500, "BEACON", ("WINTER", "CASTLE"), 5.0),
)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("command", nargs=argparse.REMAINDER)
    args = ap.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        ap.error("give the command to run after --")
    one_core = ["taskset", "-c", "0"] if shutil.which("taskset") else []
    corpus = verdict.licence_texts()
    rng = random.Random(args.seed)
    reference = None
    print(f"{'case':24} {'seconds':>8} {'x vigenere':>10}  target")
    with tempfile.TemporaryDirectory() as work:
        for label, enciphered, asked, letters, key, words, target in CASES:
            plain = verdict.passage(corpus, letters, rng)
            if enciphered in verdict.KEYED:
                text = verdict.encipher_keyed(plain, key, enciphered, words)
            else:
                text = verdict.encipher(plain, key, enciphered)
            name = os.path.join(work, "c.txt")
            with open(name, "w", encoding="utf-8") as f:
                f.write(text)
            run = one_core + command + ["--letters", "--key", "--json", "--cipher", asked or "auto", name]
            best = float("inf")
            answer = None
            for _ in range(args.runs):
                start = time.perf_counter()
                out = subprocess.run(run, check=True, capture_output=True, text=True).stdout
                best = min(best, time.perf_counter() - start)
                answer = out
            if reference is None:
                reference = best
            found = verdict.json.loads(answer)["key"]
            said = f"{found['cipher']} {found['key']}" if found else "no key"
            goal = f"within {target} s" if target else "the reference"
            print(f"{label:24} {best:8.3f} {best / reference:10.1f}  {goal}; found {said}")


if __name__ == "__main__":
    main()
