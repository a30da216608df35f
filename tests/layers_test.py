#!/usr/bin/env python3
"""The layering check: the sources as they stand pass it, and a planted wrong
include in a small tree of its own fails it, naming the file and line."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CHECK = os.path.join(ROOT, "scripts", "check_layers.py")


def check(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


class Layers(unittest.TestCase):
    def test_the_sources_point_down(self):
        run = check(ROOT)
        self.assertEqual(0, run.returncode, run.stdout)

    def test_planted_includes(self):
        # (file, its one include line, whether the check must fail)
        cases = [
            ("src/core/a.hpp", '#include "cli/options.hpp"', True),
            ("src/core/b.cpp", '#include "analysis/key.hpp"', True),
            ("src/analysis/c.cpp", '#include "report/report.hpp"', True),
            ("src/report/d.cpp", '#include "platform/reader.hpp"', True),
            ("src/platform/e.cpp", '#include "cli/output.hpp"', True),
            ("src/report/f.cpp", "#include <cstdio>", True),
            ("src/core/g.cpp", "#include <thread>", True),
            ("tests/core/h_test.cpp", '#include "report/report.hpp"', True),
            ("src/cli/i.cpp", '#include "core/table.hpp"', False),
            ("src/platform/j.cpp", "#include <thread>", False),
            ("src/report/k.cpp", '#include "analysis/findings.hpp"', False),
        ]
        for path, line, wrong in cases:
            with self.subTest(path=path, include=line), tempfile.TemporaryDirectory() as root:
                os.makedirs(os.path.join(root, os.path.dirname(path)))
                with open(os.path.join(root, path), "w") as f:
                    f.write("// planted\n" + line + "\n")
                run = check(root)
                self.assertEqual(1 if wrong else 0, run.returncode, run.stdout)
                if wrong:
                    self.assertIn(path + ":2:", run.stdout)


if __name__ == "__main__":
    unittest.main()
