#!/usr/bin/env python3
"""Mutation testing: how many plausible single-token faults the test suite
catches.

Each mutant is one small change to one source file: a comparison flipped or
loosened, && swapped with ||, + with -, ++ with --, a constant moved by one,
true with false, a negation dropped, a statement dropped. The script works in
a scratch copy of the tree (never in the working tree): it builds it once and
runs the suite, then for each mutant changes the one file, rebuilds, runs the
suite (CTest, with a time limit) and puts the file back.

A mutant is killed when a test fails or the suite runs past its time limit;
it survives when the suite passes. Mutants that do not compile are left out
of the score and listed. Survivors are listed for a reader to judge: a
survivor that cannot change behaviour (an equivalent mutant) goes into a file
given with --equivalent, one mutant id a line, and then counts neither way.

    scripts/mutate.py [--files src/a.cpp ...] [--sample N] [--seed S]
                      [--timeout SECONDS] [--jobs N] [--list] [--json FILE]

The full run is long (one rebuild and one suite run per mutant): --files and
--sample pick a subset, the same one again for the same --seed.
"""
import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# What the native build here does not compile (the WebAssembly build's own
# units are tested by the web leg of scripts/test.sh instead).
NOT_BUILT_HERE = {"src/platform/platform_windows.cpp", "src/core/wasm_simd_count.cpp", "src/web/entry.cpp"}

# Swaps on operators written with a blank on each side (the style of the
# tree): that keeps template brackets, pointers and references out.
SPACED_SWAPS = {
    "<": ["<=", ">"],
    "<=": ["<", ">"],
    ">": [">=", "<"],
    ">=": [">", "<"],
    "==": ["!="],
    "!=": ["=="],
    "&&": ["||"],
    "||": ["&&"],
    "+": ["-"],
    "-": ["+"],
    "*": ["/"],
    "/": ["*"],
    "%": ["/"],
    "+=": ["-="],
    "-=": ["+="],
    "&": ["|"],
    "|": ["&"],
    "<<": [">>"],
    ">>": ["<<"],
}
OPERATOR = re.compile(r"(?<=\s)(<<|>>|<=|>=|==|!=|&&|\|\||\+=|-=|[<>+\-*/%&|])(?=\s)")
INCREMENT = re.compile(r"\+\+|--")
NUMBER = re.compile(r"(?<![\w.])(0[xX][0-9a-fA-F]+|\d+)([uU]?[lL]{0,2})(?![\w.])")
BOOLEAN = re.compile(r"\b(true|false)\b")
NEGATION = re.compile(r"!(?!=)")
# A statement on a line of its own that only acts: a call or an assignment
# to a name (declarations, returns and control lines are left alone).
ACTION = re.compile(
    r"^\s*(?:::)?[A-Za-z_][\w:]*(?:(?:\.|->)[A-Za-z_]\w*|\[[^\]]*\])*\s*"
    r"(?:\(.*\)|(?:[-+*/%&|^]|<<|>>)?=[^=].*|\+\+|--)\s*;\s*$"
    r"|^\s*(?:\+\+|--)[A-Za-z_][\w.\[\]>-]*\s*;\s*$"
    r"|^\s*(?:break|continue)\s*;\s*$")
KEYWORDS = {"return", "if", "while", "for", "switch", "case", "delete", "throw", "goto", "using",
            "typedef", "namespace", "static_assert"}


def code_mask(text):
    """For every character of a C++ source, whether it is code: comments,
    string and character literals and preprocessor lines are not."""
    mask = [True] * len(text)
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            j = i
            while j < n and text[j] != "\n":
                if text[j] == "\\" and j + 1 < n and text[j + 1] == "\n":
                    j += 1
                j += 1
            for k in range(i, j):
                mask[k] = False
            i = j
            continue
        if c == "\n":
            line_start = True
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not text[i - 1].isalnum()):
            close = text.find("(", i)
            delim = text[i + 2:close]
            j = text.find(")" + delim + '"', close)
            j = n if j < 0 else j + len(delim) + 2
        elif c in "\"'" and not (c == "'" and i > 0 and text[i - 1].isalnum()
                                 and i + 1 < n and text[i + 1].isalnum()):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            j += 1
        else:
            i += 1
            continue
        for k in range(i, min(j, n)):
            mask[k] = False
        i = j
    return mask


