#!/usr/bin/env python3
"""The program as a user meets it: what it writes to standard output and
standard error, and its exit status, for a file name given on standard input.

    cli_test.py [--windows] COMMAND...

COMMAND runs the program (for instance `wine coincidence.exe`). --windows
expects what the Windows build writes: CR LF line ends and the command
interpreter's own pause message after the report. The pseudo-terminal tests
run only for the native POSIX build.
"""
import json
import os
import random
import re
import struct
import subprocess
import sys
import tempfile
import unicodedata
import unittest

TIMEOUT = 60
ARGS = sys.argv[1:]
WINDOWS = bool(ARGS) and ARGS[0] == "--windows"
if WINDOWS:
    ARGS = ARGS[1:]
# The exact bytes are those of the C locale, whatever the environment the
# tests run in; a test that wants another locale sets it.
os.environ["LC_ALL"] = "C"
# Relative paths made absolute: every run has a directory of its own.
COMMAND = [os.path.abspath(a) if os.path.exists(a) else a for a in ARGS]

GBK = {
    "prompt": bytes.fromhex("c7ebcae4c8ebcec4bcfec3fba3ba"),
    "header": bytes.fromhex("d6d8bacfd6b8cafdbcc6cbe33a"),
    "pause": bytes.fromhex("c7ebb0b4c8ced2e2bcfcbcccd0f82e202e202e"),
}
UTF8 = {key: value.decode("gbk").encode("utf-8") for key, value in GBK.items()}
# The longest file name the system takes, in bytes.
NAME_LIMIT = 32767 if WINDOWS else os.pathconf("/", "PC_PATH_MAX") - 1


def f32(x):
    """x rounded to a 32-bit float, as a Python float."""
    return struct.unpack("f", struct.pack("f", x))[0]


WHITESPACE = b" \t\n\v\f\r"
CAPITALS = b"ABCDEFGHIJKLMNOPQRSTUVWXYZ"


# The letters of Latin-1 Supplement and Latin Extended-A that Unicode does
# not decompose to a base letter, as --letters reads them; the others are
# read as the first letter of their compatibility decomposition.
UNDECOMPOSED = {"Æ": "AE", "Œ": "OE", "ß": "SS", "Ø": "O", "Ð": "D", "Đ": "D", "Ħ": "H", "ı": "I",
                "Ł": "L", "Ŧ": "T", "Þ": "TH"}


def base_of(ch):
    """The capitals that the character ch of U+00C0..U+017F is read as."""
    upper = UNDECOMPOSED.get(ch) or UNDECOMPOSED.get(ch.upper())
    if upper:
        return upper
    if ch == "ŉ":
        return "N"
    first = unicodedata.normalize("NFKD", ch)[:1].upper()
    if ch.isalpha() and first in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
        return "IJ" if ch in "Ĳĳ" else first
    return ""


def letters_only(text):
    """The text as --letters reads it: a-z folded, a letter with a diacritic
    as its base letters, every other byte dropped."""
    if text and max(text) >= 0x80:
        # Python's decoder replaces each maximal part that is not well formed,
        # as the tool divides them; U+FFFD is no letter.
        chars = text.decode("utf-8", "replace")
        text = "".join(c if c < "\x80" else base_of(c) if "\xc0" <= c <= "\u017f" else "\x80"
                       for c in chars).encode("latin-1")
    folded = text.translate(bytes.maketrans(b"abcdefghijklmnopqrstuvwxyz", CAPITALS))
    return bytes(b for b in folded if 65 <= b <= 90) if len(folded) < 100000 else \
        folded.translate(None, bytes(b for b in range(256) if not 65 <= b <= 90))


def table(text, periods=10, letters=False):
    """The column values and averages of periods 1..periods, computed the
    plain way: a walk over every column."""
    cipher = letters_only(text) if letters else text.translate(None, WHITESPACE)
    n = len(cipher)
    rows = []
    for d in range(1, periods + 1):
        values = []
        for head in range(d):
            column = cipher[head::d]
            total = 0.0
            for letter in CAPITALS:
                c = column.count(letter)
                total += float(c * (c - 1))
            values.append(f32(d * (d * total) / n / n) if n else float("nan"))
        s = 0.0
        for v in values:
            s = f32(s + v)
        rows.append((f32(s / d), values))
    return rows


def fmt(v):
    return "nan" if v != v else "%.6g" % v


def expected_report(text, periods=10, letters=False):
    """The report lines for a file's bytes."""
    lines = []
    for d, (avr, values) in enumerate(table(text, periods, letters), 1):
        lines.append("d=%d:avr=%s " % (d, fmt(avr)))
        lines.append("".join(fmt(v) + " " for v in values))
    return [line.encode("ascii") for line in lines]


NL = b"\r\n" if WINDOWS else b"\n"


def report_bytes(text, words=GBK, **how):
    return words["header"] + NL + b"".join(line + NL for line in expected_report(text, **how))


class Run:
    def __init__(self, stdin, cwd, stdout=subprocess.PIPE, args=(), **more):
        """`stdin` is bytes, an open file or a descriptor; `more` goes to subprocess.run as
        it stands (env, user, ...)."""
        given = {"input": stdin} if isinstance(stdin, bytes) else {"stdin": stdin}
        proc = subprocess.run(COMMAND + list(args), stdout=stdout, stderr=subprocess.PIPE,
                              cwd=cwd, timeout=TIMEOUT, **given, **more)
        self.status = proc.returncode
        self.stdout = proc.stdout
        self.stderr = proc.stderr.replace(b"\r\n", b"\n") if WINDOWS else proc.stderr


