"""Shared pieces of the benchmarks: generated worlds, timed runs of the
program in transcript mode, peak memory, page-cache control, medians."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
HELP_FILE = os.path.join(HERE, "..", "examples", "HELP.MUD")
TIME = "/usr/bin/time"


def work_dir(prefix):
    """A temporary directory with HELP.MUD in it (the program needs it)."""
    d = tempfile.TemporaryDirectory(prefix=prefix)
    shutil.copy(HELP_FILE, d.name)
    return d


def gen_world(work, world, mobiles, rooms, crlf=False, long=False, mobs=None, tba=False, zones=False,
              objects=None):
    argv = [sys.executable, os.path.join(HERE, "gen_world.py"), world, mobiles,
            "--rooms", str(rooms)]
    if tba:
        argv.append("--tba")
    if zones:
        argv.append("--resets")
    if objects is not None:
        argv += ["--objects", str(objects)]
    if mobs is not None:
        argv += ["--mobs", str(mobs)]
    if crlf:
        argv.append("--crlf")
    if long:
        argv.append("--long")
    subprocess.run(argv, cwd=work, check=True)
    return os.path.join(work, world)


def write_input(work, name, lines):
    """Writes the answers and commands of a session, one a line; returns the path."""
    path = os.path.join(work, name)
    with open(path, "wb") as f:
        f.write("".join(line + "\n" for line in lines).encode("latin-1"))
    return path


def timed(argv, cwd, stdin_path=None, out_name="bench-out.txt"):
    """Runs argv with stdin from a file (or empty) and stdout to a file.

    Returns (seconds, exit status, stdout as text). The input is a file, not
    a pipe, so that feeding it costs nothing inside the timed span.
    """
    out_path = os.path.join(cwd, out_name)
    with open(stdin_path or os.devnull, "rb") as inp, open(out_path, "wb") as out:
        start = time.perf_counter()
        proc = subprocess.run(argv, stdin=inp, stdout=out, stderr=subprocess.DEVNULL, cwd=cwd)
        elapsed = time.perf_counter() - start
    with open(out_path, "rb") as f:
        text = f.read().decode("latin-1")
    return elapsed, proc.returncode, text


def peak_rss_kib(argv, cwd, stdin_path=None):
    """Peak resident memory of argv itself in KiB, and its exit status.

    Measured by /usr/bin/time, which forks a small process of its own. The
    rusage of a child forked straight from Python is no use: Linux carries
    the parent's high-water mark across exec, so every child would show at
    least the size of this Python process.
    """
    report = os.path.join(cwd, "bench-rss.txt")
    with open(stdin_path or os.devnull, "rb") as inp:
        proc = subprocess.run([TIME, "-f", "%M", "-o", report] + argv, stdin=inp,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=cwd)
    with open(report) as f:
        lines = [l for l in f.read().splitlines() if l.strip()]
    # With a non-zero status the report starts with "Command exited ...".
    return int(lines[-1]), proc.returncode


def check_peak_rss():
    """Exits when peak memory cannot be measured, or would include ours."""
    if not os.access(TIME, os.X_OK):
        sys.exit("benchmark: %s (GNU time) is needed for peak memory" % TIME)
    with tempfile.TemporaryDirectory() as d:
        kib, _ = peak_rss_kib(["/bin/true"], d)
    if kib > 8 * 1024:
        sys.exit("benchmark: /bin/true shows a peak RSS of %d KiB; the figure is not its own" % kib)
    return kib


def drop_cache(*paths):
    """Writes the files' pages to disk and drops them from the page cache,
    so that the next run reads them from the disk."""
    for path in paths:
        fd = os.open(path, os.O_RDONLY)
        try:
            os.fsync(fd)
            os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
        finally:
            os.close(fd)
    dirs = {os.path.dirname(os.path.abspath(p)) for p in paths}
    for d in dirs:
        fd = os.open(d, os.O_RDONLY)
        try:
            os.fsync(fd)
        finally:
            os.close(fd)


def interleaved(n, *runs):
    """Calls each of runs n times, one round after another, each round
    starting one later than the previous; returns the results per run."""
    results = [[] for _ in runs]
    for i in range(n):
        for j in range(len(runs)):
            k = (i + j) % len(runs)
            results[k].append(runs[k]())
    return results


def pairs(n, first, second):
    """n interleaved pairs of first() and second(), the order swapped on
    every other pair."""
    return interleaved(n, first, second)


def median(xs):
    return statistics.median(xs)


def ms(seconds):
    return "%.1f ms" % (seconds * 1000)
