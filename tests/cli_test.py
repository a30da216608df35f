#!/usr/bin/env python3
"""The program as a user meets it: what it writes to standard output and
standard error, and its exit status, for a file name given on standard input.

    cli_test.py [--windows] [--native PROGRAM] COMMAND...

COMMAND runs the program (for instance `wine coincidence.exe`). --windows
expects what the Windows build writes: CR LF line ends and the command
interpreter's own pause message after the report. --native names the build
for this system, whose report COMMAND must match on a large file of every
byte value. The pseudo-terminal tests run only for the native POSIX build.
"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

TIMEOUT = 60
ARGS = sys.argv[1:]
WINDOWS = bool(ARGS) and ARGS[0] == "--windows"
if WINDOWS:
    ARGS = ARGS[1:]
NATIVE = None
if len(ARGS) > 1 and ARGS[0] == "--native":
    NATIVE, ARGS = os.path.abspath(ARGS[1]), ARGS[2:]
# Relative paths made absolute: every run has a directory of its own.
COMMAND = [os.path.abspath(a) if os.path.exists(a) else a for a in ARGS]

GBK = {
    "prompt": bytes.fromhex("c7ebcae4c8ebcec4bcfec3fba3ba"),
    "header": bytes.fromhex("d6d8bacfd6b8cafdbcc6cbe33a"),
    "pause": bytes.fromhex("c7ebb0b4c8ced2e2bcfcbcccd0f82e202e202e"),
}
UTF8 = {key: value.decode("gbk").encode("utf-8") for key, value in GBK.items()}


def f32(x):
    """x rounded to a 32-bit float, as a Python float."""
    return struct.unpack("f", struct.pack("f", x))[0]


def expected_report(text):
    """The 20 report lines for a file's bytes, computed the plain way."""
    cipher = bytes(b for b in text if b not in b" \t\n\v\f\r")
    n = len(cipher)
    lines = []
    for d in range(1, 11):
        values = []
        for head in range(d):
            counts = [0] * 26
            for b in cipher[head::d]:
                if 65 <= b <= 90:
                    counts[b - 65] += 1
            total = 0.0
            for c in counts:
                total += float(c * (c - 1))
            values.append(f32(d * (d * total) / n / n) if n else float("nan"))
        s = 0.0
        for v in values:
            s = f32(s + v)
        avr = f32(s / d)

        def fmt(v):
            return "nan" if v != v else "%.6g" % v

        lines.append("d=%d:avr=%s " % (d, fmt(avr)))
        lines.append("".join(fmt(v) + " " for v in values))
    return [line.encode("ascii") for line in lines]


def report_bytes(text, words=GBK):
    nl = b"\r\n" if WINDOWS else b"\n"
    return words["header"] + nl + b"".join(line + nl for line in expected_report(text))


class Run:
    def __init__(self, stdin, cwd, stdout=subprocess.PIPE, **more):
        """`more` goes to subprocess.run as it stands (env, user, ...)."""
        proc = subprocess.run(COMMAND, input=stdin, stdout=stdout, stderr=subprocess.PIPE,
                              cwd=cwd, timeout=TIMEOUT, **more)
        self.status = proc.returncode
        self.stdout = proc.stdout
        self.stderr = proc.stderr.replace(b"\r\n", b"\n") if WINDOWS else proc.stderr