class InFolder(unittest.TestCase):
    """A test that runs the tool in a temporary folder of its own, with its
    files written there and the folder removed afterwards."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def put(self, name, data):
        with open(os.path.join(self.dir, name), "wb") as f:
            f.write(data)

    def run_args(self, args, stdin=b""):
        return Run(stdin, self.dir, args=args)


class Piped(InFolder):
    """Standard input and output are pipes: no echo, no wait at the end."""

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

    def test_name_past_the_path_limit_is_too_long(self):
        # Read no further than one byte past the limit, shown cut short.
        cases = [(b"x" * (NAME_LIMIT + 1), b"x" * 40), (b"  " + b"y" * (NAME_LIMIT + 1000) + b"\n", b"y" * 40)]
        for stdin, shown in cases:
            with self.subTest(length=len(stdin)):
                run = self.run_with(stdin)
                self.assert_output(run, b"")
                self.assertEqual(b"coincidence: " + shown + b"...: File name too long\n", run.stderr)
                self.assertEqual(1, run.status)

    def test_name_at_the_path_limit_goes_to_the_system(self):
        # As long as a name may be: the system says what is wrong with it,
        # and the message shows it whole.
        name = b"d/" * ((NAME_LIMIT - 1) // 2) + b"x" * (2 - NAME_LIMIT % 2)
        self.assertEqual(NAME_LIMIT, len(name))
        run = self.run_with(name + b"\n")
        self.assert_output(run, b"")
        self.assertTrue(run.stderr.startswith(b"coincidence: " + name + b": "), run.stderr[:80])
        self.assertNotIn(b"File name too long", run.stderr)
        self.assertEqual(1, run.status)

    @unittest.skipIf(WINDOWS or not os.path.exists("/dev/zero"), "needs /dev/zero")
    def test_endless_name_under_a_memory_limit(self):
        # `coincidence < /dev/zero`: no name ever ends. Under a limit on the
        # address space the program still ends with its message.
        if "ASAN_OPTIONS" in os.environ:
            self.skipTest("AddressSanitizer reserves more address space than the limit")
        import resource

        def limit():
            resource.setrlimit(resource.RLIMIT_AS, (64 << 20, 64 << 20))

        with open("/dev/zero", "rb") as zero:
            run = Run(zero, self.dir, preexec_fn=limit)
        self.assertEqual(b"coincidence: " + b"?" * 40 + b"...: File name too long\n", run.stderr)
        self.assertEqual(1, run.status)
        self.assertIn(b"d=10:avr=nan ", run.stdout)

    @unittest.skipIf(WINDOWS or not os.path.exists("/dev/stdin"), "needs /dev/stdin")
    def test_text_after_the_name_in_the_same_pipe(self):
        # The name is /dev/stdin: the text is whatever follows its delimiter,
        # every byte of it (past the 4 KiB a buffered stream would take).
        text = b"ABCDEFGHIJKLMNOPQRSTUVWXYZAB\n" * 1000
        for delimiter in (b"\n", b" ", b"\t", b"\r"):
            with self.subTest(delimiter=delimiter):
                run = self.run_with(b"/dev/stdin" + delimiter + text)
                self.assert_output(run, text)
                self.assertEqual(b"", run.stderr)
                self.assertEqual(0, run.status)

    @unittest.skipIf(WINDOWS, "a directory cannot stand as standard input")
    def test_standard_input_that_cannot_be_read(self):
        fd = os.open(self.dir, os.O_RDONLY)
        try:
            run = Run(fd, self.dir)
        finally:
            os.close(fd)
        self.assert_output(run, b"")
        self.assertEqual(b"coincidence: standard input: Is a directory\n", run.stderr)
        self.assertEqual(1, run.status)

    def test_control_characters_in_a_name_shown_as_question_marks(self):
        cases = [
            (b"a\x00b\n", b"a?b"),
            (b"a\x7fb\n", b"a?b"),
            (b"a\x1b[2Jb\n", b"a?[2Jb"),
            (b"a\xc2\x9b2Jb\xc2\x85\n", b"a?2Jb?"),  # C1 controls in UTF-8
        ]
        for stdin, shown in cases:
            with self.subTest(stdin=stdin):
                run = self.run_with(stdin)
                self.assert_output(run, b"")
                if WINDOWS:
                    # Windows refuses control characters in a name outright.
                    self.assertTrue(run.stderr.startswith(b"coincidence: " + shown + b": "), run.stderr)
                else:
                    self.assertEqual(b"coincidence: " + shown + b": No such file or directory\n",
                                     run.stderr)
                self.assertEqual(1, run.status)

    def test_large_file_against_plain_computation(self):
        # Past the size from which the file is counted on several cores, and
        # holding every byte value: Ctrl-Z, CR, NUL and high bytes included.
        import random
        rng = random.Random(7)
        text = bytes(rng.choice(CAPITALS) for _ in range(1 << 16)) * 300
        text += bytes(range(256)) * 64 + text[:1000003]
        self.put("large.bin", text)
        run = self.run_with(b"large.bin\n")
        self.assert_output(run, text)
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


TRY = b"Try 'coincidence --help' for more information.\n"
FILES = {
    "abab.txt": b"AB\nAB\n",
    "abc.txt": b"ABCABCABCABC",
    "mixed.txt": b"Attack at dawn! The eastern gate, 5 o'clock.\r\n\xc3\xa9t\xc3\xa9 Zz\x00",
    "accents.txt": "Ça déjà été\n".encode("utf-8"),
}


def framed(*parts):
    """Reports of several FILEs: each after its ==> line, all but the first
    after an empty line."""
    out = b""
    for i, (name, text, how) in enumerate(parts):
        out += (NL if i else b"") + b"==> " + name + b" <==" + NL + report_bytes(text, **how)
    return out


# name, arguments, standard input, standard output, standard error, status.
COMMAND_LINES = [
    ("one_file", ["abab.txt"], b"", report_bytes(FILES["abab.txt"]), b"", 0),
    ("two_files_framed", ["abab.txt", "abc.txt"], b"",
     framed((b"abab.txt", FILES["abab.txt"], {}), (b"abc.txt", FILES["abc.txt"], {})), b"", 0),
    ("standard_input", ["-"], b"ABCABCABCABC", report_bytes(FILES["abc.txt"]), b"", 0),
    ("standard_input_framed", ["abab.txt", "-"], b"AB AB",
     framed((b"abab.txt", FILES["abab.txt"], {}), (b"standard input", b"ABAB", {})), b"", 0),
    ("standard_input_binary", ["-"], b"A\r\nB\x1aA\r\nB", report_bytes(b"AB\x1aAB"), b"", 0),
    ("dash_dash_then_a_name_like_an_option", ["--", "-l"], b"", b"",
     b"coincidence: -l: No such file or directory\n", 1),
    ("missing_file_skipped", ["missing.txt", "abab.txt"], b"",
     framed((b"abab.txt", FILES["abab.txt"], {})), b"coincidence: missing.txt: No such file or directory\n", 1),
    ("directory_skipped", ["abab.txt", "adir", "abc.txt"], b"",
     framed((b"abab.txt", FILES["abab.txt"], {}), (b"abc.txt", FILES["abc.txt"], {})),
     b"coincidence: adir: Is a directory\n", 1),
    ("letters", ["-l", "mixed.txt"], b"", report_bytes(FILES["mixed.txt"], letters=True), b"", 0),
    ("as_read", ["mixed.txt"], b"", report_bytes(FILES["mixed.txt"]), b"", 0),
    # A letter with a diacritic is its base letter.
    ("letters_with_diacritics", ["--letters", "accents.txt"], b"", report_bytes(b"CADEJAETE", letters=True),
     b"", 0),
    ("periods_12", ["--periods", "12", "abc.txt"], b"", report_bytes(FILES["abc.txt"], periods=12), b"", 0),
    ("periods_100_letters", ["-lp100", "mixed.txt"], b"",
     report_bytes(FILES["mixed.txt"], periods=100, letters=True), b"", 0),
    ("periods_3", ["-p3", "abc.txt"], b"", report_bytes(FILES["abc.txt"], periods=3), b"", 0),
    ("version", ["--version"], b"", b"coincidence 1.1.0" + NL, b"", 0),
    ("unknown_option", ["--colour", "abab.txt"], b"", b"",
     b"coincidence: unrecognized option '--colour'\n" + TRY, 2),
    ("unknown_short_option", ["-x"], b"", b"", b"coincidence: invalid option -- 'x'\n" + TRY, 2),
    ("missing_value", ["abab.txt", "--periods"], b"", b"",
     b"coincidence: option '--periods' requires an argument\n" + TRY, 2),
    ("periods_out_of_range", ["-p", "101", "abab.txt"], b"", b"",
     b"coincidence: invalid number of periods '101': a whole number from 1 to 100\n" + TRY, 2),
    ("periods_not_whole", ["-p", "2.5", "abab.txt"], b"", b"",
     b"coincidence: invalid number of periods '2.5': a whole number from 1 to 100\n" + TRY, 2),
    ("json_without_file", ["--json"], b"abab.txt\n", b"",
     b"coincidence: --json needs at least one FILE ('-' for standard input)\n" + TRY, 2),
    # An empty value is no value: it takes nothing after it either.
    ("empty_language_with_equals", ["--language=", "abab.txt"], b"", b"",
     b"coincidence: option '--language' requires a non-empty argument\n" + TRY, 2),
    ("empty_language_apart", ["--language", "", "abab.txt"], b"", b"",
     b"coincidence: option '--language' requires a non-empty argument\n" + TRY, 2),
    # Standard input is read once: the language sample or a FILE, not both.
    ("language_and_file_both_standard_input", ["-k", "--language", "-", "abab.txt", "-"], b"", b"",
     b"coincidence: --language - and the FILE - cannot both read standard input\n" + TRY, 2),
    # A word that is no language's name and no file: the names listed.
    ("unknown_language", ["-k", "--language", "klingon", "abab.txt"], b"", b"",
     b"coincidence: invalid language 'klingon': english, german, french, spanish, italian, portuguese, auto, "
     b"or a FILE (a sample of the language)\n" + TRY, 2),
    ("language_name_in_another_case", ["-k", "--language", "German", "abab.txt"], b"", b"",
     b"coincidence: invalid language 'German': english, german, french, spanish, italian, portuguese, auto, "
     b"or a FILE (a sample of the language)\n" + TRY, 2),
    ("empty_periods", ["-p", "", "abab.txt"], b"", b"",
     b"coincidence: option '--periods' requires a non-empty argument\n" + TRY, 2),
    # Words that look like negative numbers are options, and unknown ones.
    ("negative_number", ["-5", "abab.txt"], b"", b"", b"coincidence: invalid option -- '5'\n" + TRY, 2),
    ("negative_number_in_a_bundle", ["-kl9", "abab.txt"], b"", b"",
     b"coincidence: invalid option -- '9'\n" + TRY, 2),
    ("three_dashes", ["---", "abab.txt"], b"", b"", b"coincidence: unrecognized option '---'\n" + TRY, 2),
    # A long name cut short: read when only one option begins so.
    ("long_name_cut_short", ["--lett", "-p", "12", "mixed.txt"], b"",
     report_bytes(FILES["mixed.txt"], periods=12, letters=True), b"", 0),
    ("ambiguous_long_name", ["--k", "abab.txt"], b"", b"",
     b"coincidence: option '--k' is ambiguous; possibilities: '--key' '--kasiski'\n" + TRY, 2),
    ("after_dash_dash_a_file", ["--", "-5"], b"", b"", b"coincidence: -5: No such file or directory\n", 1),
    # A flag takes no value.
    ("flag_with_a_value", ["--letters=no", "abab.txt"], b"", b"",
     b"coincidence: option '--letters' doesn't allow an argument\n" + TRY, 2),
    ("help_with_a_value", ["--help=x"], b"", b"",
     b"coincidence: option '--help' doesn't allow an argument\n" + TRY, 2),
    # What the command line echoes cannot act on the terminal.
    ("escape_in_an_echoed_value", ["--cipher=\x1b]0;owned\x07\x1b[2J", "abab.txt"], b"", b"",
     b"coincidence: invalid cipher '?]0;owned??[2J': auto, vigenere, beaufort, variant, gronsfeld, porta, "
     b"autokey, quagmire1, quagmire2, quagmire3, quagmire4, substitution\n" + TRY, 2),
]


class CommandLine(InFolder):
    """FILE operands and options: no prompt, no wait."""

    def setUp(self):
        super().setUp()
        for name, data in FILES.items():
            self.put(name, data)
        os.mkdir(os.path.join(self.dir, "adir"))

    def test_table_of_command_lines(self):
        for name, args, stdin, stdout, stderr, status in COMMAND_LINES:
            with self.subTest(name):
                run = self.run_args(args, stdin)
                self.assertEqual(stdout, run.stdout)
                self.assertEqual(stderr, run.stderr)
                self.assertEqual(status, run.status)

    def test_letters_cut_between_chunks(self):
        # A file large enough to be counted in chunks on several cores, whose
        # chunks begin and end inside two-byte letters: read as in one piece.
        body = "é".encode("utf-8") * (9 << 20)
        self.put("large.txt", b"x" + body + b"\xc3")
        run = self.run_args(["--letters", "-p", "4", "large.txt"])
        self.assertEqual(report_bytes(b"X" + b"E" * (9 << 20), periods=4, letters=True), run.stdout)
        self.assertEqual(0, run.status)

    def test_message_comes_between_the_reports(self):
        # Standard output and standard error on one pipe: the message about
        # a FILE stands after the reports before it and before the next one.
        proc = subprocess.run(COMMAND + ["abab.txt", "adir", "abc.txt"], stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, cwd=self.dir, timeout=TIMEOUT)
        both = framed((b"abab.txt", FILES["abab.txt"], {}), (b"abc.txt", FILES["abc.txt"], {}))
        cut = both.index(NL + b"==> abc.txt")
        self.assertEqual(both[:cut] + b"coincidence: adir: Is a directory" + NL + both[cut:], proc.stdout)
        self.assertEqual(1, proc.returncode)

    @unittest.skipIf(WINDOWS, "the console's code page decides on Windows, and no locale")
    def test_encoding_follows_the_locale_wherever_the_output_goes(self):
        # A file or a pipe gets what the locale says, as a terminal does.
        for locale, words in (("C.UTF-8", UTF8), ("zz_ZZ.UTF-8", UTF8), ("C", GBK), ("POSIX", GBK),
                              ("zz_ZZ.GBK", GBK)):
            with self.subTest(locale=locale):
                env = dict(os.environ, LC_ALL=locale)
                run = Run(b"abab.txt\n", self.dir, env=env)
                self.assertTrue(run.stdout.startswith(words["prompt"] + words["header"] + NL), run.stdout)
                with tempfile.TemporaryFile() as out:
                    Run(b"", self.dir, stdout=out, args=["abab.txt"], env=env)
                    out.seek(0)
                    self.assertEqual(report_bytes(FILES["abab.txt"], words=words), out.read())

    def test_help(self):
        for flag in ("--help", "-h"):
            run = self.run_args([flag, "--letters", "missing.txt"])
            self.assertTrue(run.stdout.startswith(b"Usage: coincidence [OPTION]... [FILE]..."), run.stdout)
            for option in (b"--letters", b"--periods", b"--json", b"--key", b"--help", b"--version"):
                self.assertIn(option, run.stdout)
            self.assertEqual(b"", run.stderr)
            self.assertEqual(0, run.status)

    def test_json_read_back_matches_the_report(self):
        import json
        names = ["abab.txt", "mixed.txt", "-"]
        if not WINDOWS:
            # Names that are not UTF-8 and need escaping: none of them can be
            # a Windows file name.
            names += ["caf\xe9.txt", 'q"uo\\te\x01.txt']
        for odd in names[3:]:
            with open(os.path.join(self.dir.encode(), odd.encode("latin-1")), "wb") as f:
                f.write(b"ABCD" * 9)
        for letters, periods in ((False, 10), (True, 30)):
            with self.subTest(letters=letters, periods=periods):
                args = ["--json", "-p", str(periods)] + (["-l"] if letters else [])
                run = Run(b"ZYXZYX", self.dir, args=args + [n.encode("latin-1") for n in names])
                self.assertEqual(b"", run.stderr)
                self.assertEqual(0, run.status)
                lines = run.stdout.split(NL)
                self.assertEqual(b"", lines[-1])
                objects = [json.loads(line) for line in lines[:-1]]
                self.assertEqual(len(names), len(objects))
                texts = [FILES["abab.txt"], FILES["mixed.txt"], b"ZYXZYX"] + [b"ABCD" * 9] * 2
                for name, text, obj in zip(names, texts, objects):
                    self.assertEqual(["file", "characters", "letters", "periods"], list(obj)[:4])
                    self.assertEqual(name.encode("latin-1").decode("utf-8", "replace"), obj["file"])
                    cipher = letters_only(text) if letters else text.translate(None, WHITESPACE)
                    self.assertEqual(len(cipher), obj["characters"])
                    self.assertEqual(sum(cipher.count(c) for c in CAPITALS), obj["letters"])
                    want = table(text, periods, letters)
                    self.assertEqual(list(range(1, periods + 1)), [p["period"] for p in obj["periods"]])
                    for (avr, values), p in zip(want, obj["periods"]):
                        # Read back as 32-bit floats: the very values the
                        # text report rounds.
                        got = [None if v is None else f32(v) for v in p["columns"]]
                        self.assertEqual([None if v != v else v for v in values], got)
                        self.assertEqual(None if avr != avr else avr,
                                         None if p["average"] is None else f32(p["average"]))

    def test_json_of_an_empty_text_has_nulls(self):
        import json
        run = Run(b"", self.dir, args=["--json", "-"])
        obj = json.loads(run.stdout)
        self.assertEqual("-", obj["file"])
        self.assertEqual(0, obj["characters"])
        self.assertEqual([None] * 10, [p["average"] for p in obj["periods"]])

    def test_failing_file_gets_no_json_line(self):
        import json
        run = self.run_args(["--json", "missing.txt", "abab.txt"])
        self.assertEqual(["abab.txt"], [json.loads(l)["file"] for l in run.stdout.split(NL) if l])
        self.assertEqual(b"coincidence: missing.txt: No such file or directory\n", run.stderr)
        self.assertEqual(1, run.status)

    def test_options_reach_the_dialogue(self):
        run = Run(b"mixed.txt\n", self.dir, args=["--letters", "-p", "12"])
        want = GBK["prompt"] + report_bytes(FILES["mixed.txt"], letters=True, periods=12)
        self.assertEqual(want, run.stdout[: len(want)])
        self.assertEqual(0, run.status)

    def test_dash_typed_in_the_dialogue_names_a_file(self):
        with open(os.path.join(self.dir, "-"), "wb") as f:
            f.write(b"ABAB")
        run = Run(b"-\nZZZZ", self.dir)
        want = GBK["prompt"] + report_bytes(b"ABAB")
        self.assertEqual(want, run.stdout[: len(want)])

    @unittest.skipIf(WINDOWS, "POSIX: /proc")
    def test_read_error_part_way_gives_no_report(self):
        run = self.run_args(["/proc/self/mem", "abab.txt"])
        self.assertEqual(framed((b"abab.txt", FILES["abab.txt"], {})), run.stdout)
        self.assertEqual(b"coincidence: /proc/self/mem: Input/output error\n", run.stderr)
        self.assertEqual(1, run.status)

    @unittest.skipIf(WINDOWS or not os.path.exists("/dev/full"), "needs /dev/full")
    def test_full_disk_is_a_failure(self):
        for args in (["abab.txt"], ["--json", "abab.txt"], ["--help"], ["--version"]):
            with self.subTest(args=args):
                with open("/dev/full", "wb") as full:
                    run = Run(b"", self.dir, stdout=full, args=args)
                self.assertEqual(b"coincidence: standard output: No space left on device\n", run.stderr)
                self.assertEqual(1, run.status)


SAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "samples")


class Key(InFolder):
    """-k and its companions: the verdict, the key, the preview, the chart."""

    def sample(self, name):
        with open(os.path.join(SAMPLES, name), "rb") as f:
            data = f.read()
        self.put(name, data)
        return data

    def after_report(self, run, text, **how):
        """The lines after the report, which must come first unchanged."""
        report = report_bytes(text, **how)
        self.assertEqual(report, run.stdout[: len(report)])
        return run.stdout[len(report):].split(NL)[:-1]

    def test_key_after_the_report(self):
        import re
        text = self.sample("vigenere-5.txt")
        run = self.run_args(["-k", "vigenere-5.txt"])
        lines = self.after_report(run, text)
        self.assertRegex(lines[0], rb"^key length: 5 \(n-gram probability [01]\.[0-9]{3}; "
                         rb"column coincidence [0-9]+\.[0-9] sigma above random letters\)$")
        self.assertEqual(b"key (vigenere): LUNAR", lines[1])
        self.assertTrue(lines[2].startswith(b"preview: THEKE EPERO FTHEN ORTHE"), lines[2])
        self.assertEqual(3, len(lines))
        self.assertEqual(0, run.status)

    def test_preview_after_much_leading_whitespace(self):
        # The preview shows the first characters of the text, however much
        # whitespace comes before them.
        text = self.sample("vigenere-5.txt")
        want = self.after_report(self.run_args(["-k", "vigenere-5.txt"]), text)
        for blank in (b"\n" * 5000, b" \t\r\n" * 300000):
            with self.subTest(blank=len(blank)):
                with open(os.path.join(self.dir, "blank-first.txt"), "wb") as f:
                    f.write(blank + text)
                lines = self.after_report(self.run_args(["-k", "blank-first.txt"]), blank + text)
                self.assertEqual(want[1:], lines[1:])
                self.assertEqual(80 + len(b"preview: "), len(lines[2]))

    def test_column_without_letters_has_no_key_letter(self):
        with open(os.path.join(self.dir, "two.txt"), "wb") as f:
            f.write(b"AB")
        run = self.run_args(["--period", "100", "two.txt"])
        lines = self.after_report(run, b"AB")
        self.assertRegex(lines[1], rb"^key \(vigenere\): [A-Z]{2}\?{98}$")
        run = self.run_args(["--json", "--period", "100", "two.txt"])
        import json
        key = json.loads(run.stdout)["key"]["key"]
        self.assertEqual("?" * 98, key[2:])

    def test_mostly_not_capitals_suggests_letters(self):
        text = self.sample("vigenere-5.txt").lower()
        with open(os.path.join(self.dir, "lower.txt"), "wb") as f:
            f.write(text)
        lines = self.after_report(self.run_args(["-k", "lower.txt"]), text)
        self.assertEqual(b"most characters are not A-Z: try --letters", lines[-1])
        lines = self.after_report(self.run_args(["-k", "-l", "lower.txt"]), text, letters=True)
        self.assertNotIn(b"most characters are not A-Z: try --letters", lines)

    def test_given_period_gives_the_key_repeated(self):
        text = self.sample("vigenere-5.txt")
        run = self.run_args(["--period", "10", "vigenere-5.txt"])
        lines = self.after_report(run, text)
        self.assertTrue(lines[0].startswith(b"period: 10 ("), lines[0])
        self.assertEqual(b"key (vigenere): LUNARLUNAR", lines[1])

    def test_beaufort_in_mixed_case_with_letters(self):
        text = self.sample("beaufort-14.txt")
        run = self.run_args(["-l", "-p", "20", "-k", "--cipher", "beaufort", "beaufort-14.txt"])
        lines = self.after_report(run, text, letters=True, periods=20)
        self.assertTrue(lines[0].startswith(b"key length: 14 ("), lines[0])
        self.assertEqual(b"key (beaufort): WINDANDWEATHER", lines[1])

    def test_wrong_cipher_names_the_right_one(self):
        # The key search reads the text deciphered under the cipher asked
        # for: under Vigenere a Beaufort text reads as no language, and the
        # tool says which cipher it does read under.
        text = self.sample("beaufort-14.txt")
        run = self.run_args(["-l", "-p", "20", "-k", "beaufort-14.txt"])
        lines = self.after_report(run, text, letters=True, periods=20)
        self.assertEqual([b"key length: no period from 1 to 20 stands out",
                          b"the text reads as beaufort with key length 14: try --cipher beaufort"], lines)

    def test_longer_key_than_the_periods_scanned(self):
        text = self.sample("vigenere-13-mixed.txt")
        run = self.run_args(["-l", "-k", "vigenere-13-mixed.txt"])
        lines = self.after_report(run, text, letters=True)
        self.assertEqual(b"key length: no period from 1 to 10 stands out", lines[0])
        self.assertIn(b"--periods", lines[1])
        run = self.run_args(["-l", "-k", "-p", "30", "vigenere-13-mixed.txt"])
        lines = self.after_report(run, text, letters=True, periods=30)
        self.assertEqual(b"key (vigenere): HARBOURMASTER", lines[1])
        # Case and punctuation as they stand, the key moving on letters only.
        self.assertTrue(lines[2].startswith(b"preview: The harbour town woke slowly"), lines[2])

    def test_json_key(self):
        import json
        import random
        self.sample("vigenere-7.txt")
        rng = random.Random(5)
        with open(os.path.join(self.dir, "random.txt"), "wb") as f:
            f.write(bytes(rng.choice(CAPITALS) for _ in range(3000)))
        run = self.run_args(["--json", "-k", "vigenere-7.txt", "random.txt"])
        found, none = [json.loads(line) for line in run.stdout.split(NL) if line]
        self.assertEqual(["period", "probability", "sigma", "cipher", "language", "key", "preview", "plaintext"],
                         list(found["key"]))
        self.assertEqual("english", found["key"]["language"])
        self.assertTrue(found["key"]["plaintext"].startswith("THEKEEPEROFTHENORTHERNLIGHT"))
        self.assertGreater(found["key"]["probability"], 0.9)
        self.assertEqual((7, "vigenere", "COMPASS"), (found["key"]["period"], found["key"]["cipher"],
                                                     found["key"]["key"]))
        self.assertGreater(found["key"]["sigma"], 10)
        self.assertIsNone(none["key"])
        # A period given is no verdict: no probability, random letters too.
        run = self.run_args(["--json", "--period", "7", "vigenere-7.txt", "random.txt"])
        for line in run.stdout.split(NL)[:-1]:
            self.assertIsNone(json.loads(line)["key"]["probability"])
        # Without -k no key at all.
        run = self.run_args(["--json", "vigenere-7.txt"])
        self.assertNotIn("key", json.loads(run.stdout))

    def test_language_sample(self):
        text = self.sample("vigenere-5.txt")
        sample = (b"The quick brown fox jumps over the lazy dog, and then the keeper of the light "
                  b"went down to the shore to see the ships come in with the evening tide. " * 20)
        self.put("english.txt", sample)
        # From a file, and from standard input for "-".
        for name, stdin, shown in (("english.txt", b"", b"english.txt"), ("-", sample, b"standard input")):
            with self.subTest(name):
                run = self.run_args(["-k", "--language", name, "vigenere-5.txt"], stdin=stdin)
                lines = self.after_report(run, text)
                self.assertEqual(b"key (vigenere): LUNAR", lines[1])
                # Too small a sample for sequences of 4 letters: fewer, and a word of it.
                self.assertEqual(b"coincidence: " + shown + b": 2320 letters, too few for sequences of 4 letters"
                                 b" (50000 needed): sequences of 2 learnt\n", run.stderr)
                self.assertEqual(0, run.status)

    @unittest.skipIf(WINDOWS, "no endless device under Wine")
    def test_endless_language_sample_read_only_as_far_as_used(self):
        # Only the sample's first 16 Mi letters are learnt from: an endless
        # sample ends there (else the run outlasts the tests' time limit).
        text = self.sample("vigenere-5.txt")
        run = self.run_args(["-k", "--language", "/dev/urandom", "vigenere-5.txt"])
        self.after_report(run, text)
        self.assertEqual(b"", run.stderr)
        self.assertEqual(0, run.status)

    def test_language_sample_failures(self):
        self.sample("vigenere-5.txt")
        with open(os.path.join(self.dir, "digits.txt"), "wb") as f:
            f.write(b"1234 5678\n")
        cases = [("missing.txt", b"coincidence: missing.txt: No such file or directory\n"),
                 ("digits.txt", b"coincidence: digits.txt: no letters to learn the language from\n")]
        for name, message in cases:
            with self.subTest(name):
                run = self.run_args(["-k", "--language", name, "vigenere-5.txt"])
                self.assertEqual(b"", run.stdout)
                self.assertEqual(message, run.stderr)
                self.assertEqual(1, run.status)

    # Prose of each language, its letters' diacritics written as the base
    # letters (as the tool reads them), with the key it is enciphered with.
    PROSE = {
        "german": (b"Am Morgen ging der alte Fischer hinunter zum Hafen, wo die Boote schon auf ihn warteten. "
                   b"Der Wind kam kalt vom Meer, und die Moewen schrien ueber den Daechern der kleinen Stadt. "
                   b"Er dachte an seine Tochter, die in der fernen Stadt studierte und nur selten nach Hause kam. "
                   b"Heute wollte er weit hinausfahren, denn die Fische waren in den letzten Wochen weniger "
                   b"geworden, und der Winter stand vor der Tuer.", b"WOLKE"),
        "french": (b"Le matin, la vieille femme ouvrait les volets de sa maison et regardait longtemps la mer. "
                   b"Les bateaux rentraient lentement au port, suivis par les mouettes qui criaient au-dessus "
                   b"des vagues. Elle se souvenait de son mari, parti un jour d'hiver et jamais revenu, et "
                   b"chaque matin elle attendait encore, assise pres de la fenetre, sans rien dire a personne.",
                   b"NUAGE"),
        "spanish": (b"Cuando llego la primavera, los ninos del pueblo salieron a jugar en la plaza mientras sus "
                    b"madres hablaban bajo los arboles. El viejo maestro los miraba desde la ventana de la "
                    b"escuela y recordaba los anos en que el tambien corria por esas mismas calles, sin saber "
                    b"todavia que la vida pasaria tan deprisa y que nunca volveria a ver a sus hermanos.",
                    b"PLAYA"),
    }

    def test_built_in_languages(self):
        import json
        for language, (plain, key) in self.PROSE.items():
            text = self.enciphered(plain, key)
            self.put("cipher.txt", text)
            shown = language.capitalize().encode()
            for asked, suffix in ((language, b""), ("auto", b" (" + shown + b")")):
                with self.subTest(language=language, asked=asked):
                    run = self.run_args(["-l", "-k", "--language", asked, "cipher.txt"])
                    lines = self.after_report(run, text, letters=True)
                    self.assertRegex(lines[0], rb"^key length: 5 \(n-gram probability [01]\.[0-9]{3}; column "
                                     rb"coincidence [0-9]+\.[0-9] sigma above random letters\)"
                                     + re.escape(suffix) + rb"$")
                    self.assertEqual(b"key (vigenere): " + key, lines[1])
                    self.assertTrue(lines[2].startswith(b"preview: " + plain[:20]), lines[2])
                    run = self.run_args(["--json", "-l", "-k", "--language", asked, "cipher.txt"])
                    found = json.loads(run.stdout)
                    self.assertEqual(language, found["key"]["language"])
                    # The language's chance among the languages, when they were weighed.
                    chance = found["key_search"]["language_probability"]
                    if asked == "auto":
                        self.assertGreaterEqual(chance, 0.9)
                    else:
                        self.assertIsNone(chance)
                    # A given period: that period's key, read in the language found.
                    run = self.run_args(["-l", "--period", "10", "--language", asked, "cipher.txt"])
                    lines = self.after_report(run, text, letters=True)
                    self.assertTrue(lines[0].startswith(b"period: 10 (") and lines[0].endswith(b")" + suffix),
                                    lines[0])
                    self.assertEqual(b"key (vigenere): " + key * 2, lines[1])

    def test_every_language_tried_finds_the_key_of_a_short_text(self):
        # Too few letters for the key length to stand out in the pooled
        # model, whose chances are flatter than German's: German's own reading
        # finds it with every language tried as with German named.
        import json
        for plain, key in ((b"Die Glocken der Kirche laeuteten, als der Zug ankam.", b"STURM"),
                           (b"Nach dem Regen roch der Wald nach Moos und feuchter Erde.", b"WOLKE")):
            with self.subTest(key=key):
                self.put("cipher.txt", self.enciphered(plain, key))
                for asked in ("german", "auto"):
                    run = self.run_args(["--json", "-l", "-k", "--language", asked, "cipher.txt"])
                    found = json.loads(run.stdout)["key"]
                    self.assertIsNotNone(found, asked)
                    self.assertEqual((key.decode(), "german"), (found["key"], found["language"]))

    def test_language_name_and_a_file_of_that_name(self):
        # The name wins; the file is read with a '/' or a '.' in its word.
        import json
        plain, key = self.PROSE["german"]
        self.put("cipher.txt", self.enciphered(plain, key))
        self.put("german", b"The quick brown fox jumps over the lazy dog. " * 50)
        for word, language in (("german", "german"), ("./german", "sample"), ("auto", "german")):
            with self.subTest(word):
                run = self.run_args(["--json", "-l", "-k", "--language", word, "cipher.txt"])
                self.assertEqual(language, json.loads(run.stdout)["key"]["language"])

    def test_every_language_tried_on_random_letters_claims_nothing(self):
        import json
        rng = random.Random(11)
        for size in (60, 300, 3000):
            with self.subTest(size=size):
                self.put("random.txt", bytes(rng.choice(CAPITALS) for _ in range(size)))
                run = self.run_args(["--json", "-k", "-p", "20", "--language", "auto", "random.txt"])
                self.assertIsNone(json.loads(run.stdout)["key"])

    # Prose of languages none of the built-in models knows: each read as its
    # nearest (Dutch or Swedish as German, Indonesian as Italian) with every language
    # tried is a false certainty; the key is still found, the language named none.
    UNKNOWN_PROSE = {
        "dutch": (b"Op een koude ochtend liep de oude visser langs de haven, waar de boten nog stil op het water "
                  b"lagen. De wind kwam uit het noorden en de meeuwen riepen boven de daken van het kleine dorp. "
                  b"Hij dacht aan zijn dochter, die in de grote stad woonde en maar zelden naar huis kwam. Vandaag "
                  b"wilde hij ver de zee op varen, want de vis was de laatste weken schaars geworden en de winter "
                  b"stond voor de deur.", b"WOLKE"),
        "indonesian": (b"Pada pagi yang dingin itu, nelayan tua berjalan menyusuri pelabuhan, tempat perahu masih "
                       b"diam di atas air. Angin bertiup dari utara dan burung camar berteriak di atas atap rumah "
                       b"desa kecil itu. Dia memikirkan putrinya yang tinggal di kota besar dan jarang pulang ke "
                       b"rumah. Hari ini dia ingin berlayar jauh ke laut, karena ikan semakin sedikit dalam beberapa "
                       b"minggu terakhir.", b"NUAGE"),
        "swedish": (b"En kall morgon gick den gamle fiskaren langs hamnen, dar batarna fortfarande lag stilla pa "
                    b"vattnet. Vinden kom fran norr och masarna skrek over taken i den lilla byn. Han tankte pa sin "
                    b"dotter, som bodde i den stora staden och sallan kom hem. I dag ville han fara langt ut pa "
                    b"havet, eftersom fisken hade blivit sallsynt de senaste veckorna och vintern stod for dorren.",
                    b"STORM"),
    }

    def test_a_language_none_of_the_models_knows_is_named_none(self):
        import json
        for language, (plain, key) in self.UNKNOWN_PROSE.items():
            with self.subTest(language):
                self.put("cipher.txt", self.enciphered(plain, key))
                run = self.run_args(["--json", "-l", "-k", "--language", "auto", "cipher.txt"])
                found = json.loads(run.stdout)
                self.assertEqual(key.decode(), found["key"]["key"])
                self.assertIsNone(found["key"]["language"])
                # No false certainty: the likeliest language's chance says it is in doubt.
                self.assertLess(found["key_search"]["language_probability"], 0.9)

    def test_a_short_text_of_a_language_none_of_the_models_knows_gets_no_wrong_key(self):
        # About 10 letters a column: the pooled model reads such a text too
        # weakly for each column's letter to be sure, and a language's own key
        # (a letter off, or another key length) is no likelier for that.
        import json
        for language, plain, key in (("dutch", b"p het water lagen. De wind kwam uit het noorden en de meeuwen ri", b"RYBAZ"),
                                     ("indonesian", b"yusuri pelabuhan, tempat perahu masih diam di atas air. Angin bertiup "
                                      b"dari utara dan burung camar berteriak di atas atap rumah desa ke", b"DHJXMQHZMOG"),
                                     ("indonesian", b"elayan tua berjalan menyusuri pela", b"LPG")):
            with self.subTest(language=language, key=key):
                self.assertIn(plain, self.UNKNOWN_PROSE[language][0])
                self.put("cipher.txt", self.enciphered(plain, key))
                run = self.run_args(["--json", "-l", "-k", "-p", "40", "--language", "auto", "cipher.txt"])
                found = json.loads(run.stdout)["key"]
                self.assertIn(None if found is None else found["key"], (None, key.decode()))

    PLAIN = (b"The keeper climbed the stair at dusk and lit the great lamp, then sat by the "
             b"window to watch the ships go by on the dark water until the morning came.")

    def enciphered(self, plain, key):
        """Vigenere, letters only taking key positions, case kept."""
        out = bytearray()
        i = 0
        for b in plain:
            if 65 <= b <= 90 or 97 <= b <= 122:
                base = 65 if b <= 90 else 97
                out.append(base + (b - base + key[i % len(key)] - 65) % 26)
                i += 1
            else:
                out.append(b)
        return bytes(out)

    def test_crib_where_it_stands(self):
        # 6 letters a column: too few without the crib.
        text = self.enciphered(self.PLAIN[:80], b"NORTHWIND")
        self.put("short.txt", text)
        run = self.run_args(["-l", "-p", "12", "--crib", "lamp", "short.txt"])
        lines = self.after_report(run, text, letters=True, periods=12)
        self.assertTrue(lines[0].startswith(b"key length: 9 (n-gram probability "), lines[0])
        self.assertEqual(b"key (vigenere): NORTHWIND", lines[1])
        self.assertEqual(b'crib "LAMP" at letter 45', lines[2])
        self.assertTrue(lines[3].startswith(b"preview: The keeper climbed"), lines[3])
        run = self.run_args(["--json", "-l", "-p", "12", "--crib", "LAMP", "short.txt"])
        import json
        self.assertEqual({"word": "LAMP", "letter": 45, "places": 1}, json.loads(run.stdout)["key"]["crib"])

    def test_crib_said_many_times_stands_at_no_one_place(self):
        # "THE" stands many times in the plaintext: no one place is named.
        name = "vigenere-13-mixed.txt"
        self.sample(name)
        run = self.run_args(["-l", "-k", "-p", "20", "--crib", "the", name])
        lines = run.stdout.split(NL)
        at = next(i for i, line in enumerate(lines) if line.startswith(b"key length: "))
        self.assertTrue(lines[at].startswith(b"key length: 13 (n-gram probability "), lines[at])
        self.assertEqual(b"key (vigenere): HARBOURMASTER", lines[at + 1])
        self.assertRegex(lines[at + 2], rb'^crib "THE" fits at [0-9]+ places$')
        places = int(lines[at + 2].split()[4])
        self.assertGreater(places, 1)
        run = self.run_args(["--json", "-l", "-k", "-p", "20", "--crib", "THE", name])
        import json
        self.assertEqual({"word": "THE", "letter": None, "places": places}, json.loads(run.stdout)["key"]["crib"])

    def test_crib_is_no_proof_of_a_period(self):
        # Keys longer than the periods scanned: with or without a crib from
        # the plaintext, no period stands out.
        for name, args in (("beaufort-14.txt", ["--cipher", "beaufort", "--crib", "CITY"]),
                           ("vigenere-13-mixed.txt", ["-l", "--crib", "THE"])):
            with self.subTest(name):
                self.sample(name)
                run = self.run_args(["-k"] + args + [name])
                lines = run.stdout.split(NL)
                self.assertIn(b"key length: no period from 1 to 10 stands out", lines)
                self.assertFalse(any(line.startswith(b"crib ") for line in lines))
                self.assertEqual(0, run.status)

    def test_crib_that_fits_nowhere(self):
        text = self.enciphered(self.PLAIN, b"NORTHWIND")
        self.put("cipher.txt", text)
        longer = "E" * 200
        # No text that cannot say the crib has a key length claimed for it;
        # with the period given, the key, and the crib said to fit nowhere.
        run = self.run_args(["-l", "-p", "12", "--crib", longer, "cipher.txt"])
        lines = self.after_report(run, text, letters=True, periods=12)
        self.assertEqual(b"key length: no period from 1 to 12 stands out", lines[0])
        self.assertEqual(0, run.status)
        run = self.run_args(["-l", "-p", "12", "--period", "9", "--crib", longer, "cipher.txt"])
        lines = self.after_report(run, text, letters=True, periods=12)
        self.assertEqual(b"key (vigenere): NORTHWIND", lines[1])
        self.assertEqual(b'crib "' + longer.encode() + b'" fits nowhere', lines[2])
        self.assertEqual(0, run.status)

    def test_crib_of_other_characters_is_a_usage_error(self):
        self.put("cipher.txt", b"ABCDEFGHIJ")
        for crib in ("AT DAWN", "DAWN1", "caf\u00e9", ""):
            with self.subTest(crib):
                run = self.run_args(["--crib", crib, "cipher.txt"])
                self.assertEqual(b"", run.stdout)
                self.assertIn(b"invalid crib" if crib else b"requires a non-empty argument", run.stderr)
                self.assertEqual(2, run.status)

    def test_kasiski(self):
        import json
        text = self.sample("vigenere-5.txt")
        run = self.run_args(["--kasiski", "vigenere-5.txt"])
        lines = self.after_report(run, text)
        self.assertRegex(lines[0], rb"^repeated sequences: [0-9]+ of 3 or more letters$")
        self.assertRegex(lines[1], rb"^  [A-Z]{3,} at [0-9]+ and [0-9]+, distance [0-9]+$")
        self.assertTrue(lines[-1].startswith(b"periods dividing their distances: 1:"), lines[-1])
        counts = [int(p.split(b":")[1]) for p in lines[-1].split(b": ", 1)[1].split()]
        self.assertEqual(10, len(counts))
        # A key of 5: period 5 divides more distances than 2, 3, 4, 6, 7, 8 or 9.
        self.assertGreater(counts[4], max(counts[1], counts[2], counts[3], counts[5], counts[6], counts[7], counts[8]))
        run = self.run_args(["--json", "--kasiski", "vigenere-5.txt"])
        found = json.loads(run.stdout)["kasiski"]
        self.assertEqual(counts, found["divides"])
        self.assertEqual(["repeats", "cut", "examined", "longest", "divides"], list(found))
        # The whole text examined: every character counted.
        self.assertFalse(found["cut"])
        self.assertEqual(json.loads(run.stdout)["characters"], found["examined"])
        first = found["longest"][0]
        letters = text.replace(b"\n", b"").replace(b" ", b"")
        at = first["first"] - 1
        self.assertEqual(first["letters"].encode(), letters[at:at + len(first["letters"])])
        self.assertEqual(first["letters"].encode(),
                         letters[at + first["distance"]:at + first["distance"] + len(first["letters"])])

    def test_key_of_a_file_counted_in_chunks(self):
        # Past 16 MiB a file is counted in chunks on several threads: the key
        # search reads the first chunk's characters.
        text = self.sample("vigenere-5.txt")
        letters = bytes(b for b in text if 65 <= b <= 90)
        letters = letters[: len(letters) - len(letters) % 5]
        self.put("big.txt", letters * ((17 << 20) // len(letters) + 1))
        run = self.run_args(["-k", "--kasiski", "big.txt"])
        lines = run.stdout.split(NL)
        at = next(i for i, line in enumerate(lines) if line.startswith(b"key length: "))
        self.assertTrue(lines[at].startswith(b"key length: 5 (n-gram probability 0.99"), lines[at])
        self.assertEqual(b"key (vigenere): LUNAR", lines[at + 1])
        self.assertEqual(b"the text is mostly one passage repeated %d times" % ((17 << 20) // len(letters) + 1),
                         lines[at + 3])
        self.assertEqual(b"repeated sequences: ", lines[at + 4][:20])
        self.assertIn(b"in the first 1048576 characters", lines[at + 4])
        self.assertEqual(0, run.status)

    def test_ciphertext_written_out_again_and_again(self):
        # The file 30 times over: 89 divides its length, and a key of 89
        # lines its copies up, but they say nothing the first did not.
        text = self.sample("vigenere-5.txt")
        self.put("thirty.txt", text * 30)
        for periods in ("100", "20"):
            with self.subTest(periods):
                run = self.run_args(["-k", "-p", periods, "thirty.txt"])
                lines = run.stdout.split(NL)
                at = next(i for i, line in enumerate(lines) if line.startswith(b"key length: "))
                self.assertTrue(lines[at].startswith(b"key length: 5 (n-gram probability "), lines[at])
                self.assertEqual(b"key (vigenere): LUNAR", lines[at + 1])
                self.assertIn(b"the text is mostly one passage repeated 30 times", lines)
                self.assertFalse(any(b"try --periods" in line for line in lines))
        run = self.run_args(["--json", "-k", "-p", "100", "thirty.txt"])
        import json
        found = json.loads(run.stdout)
        self.assertEqual(5, found["key"]["period"])
        self.assertEqual(30, found["key_search"]["repeated"])
        run = self.run_args(["--json", "-k", "-p", "100", "vigenere-5.txt"])
        self.assertIsNone(json.loads(run.stdout)["key_search"]["repeated"])

    def test_texts_too_short_for_a_key(self):
        for name, data in (("empty.txt", b""), ("digits.txt", b"1234 5678"), ("one.txt", b"Q"),
                           ("few.txt", b"QXJ")):
            with self.subTest(name):
                self.put(name, data)
                run = self.run_args(["-k", "--kasiski", name])
                lines = self.after_report(run, data)
                self.assertEqual(b"key length: no period from 1 to 10 stands out", lines[0])
                self.assertIn(b"repeated sequences: 0 of 3 or more letters", lines)
                self.assertEqual(0, run.status)
        # Fewer letters than the period given: a key of that many letters all the same.
        run = self.run_args(["--period", "8", "few.txt"])
        lines = self.after_report(run, b"QXJ")
        self.assertTrue(lines[0].startswith(b"period: 8 ("), lines[0])
        self.assertRegex(lines[1], rb"^key \(vigenere\): [A-Z?]{8}$")  # a column without letters has no key letter

    def test_chart_one_bar_per_period(self):
        text = self.sample("vigenere-5.txt")
        run = self.run_args(["--chart", "-p", "12", "vigenere-5.txt"])
        lines = self.after_report(run, text, periods=12)
        bars = [line for line in lines if line[:3].strip().isdigit()]
        self.assertEqual(list(range(1, 13)), [int(line[:3]) for line in bars])
        # Periods 5 and 10 stand out: their bars are the longest.
        lengths = [line.count(b"#") for line in bars]
        self.assertEqual({5, 10}, {d for d, n in enumerate(lengths, 1) if n >= sorted(lengths)[-2]})
        self.assertTrue(all(b >= 0x20 and b < 0x7F for line in lines for b in line), lines)


def locale_env(**names):
    """The environment with the locale's variables (LANGUAGE among them) as
    given and no others."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANG")}
    env.update(names)
    return env