class Mutant:
    def __init__(self, path, line, col, old, new, kind):
        self.path, self.line, self.col, self.old, self.new, self.kind = path, line, col, old, new, kind

    @property
    def id(self):
        # The replacement too: one token has several mutants (`<` to `<=`
        # and to `>`, a constant up and down), each judged on its own.
        where = "%s:%d:%d:%s" % (self.path, self.line, self.col, self.kind)
        return where if self.kind == "drop" else where + ":" + self.new

    def describe(self):
        if self.kind == "drop":
            return "%s  drop `%s`" % (self.id, self.old.strip())
        return "%s  `%s` -> `%s`" % (self.id, self.old, self.new)

    def apply(self, text):
        lines = text.split("\n")
        line = lines[self.line - 1]
        if self.kind == "drop":
            lines[self.line - 1] = re.match(r"\s*", line).group(0) + ";"
        else:
            c = self.col - 1
            assert line[c:c + len(self.old)] == self.old, self.id
            lines[self.line - 1] = line[:c] + self.new + line[c + len(self.old):]
        return "\n".join(lines)


def mutants_of(path, text):
    mask = code_mask(text)
    found = []
    offset = 0
    for number, line in enumerate(text.split("\n"), 1):
        def code(start, end):
            return all(mask[offset + k] for k in range(start, end))

        for m in OPERATOR.finditer(line):
            if code(m.start(), m.end()):
                for new in SPACED_SWAPS[m.group(1)]:
                    found.append(Mutant(path, number, m.start() + 1, m.group(1), new, "op"))
        for m in INCREMENT.finditer(line):
            if code(m.start(), m.end()):
                found.append(Mutant(path, number, m.start() + 1, m.group(0),
                                    "--" if m.group(0) == "++" else "++", "step"))
        for m in NUMBER.finditer(line):
            if code(m.start(), m.end()) and not line[:m.start()].rstrip().endswith(("[", "<")):
                digits, suffix = m.group(1), m.group(2)
                value = int(digits, 0)
                for new in (value + 1, value - 1):
                    if new >= 0:
                        text_new = (hex(new) if digits[:2].lower() == "0x" else str(new)) + suffix
                        found.append(Mutant(path, number, m.start() + 1, m.group(0), text_new, "const"))
        for m in BOOLEAN.finditer(line):
            if code(m.start(), m.end()):
                found.append(Mutant(path, number, m.start() + 1, m.group(1),
                                    "false" if m.group(1) == "true" else "true", "bool"))
        for m in NEGATION.finditer(line):
            if code(m.start(), m.end()):
                found.append(Mutant(path, number, m.start() + 1, "!", "", "not"))
        if ACTION.match(line) and code(0, len(line.rstrip())) and line.count("(") == line.count(")"):
            first = re.match(r"\s*(\w+)", line)
            if not first or first.group(1) not in KEYWORDS:
                found.append(Mutant(path, number, 1, line, ";", "drop"))
        offset += len(line) + 1
    return found


def run(cmd, cwd, timeout):
    """(exit status, output); status None when the time ran out."""
    try:
        proc = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=timeout, start_new_session=True)
        return proc.returncode, proc.stdout.decode(errors="replace")
    except subprocess.TimeoutExpired as e:
        return None, (e.output or b"").decode(errors="replace")


