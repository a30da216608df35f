#!/usr/bin/env python3
"""Measures coincidence against references timed in the same run, and prints
each figure as a ratio (the machine is shared: absolute times drift).

    bench.py BUILD_DIR WORK_DIR

BUILD_DIR holds coincidence, baseline and gen (built with -DCOINCIDENCE_BENCH=ON);
WORK_DIR receives the generated ciphertext files (about 2.3 GiB).
"""
import os
import shutil
import statistics
import sys
import time

MiB = 1 << 20
GiB = 1 << 30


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
    import subprocess
    return subprocess.run(argv, input=stdin_bytes, capture_output=True, check=True).stdout


def median_times(commands, repeat):
    """Median wall time of each (argv, stdin) pair, runs interleaved so that
    a slow spell of the machine hits all of them alike."""
    times = [[] for _ in commands]
    for _ in range(repeat):
        for i, (argv, stdin_bytes) in enumerate(commands):
            times[i].append(spawn(argv, stdin_bytes))
    return [statistics.median(t) for t in times]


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

    # The two programs must agree before their times mean anything.
    for label in ("300", "32M"):
        if capture([tool], name(label)) != capture([baseline], name(label)):
            sys.exit("coincidence and baseline disagree on %s" % files[label])

    print("coincidence benchmark (%d cores); each figure is a ratio of medians from one run" %
          os.cpu_count())

    warm(files["256M"])
    t_tool, t_wc = median_times([([tool], name("256M")), ([wc, "-l", files["256M"]], b"")], 9)
    print("256 MiB in page cache: coincidence %.3f s, wc -l %.3f s: %.2f times wc -l (target: at most 4)"
          % (t_tool, t_wc, t_tool / t_wc))

    warm(files["32M"])
    t_base, t_tool = median_times([([baseline], name("32M")), ([tool], name("32M"))], 3)
    print("32 MiB: straightforward baseline %.3f s, coincidence %.4f s: %.0f times faster (target: at least 30)"
          % (t_base, t_tool, t_base / t_tool))

    rss = {}
    peak = os.path.join(build, "bench", "peak")
    for label in ("256M", "2G"):
        warm(files[label])
        rss[label] = max(int(capture([peak, tool], name(label)).split(b"\n")[-2]) * 1024
                         for _ in range(3))
    print("peak memory: %.1f MiB for 256 MiB, %.1f MiB for %.2f GiB (target: at most 16 MiB)"
          % (rss["256M"] / MiB, rss["2G"] / MiB, os.path.getsize(files["2G"]) / GiB))

    t_tool, t_base = median_times([([tool], name("300")), ([baseline], name("300"))], 41)
    print("300 characters: coincidence %.2f ms, straightforward baseline %.2f ms: ratio %.2f "
          "(target: no more than the baseline)" % (t_tool * 1e3, t_base * 1e3, t_tool / t_base))


if __name__ == "__main__":
    main()