# The locales the messages are asked in, and the encoding the output takes
# under each (on Windows a pipe is no UTF-8 console: GBK whatever the name).
CHINESE = {
    "LANG=zh_CN.UTF-8": (locale_env(LANG="zh_CN.UTF-8"), "utf-8"),
    "LANGUAGE=zh_CN": (locale_env(LANGUAGE="zh_CN"), "gbk"),
    "LANGUAGE=zh_CN,LANG=C.UTF-8": (locale_env(LANGUAGE="zh_CN", LANG="C.UTF-8"), "utf-8"),
    "LANGUAGE=zh_CN:en,LANG=en_US.UTF-8": (locale_env(LANGUAGE="zh_CN:en", LANG="en_US.UTF-8"), "utf-8"),
    "LC_MESSAGES=zh_CN.UTF-8,LANG=C.UTF-8": (locale_env(LC_MESSAGES="zh_CN.UTF-8", LANG="C.UTF-8"), "utf-8"),
}
ENGLISH = {
    "LANG=C": locale_env(LANG="C"),
    "LANG=en_US.UTF-8": locale_env(LANG="en_US.UTF-8"),
    # gettext's rule: LANGUAGE counts for nothing in the C locale.
    "LANG=C,LANGUAGE=zh_CN": locale_env(LANG="C", LANGUAGE="zh_CN"),
}
TRY = "\n请尝试执行 'coincidence --help' 来获取更多信息。\n"

