#!/usr/bin/env python3
"""How long the key search takes with every language tried, against one.

    language_speed.py [--files N] [--seed S] -- COMMAND...

N files (default 300) per built-in language, passages of the Debian
Reference's translations (as bench/languages.py takes them) at 10 letters a
column under random Vigenère keys of 3..20 letters, read in one batch with

    COMMAND --letters --periods 30 --key --language NAME FILES
    COMMAND --letters --periods 30 --key --language auto FILES

Prints the processor time of each (user and system, the best of 3 runs: the
machine is shared, and the wall clock would count the others' work) and the
ratio of auto's to the named language's, per language and over all (its
target: within 3).
"""
import argparse
import os
import random
import sys
import tempfile

# No compiled copies of the modules borrowed left beside them.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from languages import CODES, corpus, encipher, passage  # noqa: E402
from verdict import processor_time  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--files", type=int, default=300)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--corpus-dir", default="/usr/share/debian-reference")
    ap.add_argument("command", nargs=argparse.REMAINDER)
    args = ap.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        ap.error("the COMMAND to run is missing")
    rng = random.Random(args.seed)
    base = command + ["--letters", "--periods", "30", "--key", "--language"]
    total_one = total_auto = 0.0
    print("language    one language   auto      ratio")
    with tempfile.TemporaryDirectory() as work:
        for language in CODES:
            text = corpus(args.corpus_dir, language)
            files = []
            for t in range(args.files):
                key = "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ") for _ in range(rng.randint(3, 20)))
                name = os.path.join(work, f"{language}-{t}.txt")
                with open(name, "w") as f:
                    f.write(encipher(passage(text, 10 * len(key), rng), key))
                files.append(name)
            one, _ = processor_time(base + [language] + files)
            every, _ = processor_time(base + ["auto"] + files)
            total_one += one
            total_auto += every
            print(f"{language:<11} {one:9.2f} s  {every:7.2f} s  {every / one:6.2f}", flush=True)
    print(f"{'all':<11} {total_one:9.2f} s  {total_auto:7.2f} s  {total_auto / total_one:6.2f}")


if __name__ == "__main__":
    main()