def scratch_copy(dest):
    try:
        names = subprocess.run(["git", "ls-files", "-co", "--exclude-standard", "-z"], cwd=ROOT,
                               check=True, stdout=subprocess.PIPE).stdout.decode().split("\0")
    except (OSError, subprocess.CalledProcessError):
        names = []
        for base, dirs, files in os.walk(ROOT):
            dirs[:] = [d for d in dirs if not d.startswith(("build", ".git"))]
            names += [os.path.relpath(os.path.join(base, f), ROOT) for f in files]
    for name in filter(None, names):
        src = os.path.join(ROOT, name)
        if os.path.isfile(src):
            os.makedirs(os.path.dirname(os.path.join(dest, name)), exist_ok=True)
            shutil.copy2(src, os.path.join(dest, name))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--files", nargs="+", help="sources to mutate, relative to the tree "
                        "(default: every src/ file the native build compiles)")
    parser.add_argument("--sample", type=int, help="mutate only this many, drawn at random")
    parser.add_argument("--seed", type=int, default=1, help="for the sample (default 1)")
    parser.add_argument("--timeout", type=float,
                        help="seconds for one suite run (default: 5 times the clean run, 60 at least)")
    parser.add_argument("--jobs", type=int, default=2, help="build and test jobs (default 2)")
    parser.add_argument("--equivalent", help="file of mutant ids judged equivalent")
    parser.add_argument("--list", action="store_true", help="list the mutants and stop")
    parser.add_argument("--json", help="write the outcome of every mutant to this file")
    parser.add_argument("--keep", action="store_true", help="keep the scratch tree")
    args = parser.parse_args()

    files = args.files or sorted(
        os.path.relpath(os.path.join(folder, f), ROOT)
        for folder, _, names in sorted(os.walk(os.path.join(ROOT, "src"))) for f in sorted(names)
        if f.endswith((".cpp", ".hpp"))
        and os.path.relpath(os.path.join(folder, f), ROOT) not in NOT_BUILT_HERE)
    mutants = []
    for path in files:
        with open(os.path.join(ROOT, path), encoding="utf-8") as f:
            mutants += mutants_of(path, f.read())
    total = len(mutants)
    if args.sample is not None and args.sample < total:
        mutants = sorted(random.Random(args.seed).sample(mutants, args.sample),
                         key=lambda m: (m.path, m.line, m.col))
    equivalent = set()
    if args.equivalent:
        with open(args.equivalent) as f:
            equivalent = {line.split()[0] for line in f if line.strip() and not line.startswith("#")}
    if args.list:
        for m in mutants:
            print(m.describe())
        print("%d of %d mutants in %d files" % (len(mutants), total, len(files)))
        return 0

    scratch = tempfile.mkdtemp(prefix="coincidence-mutants-")
    build = os.path.join(scratch, "build")
    outcome = {"killed": [], "timed out": [], "survived": [], "did not compile": [], "equivalent": []}
    try:
        scratch_copy(scratch)
        print("scratch tree: %s" % scratch, flush=True)
        status, out = run(["cmake", "-S", scratch, "-B", build, "-DCOINCIDENCE_TESTS=ON"], scratch, 600)
        if status != 0:
            sys.exit("configure failed:\n" + out)
        build_cmd = ["cmake", "--build", build, "-j", str(args.jobs)]
        test_cmd = ["ctest", "--test-dir", build, "-j", str(args.jobs), "--stop-on-failure",
                    "--output-on-failure"]
        status, out = run(build_cmd, scratch, 1800)
        if status != 0:
            sys.exit("the tree does not build:\n" + out[-3000:])
        started = time.monotonic()
        status, out = run(test_cmd, scratch, 1800)
        clean = time.monotonic() - started
        if status != 0:
            sys.exit("the suite fails without any mutant:\n" + out[-3000:])
        timeout = args.timeout or max(60.0, 5 * clean)
        print("clean suite run: %.1f s; limit per mutant: %.0f s; %d of %d mutants"
              % (clean, timeout, len(mutants), total), flush=True)

        for number, m in enumerate(mutants, 1):
            if m.id in equivalent:
                outcome["equivalent"].append(m)
                continue
            target = os.path.join(scratch, m.path)
            with open(target, encoding="utf-8") as f:
                original = f.read()
            try:
                with open(target, "w", encoding="utf-8") as f:
                    f.write(m.apply(original))
                status, _ = run(build_cmd, scratch, 900)
                if status != 0:
                    verdict = "did not compile"
                else:
                    status, _ = run(test_cmd, scratch, timeout)
                    verdict = "timed out" if status is None else "killed" if status != 0 else "survived"
            finally:
                with open(target, "w", encoding="utf-8") as f:
                    f.write(original)
            outcome[verdict].append(m)
            print("[%d/%d] %-15s %s" % (number, len(mutants), verdict, m.describe()), flush=True)
        # The tree as it was, so that a kept scratch tree builds clean.
        run(build_cmd, scratch, 1800)
    finally:
        if args.keep:
            print("kept: %s" % scratch)
        else:
            shutil.rmtree(scratch, ignore_errors=True)

    killed = len(outcome["killed"]) + len(outcome["timed out"])
    survived = len(outcome["survived"])
    print()
    for kind in ("survived", "did not compile", "equivalent"):
        if outcome[kind]:
            print("%s:" % kind)
            for m in outcome[kind]:
                print("  " + m.describe())
    print()
    print("mutants: %d tried of %d; killed %d (%d by the time limit), survived %d, "
          "did not compile %d, judged equivalent %d"
          % (len(mutants), total, killed, len(outcome["timed out"]), survived,
             len(outcome["did not compile"]), len(outcome["equivalent"])))
    if killed + survived:
        print("score: %.1f%% of the mutants that compile and change behaviour are killed"
              % (100.0 * killed / (killed + survived)))
    if args.json:
        with open(args.json, "w") as f:
            json.dump({kind: [m.id for m in ms] for kind, ms in outcome.items()}, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