# The command line's own messages in Chinese: name, arguments, the start of
# standard output, the whole of standard error (with the encoding filled in),
# the exit status.
CHINESE_LINES = [
    ("help", ["--help"], "用法：coincidence [选项]... [文件]...\n", "", 0),
    ("usage_unknown_option", ["--perods=3", "abab.txt"], "",
     "coincidence: 无法识别的选项 '--perods'" + TRY, 2),
    ("usage_number", ["-p", "0", "abab.txt"], "",
     "coincidence: 无效的周期数 '0'：应为 1 到 100 的整数" + TRY, 2),
    ("usage_cipher_key", ["--cipher", "porta", "--with-key", "AB1", "abab.txt"], "",
     "coincidence: 无效的密钥 'AB1'（porta）：只能是字母 A-Z 或 a-z" + TRY, 2),
    ("file_missing", ["missing.txt"], "", "coincidence: missing.txt: 没有那个文件或目录\n", 1),
    ("file_directory", ["adir"], "", "coincidence: adir: 是一个目录\n", 1),
    ("no_key_to_decipher", ["--decipher", "abab.txt"], "",
     "coincidence: abab.txt: 没有找到密钥，未解密任何内容\n", 0),
    # The dialogue's prompt is its own, the message after it the catalog's.
    ("dialogue_no_name", [], "请输入文件名：", "coincidence: 没有给出文件名\n", 1),
]


