#!/usr/bin/env python3
"""Writes src/report/catalog_gbk.inc: every character past ASCII that
src/report/catalog.cpp's strings hold, with its GBK bytes, by code point, for
the catalog's words on a console that takes GBK. With --check, writes nothing
and fails when the file is not what it would write."""
import pathlib
import sys

root = pathlib.Path(__file__).resolve().parent.parent
source = root / "src/report/catalog.cpp"
table = root / "src/report/catalog_gbk.inc"


def wanted():
    chars = sorted({c for c in source.read_text(encoding="utf-8") if ord(c) >= 0x80})
    lines = ["// Written by scripts/make_gbk_table.py from catalog.cpp: do not edit.\n"]
    for c in chars:
        gbk = c.encode("gbk")  # a character GBK lacks stops the script here
        assert len(gbk) == 2, c
        lines.append("{0x%04X, 0x%02X%02X},  // %s\n" % (ord(c), gbk[0], gbk[1], c))
    return "".join(lines)


def main():
    text = wanted()
    if "--check" in sys.argv[1:]:
        if not table.exists() or table.read_text(encoding="utf-8") != text:
            print("%s is out of date: run scripts/make_gbk_table.py" % table.relative_to(root))
            return 1
        return 0
    table.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
