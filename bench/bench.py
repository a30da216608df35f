#!/usr/bin/env python3
"""Measures coincidence against references timed in the same run, and prints
each figure as a ratio (the machine is shared: absolute times drift).

    bench.py BUILD_DIR WORK_DIR

BUILD_DIR holds coincidence, baseline, gen and peak (built with
-DCOINCIDENCE_BENCH=ON);
WORK_DIR receives the generated ciphertext files (about 2.3 GiB).
"""
import os
import shutil
import subprocess
import statistics
import sys
import time

MiB = 1 << 20
GiB = 1 << 30

# The tool writes its header in the encoding of the locale (UTF-8 under a
# UTF-8 locale), the baseline always in GBK: both run in the C locale, where
# they write the same bytes.
os.environ["LC_ALL"] = "C"


def spawn(argv, stdin_bytes=b""):
    """Runs argv with stdin_bytes on standard input and standard output
    discarded. Returns the wall time in seconds."""
    read_end, write_end = os.pipe()
    os.write(write_end, stdin_bytes)
    os.close(write_end)
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, read_end, 0),
                                           (os.POSIX_SPAWN_DUP2, null.fileno(), 1)])
        _, status = os.waitpid(pid, 0)
        elapsed = time.perf_counter() - start
    os.close(read_end)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("failed: %s" % " ".join(argv))
    return elapsed


def capture(argv, stdin_bytes):
    return subprocess.run(argv, input=stdin_bytes, capture_output=True, check=True).stdout


def times_of(commands, repeat):
    """Wall times of each (argv, stdin) pair, runs interleaved so that a slow
    spell of the machine hits all of them alike."""
    times = [[] for _ in commands]
    for _ in range(repeat):
        for i, (argv, stdin_bytes) in enumerate(commands):
            times[i].append(spawn(argv, stdin_bytes))
    return times


def compare(what, tool, reference, target):
    """Prints the tool's time as a ratio of the reference's: of the medians,
    and of the best runs (other work on the machine only ever adds time, so
    the best run is the closest to the program's own cost)."""
    (t_name, t_times), (r_name, r_times) = tool, reference
    med = statistics.median(t_times) / statistics.median(r_times)
    best = min(t_times) / min(r_times)
    print("%s: %s %.4f s, %s %.4f s (medians of %d)" % (what, t_name, statistics.median(t_times), r_name,
                                                      statistics.median(r_times), len(t_times)))
    print("    ratio %.3f of medians, %.3f of best runs; %s" % (med, best, target(med, best)))


def warm(path):
    with open(path, "rb") as f:
        while f.read(16 * MiB):
            pass


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build, work = (os.path.abspath(a) for a in sys.argv[1:])
    os.makedirs(work, exist_ok=True)
    tool = os.path.join(build, "coincidence")
    baseline = os.path.join(build, "bench", "baseline")
    wc = shutil.which("wc")

    files = {}
    for label, size in (("300", 300), ("32M", 32 * MiB), ("256M", 256 * MiB), ("2G", 2 * GiB + 65)):
        path = os.path.join(work, "cipher-%s.txt" % label)
        if not os.path.exists(path) or os.path.getsize(path) != size:
            spawn([os.path.join(build, "bench", "gen"), str(size), path])
        files[label] = path

    def name(label):
        return files[label].encode() + b"\n"

    def periods(n, label):
        return [tool, "--periods", str(n), files[label]]

    # The two programs must agree before their times mean anything.
    for label in ("300", "32M"):
        if capture([tool], name(label)) != capture([baseline], name(label)):
            sys.exit("coincidence and baseline disagree on %s" % files[label])

    print("coincidence benchmark (%d cores); every figure is a ratio of times measured in this run" %
          os.cpu_count())

    warm(files["256M"])
    tool_t, wc_t = times_of([([tool], name("256M")), ([wc, "-l", files["256M"]], b"")], 15)
    compare("256 MiB in page cache", ("coincidence", tool_t), ("wc -l", wc_t),
            lambda med, best: "target: at most 1.0")

    tool_t, wc_t = times_of([([tool, "--letters", files["256M"]], b""), ([wc, "-l", files["256M"]], b"")], 15)
    compare("256 MiB in page cache, --letters", ("coincidence --letters", tool_t), ("wc -l", wc_t),
            lambda med, best: "target: at most 1.0, as without --letters")

    tool_t, wc_t = times_of([(periods(100, "256M"), b""), ([wc, "-l", files["256M"]], b"")], 7)
    compare("256 MiB in page cache, 100 periods", ("%s 100" % os.path.basename(periods(100, "256M")[0]), tool_t),
            ("wc -l", wc_t), lambda med, best: "target: at most 10 times wc -l")

    warm(files["32M"])
    base_t, tool_t = times_of([([baseline], name("32M")), ([tool], name("32M"))], 7)
    compare("32 MiB", ("coincidence", tool_t), ("straightforward baseline", base_t),
            lambda med, best: "target: at least 30 times faster (%.1f of medians, %.1f of best runs)"
            % (1 / med, 1 / best))

    rss = {}
    peak = os.path.join(build, "bench", "peak")
    for label in ("256M", "2G"):
        warm(files[label])
        rss[label] = max(int(capture([peak, tool], name(label)).split(b"\n")[-2]) * 1024
                         for _ in range(3))
    print("peak memory: %.1f MiB for 256 MiB, %.1f MiB for %.2f GiB (target: at most 16 MiB)"
          % (rss["256M"] / MiB, rss["2G"] / MiB, os.path.getsize(files["2G"]) / GiB))
    for label in ("256M", "2G"):
        rss[label] = max(int(subprocess.run([peak] + periods(100, label), capture_output=True, check=True)
                             .stdout.split(b"\n")[-2]) * 1024 for _ in range(3))
    print("peak memory, 100 periods: %.1f MiB for 256 MiB, %.1f MiB for %.2f GiB (target: at most 16 MiB)"
          % (rss["256M"] / MiB, rss["2G"] / MiB, os.path.getsize(files["2G"]) / GiB))

    tool_t, base_t = times_of([([tool], name("300")), ([baseline], name("300"))], 41)
    compare("300 characters", ("coincidence", tool_t), ("straightforward baseline", base_t),
            lambda med, best: "target: no more than the baseline")
    hundred_t, ten_t = times_of([(periods(100, "300"), b""), (periods(10, "300"), b"")], 41)
    compare("300 characters, 100 periods against 10", ("100 periods", hundred_t), ("10 periods", ten_t),
            lambda med, best: "target: at most 1.1")
    grind = shutil.which("valgrind")
    if grind:
        counts = []
        for prog in (tool, baseline):
            out = os.path.join(work, "callgrind.out")
            proc = subprocess.run([grind, "--tool=callgrind", "--callgrind-out-file=" + out, prog],
                                  input=name("300"), capture_output=True, check=True)
            counts.append(int(proc.stderr.decode().split("Collected :")[1].split()[0]))
        print("    instructions executed (callgrind, repeatable): coincidence %d, baseline %d: ratio %.3f"
              % (counts[0], counts[1], counts[0] / counts[1]))


if __name__ == "__main__":
    main()