class Language(InFolder):
    """The command line's own messages in the reader's language; the
    dialogue's words, the table and the JSON the same in every one."""

    def setUp(self):
        super().setUp()
        for name, data in FILES.items():
            self.put(name, data)
        os.mkdir(os.path.join(self.dir, "adir"))
        with open(os.path.join(SAMPLES, "vigenere-5.txt"), "rb") as f:
            self.put("vigenere-5.txt", f.read())

    def run_in(self, env, args, stdin=b""):
        return Run(stdin, self.dir, args=args, env=env)

    def test_messages_in_chinese(self):
        for locale, (env, encoding) in CHINESE.items():
            encoding = "gbk" if WINDOWS else encoding
            for name, args, stdout, stderr, status in CHINESE_LINES:
                with self.subTest(locale=locale, case=name):
                    run = self.run_in(env, args)
                    self.assertTrue(run.stdout.startswith(stdout.encode(encoding).replace(b"\n", NL)),
                                    run.stdout[:200])
                    self.assertEqual(stderr.encode(encoding), run.stderr)
                    self.assertEqual(status, run.status)

    def test_messages_in_english(self):
        for locale, env in ENGLISH.items():
            utf8 = not WINDOWS and env["LANG"] != "C"
            for name, args, _, _, status in CHINESE_LINES:
                with self.subTest(locale=locale, case=name):
                    run = self.run_in(env, args)
                    # As in the C locale, the dialogue's words in this
                    # locale's encoding.
                    want = self.run_args(args).stdout
                    for words in ("prompt", "header"):
                        want = want.replace(GBK[words], UTF8[words]) if utf8 else want
                    self.assertEqual(want, run.stdout)
                    self.assertEqual(self.run_args(args).stderr, run.stderr)
                    self.assertEqual(status, run.status)
            with self.subTest(locale=locale, case="words"):
                self.assertTrue(self.run_in(env, ["--help"]).stdout.startswith(b"Usage: coincidence"))
                self.assertEqual(b"coincidence: missing.txt: No such file or directory\n",
                                 self.run_in(env, ["missing.txt"]).stderr)

    def test_key_and_kasiski_lines_in_chinese(self):
        env, encoding = CHINESE["LANG=zh_CN.UTF-8"]
        encoding = "gbk" if WINDOWS else encoding
        words = GBK if encoding == "gbk" else UTF8
        # Each line after the report, as a pattern; Kasiski's longest
        # sequences, as many as there are, between its first and last line.
        sequence = r"  [A-Z]{3,} 位于 \d+ 和 \d+，距离 \d+"
        for args, want in ((["-k", "vigenere-5.txt"], [r"密钥长度：5（n 元语法概率 [01]\.\d{3}；"
                                                        r"各列重合指数高于随机字母 \d+\.\d sigma）",
                                                        "密钥（vigenere）：LUNAR", "预览：THEKE EPERO .*"]),
                           (["--period", "5", "vigenere-5.txt"], [r"周期：5（各列重合指数高于随机字母 \d+\.\d sigma）",
                                                                 "密钥（vigenere）：LUNAR", "预览：.*"]),
                           (["-p", "3", "-k", "abab.txt"], ["密钥长度：1 到 3 之间没有突出的周期"]),
                           (["--kasiski", "vigenere-5.txt"], [r"重复序列：\d+ 个长度为 3 个或更多字母的序列", sequence,
                                                              r"整除其距离的周期：( \d+:\d+){10}"])):
            with self.subTest(args=args):
                run = self.run_in(env, args)
                with open(os.path.join(self.dir, args[-1]), "rb") as f:
                    text = f.read()
                periods = int(args[args.index("-p") + 1]) if "-p" in args else 10
                report = report_bytes(text, words=words, periods=periods)
                self.assertEqual(report, run.stdout[:len(report)])
                lines = [line.decode(encoding) for line in run.stdout[len(report):].split(NL)[:-1]]
                if sequence in want:
                    want = want[:1] + [sequence] * (len(lines) - 2) + want[-1:]
                self.assertEqual(len(want), len(lines), lines)
                for line, pattern in zip(lines, want):
                    self.assertRegex(line, "^" + pattern + "$")
                self.assertEqual(b"", run.stderr)

    def test_dialogue_table_and_json_alike_in_every_language(self):
        # Pairs of one encoding: the one in Chinese, the one in English.
        pairs = [(CHINESE["LANG=zh_CN.UTF-8"][0], ENGLISH["LANG=en_US.UTF-8"]),
                 (CHINESE["LANGUAGE=zh_CN"][0], ENGLISH["LANG=C"])]
        for zh, en in pairs:
            for args, stdin in (([], b"abab.txt\n"), ([], b"missing.txt\n"), (["abc.txt"], b""),
                                (["--json", "-k", "--kasiski", "vigenere-5.txt"], b""),
                                (["--decipher", "vigenere-5.txt"], b"")):
                with self.subTest(args=args, stdin=stdin, locale=zh.get("LANG") or zh.get("LANGUAGE")):
                    self.assertEqual(self.run_in(en, args, stdin).stdout, self.run_in(zh, args, stdin).stdout)