class Piped(unittest.TestCase):
    """Standard input and output are pipes: no echo, no wait at the end."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def put(self, name, data):
        with open(os.path.join(self.dir, name), "wb") as f:
            f.write(data)

    def run_with(self, stdin):
        return Run(stdin, self.dir)

    def assert_output(self, run, text):
        """The prompt, then the report of `text` (and on Windows whatever the
        command interpreter's pause writes after it)."""
        want = GBK["prompt"] + report_bytes(text)
        if WINDOWS:
            # The command interpreter's pause message follows the report.
            self.assertEqual(want, run.stdout[: len(want)])
            self.assertNotEqual(b"", run.stdout[len(want):].strip())
            self.assertNotIn(b"d=", run.stdout[len(want):])
        else:
            self.assertEqual(want, run.stdout)

    def test_worked_example_byte_for_byte(self):
        self.put("abab.txt", b"AB\nAB\n")
        run = self.run_with(b"abab.txt\n")
        nl = b"\r\n" if WINDOWS else b"\n"
        lines = [b"d=1:avr=0.25 ", b"0.25 ", b"d=2:avr=0.5 ", b"0.5 0.5 "]
        for d in range(3, 11):
            lines += [b"d=%d:avr=0 " % d, b"0 " * d]
        want = GBK["prompt"] + GBK["header"] + nl + b"".join(line + nl for line in lines)
        self.assertEqual(want, run.stdout[: len(want)])
        self.assertEqual(b"", run.stderr)
        self.assertEqual(0, run.status)

    def test_long_text_against_plain_computation(self):
        # Well past the 1000 characters a fixed buffer would hold, with lines,
        # blanks and characters outside A..Z.
        text = bytearray()
        seed = 12345
        while len(text) < 50000:
            seed = (seed * 1103515245 + 12345) % 2**31
            r = seed % 100
            text.append(10 if r < 3 else 32 if r < 5 else 46 if r < 7 else 65 + seed // 100 % 26)
        self.put("long.txt", bytes(text))
        run = self.run_with(b"long.txt\n")
        self.assert_output(run, bytes(text))
        self.assertEqual(0, run.status)

    def test_bytes_outside_capitals_keep_their_place(self):
        # NUL, high bytes, lower case, Ctrl-Z and CR: counted in n, no counter,
        # and the text does not end at the Ctrl-Z.
        text = b"A\x00A\xffA\x1aB\r\nb7B\x80"
        self.put("odd.bin", text)
        run = self.run_with(b"odd.bin\n")
        self.assert_output(run, text)
        self.assertIn(b"d=1:avr=0.0661157 ", run.stdout)
        self.assertEqual(0, run.status)

    def test_name_with_a_space_opens_the_part_before_it(self):
        self.put("ab", b"ABAB")
        self.put("ab cd.txt", b"ZZZZZZ")
        run = self.run_with(b"  ab cd.txt\n")
        self.assert_output(run, b"ABAB")
        self.assertEqual(0, run.status)

    def test_empty_file_is_no_failure(self):
        for name, data in (("empty.txt", b""), ("blank.txt", b" \t\r\n\n  ")):
            with self.subTest(name):
                self.put(name, data)
                run = self.run_with(name.encode() + b"\n")
                self.assert_output(run, b"")
                self.assertIn(b"d=10:avr=nan ", run.stdout)
                self.assertEqual(b"", run.stderr)
                self.assertEqual(0, run.status)

    def test_failures_are_reported_and_the_report_still_follows(self):
        os.mkdir(os.path.join(self.dir, "adir"))
        cases = [
            (b"missing.txt\n", b"coincidence: missing.txt: No such file or directory\n"),
            (b"adir\n", b"coincidence: adir: Is a directory\n"),
            (b"", b"coincidence: no file name given\n"),
            (b" \n\t\n", b"coincidence: no file name given\n"),
        ]
        if not WINDOWS:
            # Opens, then fails on the first read.
            cases.append((b"/proc/self/mem\n", b"coincidence: /proc/self/mem: Input/output error\n"))
        for stdin, message in cases:
            with self.subTest(stdin=stdin):
                run = self.run_with(stdin)
                self.assert_output(run, b"")
                self.assertEqual(message, run.stderr)
                self.assertEqual(1, run.status)

    @unittest.skipIf(NATIVE is None, "no native build to compare with")
    def test_large_file_same_report_as_native_build(self):
        # Past the size from which the file is counted on several cores, and
        # holding every byte value: Ctrl-Z, CR, NUL and high bytes included.
        import random
        rng = random.Random(7)
        text = bytes(rng.choice(b"ABCDEFGHIJKLMNOPQRSTUVWXYZ") for _ in range(1 << 16)) * 300
        text += bytes(range(256)) * 64 + text[:1000003]
        self.put("large.bin", text)
        proc = subprocess.run([NATIVE], input=b"large.bin\n", capture_output=True, cwd=self.dir,
                              timeout=TIMEOUT)
        run = self.run_with(b"large.bin\n")
        native = proc.stdout.replace(b"\n", b"\r\n") if WINDOWS else proc.stdout
        self.assertEqual(native, run.stdout[: len(native)])
        self.assertIn(b"d=10:avr=", native)
        self.assertEqual(0, run.status)

    @unittest.skipIf(WINDOWS or not hasattr(os, "geteuid"), "POSIX access rights")
    def test_unreadable_file(self):
        self.put("secret.txt", b"ABAB")
        os.chmod(os.path.join(self.dir, "secret.txt"), 0)
        if os.geteuid() == 0:
            # Root reads every file: run as nobody instead.
            os.chmod(self.dir, 0o755)
            try:
                run = Run(b"secret.txt\n", self.dir, user=65534, group=65534, extra_groups=[])
            except PermissionError:
                self.skipTest("nobody cannot reach the program")
        else:
            run = self.run_with(b"secret.txt\n")
        self.assertEqual(b"coincidence: secret.txt: Permission denied\n", run.stderr)
        self.assertEqual(1, run.status)

    @unittest.skipIf(WINDOWS or not os.path.exists("/dev/full"), "needs /dev/full")
    def test_full_disk_is_a_failure(self):
        self.put("abab.txt", b"ABAB")
        with open("/dev/full", "wb") as full:
            run = Run(b"abab.txt\n", self.dir, stdout=full)
        self.assertEqual(b"coincidence: standard output: No space left on device\n", run.stderr)
        self.assertEqual(1, run.status)


@unittest.skipIf(WINDOWS or sys.platform == "win32", "POSIX terminals only")
class Terminal(unittest.TestCase):
    """Standard input and output are a terminal: the final wait for a key."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        with open(os.path.join(self.tmp.name, "abab.txt"), "wb") as f:
            f.write(b"ABAB\n")

    def tearDown(self):
        self.tmp.cleanup()

    def read_until(self, fd, marker, got=b""):
        import select
        while marker not in got:
            ready, _, _ = select.select([fd], [], [], TIMEOUT)
            if not ready:
                self.fail("no %r in %r" % (marker, got))
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                chunk = b""
            if not chunk:
                self.fail("output ended before %r: %r" % (marker, got))
            got += chunk
        return got

    def converse(self, locale, words):
        import termios
        master, slave = os.openpty()
        before = termios.tcgetattr(slave)
        env = dict(os.environ, LC_ALL=locale, LANG=locale)
        proc = subprocess.Popen(COMMAND, stdin=slave, stdout=slave, stderr=slave,
                                cwd=self.tmp.name, env=env, start_new_session=True)
        try:
            got = self.read_until(master, words["prompt"])
            os.write(master, b"abab.txt\r")
            got = self.read_until(master, words["pause"], got)
            # Waiting for one key, without echo and without Enter.
            self.assertFalse(termios.tcgetattr(slave)[3] & termios.ECHO)
            self.assertIsNone(proc.poll())
            os.write(master, b"x")
            self.assertEqual(0, proc.wait(timeout=TIMEOUT))
            got = self.read_until(master, words["pause"] + b"\r\n", got)
            self.assertEqual(before, termios.tcgetattr(slave))
            return got
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
            os.close(master)
            os.close(slave)

    def test_utf8_locale_gets_utf8_messages(self):
        got = self.converse("C.UTF-8", UTF8)
        self.assertIn(UTF8["header"] + b"\r\n" + b"d=1:avr=0.25 \r\n", got)
        self.assertNotIn(GBK["header"], got)
        self.assertTrue(got.endswith(UTF8["pause"] + b"\r\n"), got)

    def test_c_locale_gets_gbk_bytes(self):
        got = self.converse("C", GBK)
        self.assertIn(GBK["header"] + b"\r\n" + b"d=1:avr=0.25 \r\n", got)
        self.assertTrue(got.endswith(GBK["pause"] + b"\r\n"), got)


if __name__ == "__main__":
    if not COMMAND:
        sys.exit(__doc__)
    unittest.main(argv=[sys.argv[0]], verbosity=2)
