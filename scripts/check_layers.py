#!/usr/bin/env python3
"""Checks that every #include of the sources points down the layers.

    check_layers.py [ROOT]

The layers, lowest first: core, analysis, report, platform, cli (and web, the
browser's entry, beside cli at the top). A unit may include headers of its own
layer and of the layers below it, never of one above; the pure layers (core,
analysis, report) include no header of the system's I/O, threads or
processes either. The tests under tests/LAYER follow the rule of their layer.
Prints each wrong include as FILE:LINE: reason and exits 1 when there is one.
"""
import os
import re
import sys

LAYERS = ["core", "analysis", "report", "platform", "cli", "web"]
RANK = {name: i for i, name in enumerate(LAYERS)}
RANK["web"] = RANK["cli"]
PURE = {"core", "analysis", "report"}
# What a pure layer must not need: files, consoles, threads, processes.
SYSTEM_IO = {"cstdio", "stdio.h", "iostream", "fstream", "istream", "ostream", "thread", "mutex",
             "condition_variable", "future", "atomic", "filesystem", "unistd.h", "fcntl.h",
             "windows.h", "io.h", "csignal", "signal.h", "termios.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path, root):
    parts = os.path.relpath(path, root).split(os.sep)
    if len(parts) >= 3 and parts[0] in ("src", "tests") and parts[1] in RANK:
        return parts[1]
    return None


def check(root):
    faults = []
    for top in ("src", "tests"):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if not name.endswith((".hpp", ".cpp", ".h", ".cc")):
                    continue
                path = os.path.join(folder, name)
                own = layer_of(path, root)
                if own is None:
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        kind, target = m.groups()
                        where = f"{os.path.relpath(path, root)}:{number}"
                        if kind == "<":
                            if own in PURE and top == "src" and target in SYSTEM_IO:
                                faults.append(f"{where}: the {own} layer does no I/O: <{target}>")
                            continue
                        first = target.split("/")[0]
                        if first not in RANK:
                            continue  # the tests' own helpers (support/...)
                        if RANK[first] > RANK[own] or (first in ("platform", "cli", "web") and own in PURE):
                            faults.append(f"{where}: the {own} layer includes {target} from the {first} "
                                          f"layer above it")
                        elif first != own and first in ("cli", "web"):
                            faults.append(f"{where}: {target} belongs to the {first} front alone")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"layers: {len(faults)} wrong include(s)")
        return 1
    print("layers: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