def on_screen(output, columns=200):
    """The lines a terminal shows after it is sent `output` (UTF-8 with
    replacement, as a UTF-8 terminal decodes it), trailing blanks dropped and
    blank lines at the end left out."""
    import pyte
    screen = pyte.Screen(columns, output.count(b"\n") + 10)  # room for every line: nothing scrolls away
    screen.set_mode(pyte.modes.LNM)  # a line break starts the line anew, as a terminal's output mode does
    pyte.ByteStream(screen).feed(output)
    lines = [line.rstrip() for line in screen.display]
    while lines and not lines[-1]:
        lines.pop()
    return lines


def as_written(output):
    """The lines of `output` as the tool computed them, decoded alike."""
    lines = output.decode("utf-8", "replace").replace("\r\n", "\n").split("\n")
    return [line.rstrip() for line in (lines[:-1] if lines and not lines[-1] else lines)]


def have_pyte():
    """Whether the terminal emulator pyte can be imported: Debian's
    python3-pyte (pure Python) serves another interpreter of the system's
    version too, such as one a version manager puts first on the PATH."""
    try:
        import pyte  # noqa: F401
        return True
    except ImportError:
        pass
    debian = "/usr/lib/python3/dist-packages"
    if os.path.isdir(debian):
        sys.path.append(debian)
        try:
            import pyte  # noqa: F401,F811
            return True
        except ImportError:
            sys.path.remove(debian)
    return False


HAVE_PYTE = have_pyte()


# A ciphertext that tries to take the screen: CSI in its UTF-8 form (C2 9B)
# moves the cursor up and erases lines, then the raw byte, ESC and an invalid
# sequence.
HOSTILE = b"\xc2\x9b2A\xc2\x9b2K\xc2\x9b" b"1A\x9b2K\x1b[1A\x1b[2K\xe5\xaf\xc3(\x07"


@unittest.skipUnless(HAVE_PYTE, "needs pyte (python3-pyte)")
class Family(InFolder):
    """The other ciphers of the period test, the key given, the text deciphered."""

    PLAIN = (b"The harbour town woke slowly on the morning the new keeper arrived. Fishing\n"
             b"boats were already out beyond the breakwater, their lamps still burning in the\n"
             b"grey light, and the gulls had begun their daily quarrel over the nets that lay\n"
             b"drying along the quay. Nobody paid much attention to the young woman who\n"
             b"stepped off the coach with a single trunk and a letter of appointment folded\n"
             b"into her coat pocket. She walked up the hill road to the lighthouse without\n"
             b"stopping, although the wind pushed hard against her and the path was steep.\n")

    @staticmethod
    def encipher(plain, how, key):
        """Letters only take key positions (autokey's key runs on), case kept."""
        out = bytearray()
        stream = [k - 65 if 65 <= k <= 90 else k - 48 for k in key]
        i = 0
        for b in plain:
            if not (65 <= b <= 90 or 97 <= b <= 122):
                out.append(b)
                continue
            base = 65 if b <= 90 else 97
            p = b - base
            if how == "porta":
                k = stream[i % len(stream)] // 2
                c = 13 + (p + k) % 13 if p < 13 else (p - 13 - k) % 13
            elif how == "autokey":
                c = (p + stream[i]) % 26
                stream.append(p)
            else:
                c = (p + stream[i % len(stream)]) % 26
            out.append(base + c)
            i += 1
        return bytes(out)

    def test_each_cipher_found_by_itself(self):
        cases = [("porta", b"SECRET", "SECRET", 6), ("gronsfeld", b"31415", "31415", 5),
                 ("autokey", b"QUEEN", "QUEEN", 5), ("vigenere", b"COMPASS", "COMPASS", 7)]
        for how, key, shown, period in cases:
            with self.subTest(how):
                self.put("c.txt", self.encipher(self.PLAIN, how, key))
                run = self.run_args(["-l", "--json", "--cipher", "auto", "-k", "c.txt"])
                found = json.loads(run.stdout)
                self.assertEqual((how, shown, period), (found["key"]["cipher"], found["key"]["key"],
                                                       found["key"]["period"]))
                self.assertGreaterEqual(found["key"]["probability"], 0.9)
                self.assertEqual("auto", found["key_search"]["cipher"])
                letters = bytes(b for b in self.PLAIN if chr(b).isalpha()).upper().decode()
                self.assertEqual(letters, found["key"]["plaintext"])

    def test_decipher_writes_the_whole_text_as_it_stands(self):
        self.put("c.txt", self.encipher(self.PLAIN, "porta", b"SECRET"))
        run = self.run_args(["-l", "--cipher", "porta", "--decipher", "c.txt"])
        self.assertEqual((self.PLAIN, b"", 0), (run.stdout, run.stderr, run.status))
        # The key given: nothing sought.
        self.put("g.txt", self.encipher(self.PLAIN, "gronsfeld", b"2718"))
        run = self.run_args(["-l", "--cipher", "gronsfeld", "--with-key", "2718", "--decipher", "g.txt"])
        self.assertEqual((self.PLAIN, 0), (run.stdout, run.status))
        run = self.run_args(["-l", "-k", "--json", "--cipher", "gronsfeld", "--with-key", "2718", "g.txt"])
        self.assertEqual("2718", json.loads(run.stdout)["key"]["key"])
        self.put("a.txt", self.encipher(self.PLAIN, "autokey", b"LIGHT"))
        run = self.run_args(["-l", "--cipher", "autokey", "--with-key", "light", "--decipher", "a.txt"])
        self.assertEqual(self.PLAIN, run.stdout)

    def test_crib_under_a_key_given(self):
        self.put("c.txt", self.encipher(self.PLAIN, "porta", b"SECRET"))
        run = self.run_args(["-l", "-k", "--cipher", "porta", "--with-key", "secret", "--crib", "breakwater", "c.txt"])
        lines = run.stdout.split(NL)
        self.assertIn(b"key (porta): SECRET", lines)
        self.assertIn(b'crib "BREAKWATER" at letter 91', lines)

    def test_decipher_with_no_key_invents_nothing(self):
        rng = random.Random(11)
        self.put("r.txt", bytes(rng.choice(CAPITALS) for _ in range(400)))
        run = self.run_args(["--decipher", "r.txt"])
        self.assertEqual((b"", b"coincidence: r.txt: no key found, nothing deciphered\n", 0),
                         (run.stdout, run.stderr, run.status))

    def test_three_letters_get_no_claim(self):
        self.put("t.txt", b"QZX")
        run = self.run_args(["--json", "--cipher", "auto", "-k", "t.txt"])
        self.assertIsNone(json.loads(run.stdout)["key"])


class Screen(unittest.TestCase):
    """What a terminal shows: the lines the tool computed, whatever the text
    and the names hold."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        with open(os.path.join(SAMPLES, "vigenere-5.txt"), "rb") as f:
            self.cipher = f.read()

    def tearDown(self):
        self.tmp.cleanup()

    def put(self, name, data):
        where = os.path.join(os.fsencode(self.dir), name) if isinstance(name, bytes) else os.path.join(self.dir, name)
        with open(where, "wb") as f:
            f.write(data)

    def run_in(self, locale, args, stdin=b""):
        return Run(stdin, self.dir, args=args, env=dict(os.environ, LC_ALL=locale))

    def assert_shown_as_written(self, output):
        self.assertEqual(as_written(output), on_screen(output))

    def test_hostile_text_leaves_the_verdict_on_the_screen(self):
        self.put("hostile.txt", HOSTILE + self.cipher)
        for locale in ("C.UTF-8", "C"):
            with self.subTest(locale=locale):
                run = self.run_in(locale, ["-k", "-p", "12", "hostile.txt"])
                self.assertEqual(0, run.status)
                self.assert_shown_as_written(run.stdout)
                shown = on_screen(run.stdout)
                self.assertTrue(any(line.startswith("key length: ") for line in shown), shown)
                self.assertTrue(any(line.startswith("key (vigenere): ") for line in shown), shown)
                preview = [line for line in shown if line.startswith("preview: ")]
                self.assertEqual(1, len(preview), shown)
                # Every control shows as '?'; the letters among them are deciphered.
                self.assertRegex(preview[0], r"^preview: \?2.\?2.\?1.\?2.\?\[1.\?\[2.\?\?\(\?THE")

    @unittest.skipIf(WINDOWS, "the console's code page decides on Windows, and no locale")
    def test_hostile_names_in_headers_and_messages(self):
        names = [b"\xc2\x9b2Aa.txt", b"\x1b[2Jb.txt", b"\x9b" b"1Ac.txt"]
        for name in names:
            self.put(name, self.cipher)
        for locale in ("C.UTF-8", "C"):
            with self.subTest(locale=locale):
                # Two headers, then a message about a missing file, on one terminal.
                proc = subprocess.run(COMMAND + [os.fsdecode(n) for n in names + [b"\x1b[1Amissing\xc2\x85.txt"]],
                                      stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                      cwd=self.dir, timeout=TIMEOUT, env=dict(os.environ, LC_ALL=locale))
                self.assertEqual(1, proc.returncode)
                self.assert_shown_as_written(proc.stdout)
                shown = on_screen(proc.stdout)
                self.assertIn("==> ?2Aa.txt <==", shown)
                self.assertIn("==> ?[2Jb.txt <==", shown)
                self.assertIn("==> ?1Ac.txt <==", shown)
                self.assertIn("coincidence: ?[1Amissing?.txt: No such file or directory", shown)

    def test_hostile_name_typed_in_the_dialogue(self):
        run = self.run_in("C.UTF-8", [], stdin=b"\x1b[2J\xc2\x9b" b"1Agone.txt\n")
        # Windows refuses a control character in a name before looking for
        # the file: only how the name is shown is the same there.
        reason = b"Invalid argument" if WINDOWS else b"No such file or directory"
        self.assertEqual(b"coincidence: ?[2J?1Agone.txt: " + reason + b"\n", run.stderr)
        self.assert_shown_as_written(run.stderr)

    def test_hostile_values_in_usage_errors(self):
        for args in ([b"--cipher=\x1b[2J\xc2\x9b" b"1A"], [b"--periods", b"\x1b[1A\x9b"], [b"--x\x1b[1A"]):
            args = [os.fsdecode(a) for a in args]
            with self.subTest(args=args):
                run = self.run_in("C.UTF-8", args + ["x.txt"])
                self.assertEqual(2, run.status)
                self.assertNotIn(b"\x1b", run.stderr)
                self.assertNotIn(b"\xc2\x9b", run.stderr)
                self.assert_shown_as_written(run.stderr)

    @unittest.skipIf(WINDOWS, "the console's code page decides on Windows, and no locale")
    def test_utf8_passes_on_a_utf8_console_only(self):
        self.put("caf\u00e9.txt", self.cipher)
        for locale, header in (("C.UTF-8", "==> caf\u00e9.txt <=="), ("C", "==> caf?.txt <==")):
            with self.subTest(locale=locale):
                run = self.run_in(locale, ["caf\u00e9.txt", "caf\u00e9.txt"])
                self.assertIn(header, on_screen(run.stdout))


# A job-control shell in miniature, started as the leader of a session of its
# own, which it gives its standard input, a terminal, as its controlling one: runs the command in a process group of its own in the
# foreground, writes "stopped" to the report descriptor when the command
# stops, then reads an order line: "cont" gives the terminal back to the
# command and continues it, a number sends that signal to it. At the end it
# writes "exit N" or "signal N". JOB_IGNORE lists signals that the command
# starts with ignored, as after `trap '' INT`.
JOB_SHELL = r"""
import fcntl, os, signal, sys, termios
report = os.fdopen(int(sys.argv[1]), "w")
orders = os.fdopen(int(sys.argv[2]))
command = sys.argv[3:]
signal.signal(signal.SIGTTOU, signal.SIG_IGN)
fcntl.ioctl(0, termios.TIOCSCTTY, 0)
ignored = [int(n) for n in os.environ.pop("JOB_IGNORE", "").split()]
pid = os.fork()
if pid == 0:
    os.setpgid(0, 0)
    os.tcsetpgrp(0, os.getpid())
    for sig in (signal.SIGTTOU, signal.SIGPIPE, signal.SIGINT):
        signal.signal(sig, signal.SIG_DFL)
    for sig in ignored:
        signal.signal(sig, signal.SIG_IGN)
    os.execvp(command[0], command)
try:
    os.setpgid(pid, pid)
except OSError:
    pass
os.tcsetpgrp(0, pid)
while True:
    _, status = os.waitpid(pid, os.WUNTRACED)
    if not os.WIFSTOPPED(status):
        break
    os.tcsetpgrp(0, os.getpgrp())
    report.write("stopped\n")
    report.flush()
    order = orders.readline().strip()
    if order == "cont":
        os.tcsetpgrp(0, pid)
        os.killpg(pid, signal.SIGCONT)
    elif order:
        os.killpg(pid, int(order))
        os.killpg(pid, signal.SIGCONT)
if os.WIFSIGNALED(status):
    report.write("signal %d\n" % os.WTERMSIG(status))
else:
    report.write("exit %d\n" % os.WEXITSTATUS(status))
report.flush()
"""


def read_until(test, fd, marker, got=b"", start=0):
    """What `got` and the reads from fd add up to once `marker` is in it
    from `start` on."""
    import select
    while marker not in got[start:]:
        ready, _, _ = select.select([fd], [], [], TIMEOUT)
        if not ready:
            test.fail("no %r in %r" % (marker, got))
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            chunk = b""
        if not chunk:
            test.fail("output ended before %r: %r" % (marker, got))
        got += chunk
    return got


class Job:
    """The program run by JOB_SHELL on a fresh pseudo-terminal, asked for
    abab.txt."""

    def __init__(self, test, cwd, locale, ignored=()):
        import termios
        self.test = test
        self.master, self.slave = os.openpty()
        self.before = termios.tcgetattr(self.slave)
        self.got = b""
        report_r, report_w = os.pipe()
        orders_r, orders_w = os.pipe()
        env = dict(os.environ, LC_ALL=locale, LANG=locale,
                   JOB_IGNORE=" ".join(str(int(s)) for s in ignored))
        self.proc = subprocess.Popen(
            [sys.executable, "-c", JOB_SHELL, str(report_w), str(orders_r)] + COMMAND,
            stdin=self.slave, stdout=self.slave, stderr=self.slave, cwd=cwd, env=env,
            pass_fds=(report_w, orders_r), start_new_session=True)
        os.close(report_w)
        os.close(orders_r)
        self.report = os.fdopen(report_r)
        self.orders = os.fdopen(orders_w, "w")

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.report.close()
        self.orders.close()
        os.close(self.master)
        os.close(self.slave)

    def read_until(self, marker, start=0):
        """Everything the terminal showed, once `marker` shows from `start` on."""
        self.got = read_until(self.test, self.master, marker, self.got, start)
        return self.got

    def type(self, keys):
        os.write(self.master, keys)

    def mode(self):
        import termios
        return termios.tcgetattr(self.slave)

    def waiting_for_a_key(self):
        """True once the terminal is in the wait's mode: no echo, no line."""
        import termios
        return not self.mode()[3] & (termios.ECHO | termios.ICANON)

    def next_report(self):
        import select
        ready, _, _ = select.select([self.report], [], [], TIMEOUT)
        if not ready:
            self.test.fail("the job did not stop or end: %r" % self.got)
        return self.report.readline().strip()

    def order(self, what):
        self.orders.write(what + "\n")
        self.orders.flush()

    def at_the_wait(self, words):
        self.read_until(words["prompt"])
        self.type(b"abab.txt\r")
        self.read_until(words["pause"])
        self.test.assertTrue(self.waiting_for_a_key())


@unittest.skipIf(WINDOWS or sys.platform == "win32", "POSIX terminals only")
class Terminal(InFolder):
    """Standard input and output are a terminal: the final wait for a key."""

    def setUp(self):
        super().setUp()
        self.put("abab.txt", b"ABAB\n")

    def job(self, locale="C", ignored=()):
        job = Job(self, self.tmp.name, locale, ignored)
        self.addCleanup(job.close)
        return job

    def converse(self, locale, words):
        job = self.job(locale)
        job.at_the_wait(words)
        job.type(b"x")
        self.assertEqual("exit 0", job.next_report())
        got = job.read_until(words["pause"] + b"\r\n")
        self.assertEqual(job.before, job.mode())
        return got

    def test_utf8_locale_gets_utf8_messages(self):
        got = self.converse("C.UTF-8", UTF8)
        self.assertIn(UTF8["header"] + b"\r\n" + b"d=1:avr=0.25 \r\n", got)
        self.assertNotIn(GBK["header"], got)
        self.assertTrue(got.endswith(UTF8["pause"] + b"\r\n"), got)

    def test_c_locale_gets_gbk_bytes(self):
        got = self.converse("C", GBK)
        self.assertIn(GBK["header"] + b"\r\n" + b"d=1:avr=0.25 \r\n", got)
        self.assertTrue(got.endswith(GBK["pause"] + b"\r\n"), got)

    def test_locale_named_but_not_installed_tells_by_its_name(self):
        for locale, words in (("zz_ZZ.UTF-8", UTF8), ("zz_ZZ.utf8@euro", UTF8), ("zz_ZZ.GBK", GBK)):
            with self.subTest(locale=locale):
                got = self.converse(locale, words)
                self.assertIn(words["header"] + b"\r\n", got)

    def test_ending_signal_at_the_wait_restores_the_terminal(self):
        import signal
        for keys, order, sig in ((b"\x03", None, signal.SIGINT), (b"\x1c", None, signal.SIGQUIT),
                                 (None, "15", signal.SIGTERM), (None, "1", signal.SIGHUP)):
            with self.subTest(signal=sig):
                job = self.job()
                job.at_the_wait(GBK)
                if keys:
                    job.type(keys)
                else:
                    # Delivered through a stop, so that the shell can send it.
                    job.type(b"\x1a")
                    self.assertEqual("stopped", job.next_report())
                    job.order(order)
                self.assertEqual("signal %d" % sig, job.next_report())
                self.assertEqual(job.before, job.mode())

    def test_stop_at_the_wait_gives_the_shell_its_terminal(self):
        # Ctrl-Z: while stopped the terminal is as the shell left it; after
        # `fg` the wait takes it up again, shows its message again and ends
        # on one key, not echoed.
        job = self.job()
        job.at_the_wait(GBK)
        shown = len(job.got)
        job.type(b"\x1a")
        self.assertEqual("stopped", job.next_report())
        self.assertEqual(job.before, job.mode())
        job.order("cont")
        job.read_until(GBK["pause"], shown)
        self.assertTrue(job.waiting_for_a_key())
        job.type(b"x")
        self.assertEqual("exit 0", job.next_report())
        got = job.read_until(GBK["pause"] + b"\r\n")
        self.assertEqual(job.before, job.mode())
        self.assertNotIn(b"x", got[shown:])

    def test_signal_ignored_by_the_caller_stays_ignored(self):
        # As after `trap '' INT QUIT`: Ctrl-C and Ctrl-\ do nothing, the key ends the wait.
        import signal
        job = self.job(ignored=(signal.SIGINT, signal.SIGQUIT))
        job.at_the_wait(GBK)
        job.type(b"\x03\x1c")
        job.type(b"x")
        self.assertEqual("exit 0", job.next_report())
        self.assertEqual(job.before, job.mode())

    def test_only_a_key_pressed_after_the_report_ends_the_wait(self):
        # What was typed before the wait (the rest of the name's line, keys
        # pressed ahead) is dropped: the wait is still on when a stop comes,
        # and the key after it ends it.
        for typed in (b"abab.txt extra\r", b"abab.txt\rzz", b"abab.txt\rzz\r", b"  abab.txt\tmore words\r"):
            with self.subTest(typed=typed):
                job = self.job()
                job.read_until(GBK["prompt"])
                job.type(typed)
                shown = job.read_until(GBK["pause"])
                self.assertIn(GBK["header"] + b"\r\n" + b"d=1:avr=0.25 \r\n", shown)
                # A wait that took what was typed before it ends at once; one
                # that did not goes on until the key. A second's look can
                # only miss the first, never fail the second.
                import select
                ready, _, _ = select.select([job.report], [], [], 1.0)
                self.assertEqual([], ready, "the wait ended without a key: %r" % job.got[-40:])
                job.type(b"x")
                self.assertEqual("exit 0", job.next_report())
                self.assertEqual(job.before, job.mode())

    def test_which_stream_is_a_terminal(self):
        # The encoding follows standard output; the wait needs both streams
        # on the terminal, or a report sent to a file would get the wait's
        # message and sit waiting with nothing on the screen.
        master, slave = os.openpty()
        self.addCleanup(os.close, master)
        self.addCleanup(os.close, slave)
        env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")

        # Standard input a pipe, standard output the terminal.
        proc = subprocess.run(COMMAND, input=b"abab.txt\n", stdout=slave, stderr=subprocess.PIPE,
                              cwd=self.tmp.name, env=env, timeout=TIMEOUT)
        self.assertEqual(0, proc.returncode)
        got = read_until(self, master, b"d=10:avr=0 ")
        self.assertTrue(got.startswith(UTF8["prompt"] + UTF8["header"] + b"\r\n"), got)
        self.assertNotIn(UTF8["pause"], got)

        # Standard input the terminal, standard output a pipe: the locale
        # decides the encoding there too.
        os.write(master, b"abab.txt\r")
        proc = subprocess.run(COMMAND, stdin=slave, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              cwd=self.tmp.name, env=env, timeout=TIMEOUT)
        self.assertEqual(0, proc.returncode)
        self.assertEqual(UTF8["prompt"] + report_bytes(b"ABAB", words=UTF8), proc.stdout)


if __name__ == "__main__":
    if not COMMAND:
        sys.exit(__doc__)
    unittest.main(argv=[sys.argv[0]], verbosity=2)
