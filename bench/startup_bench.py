#!/usr/bin/env python3
"""Start-up benchmark: index a 30,000-location world in transcript mode.

For each line-end style (LF, CR LF) a world of about 12 MB is generated with
gen_world.py. The program is started in transcript mode with the answers
"BENCH", "BENCH" and an empty start location; input then ends, and the
program stops at its first prompt with status 3. The time from start to exit
is compared with `wc -l` on the same world file, measured in the same run
(the median of several alternating runs each); the peak resident memory of
the program is taken from wait4().
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def run(argv, stdin_bytes, cwd):
    """Runs argv; returns (seconds, max RSS in KiB, status, stdout)."""
    r, w = os.pipe()
    out_path = os.path.join(cwd, "bench-out.txt")
    with open(out_path, "wb") as out:
        start = time.perf_counter()
        proc = subprocess.Popen(argv, stdin=r, stdout=out, stderr=subprocess.DEVNULL, cwd=cwd)
        os.close(r)
        os.write(w, stdin_bytes)
        os.close(w)
        _, status, usage = os.wait4(proc.pid, 0)
        elapsed = time.perf_counter() - start
        proc.returncode = os.waitstatus_to_exitcode(status)
    with open(out_path, "rb") as f:
        text = f.read().decode("latin-1")
    return elapsed, usage.ru_maxrss, proc.returncode, text


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("roomkit")
    ap.add_argument("--rooms", type=int, default=30000)
    ap.add_argument("--repeat", type=int, default=7)
    args = ap.parse_args()
    roomkit = os.path.abspath(args.roomkit)
    help_file = os.path.join(HERE, "..", "examples", "HELP.MUD")
    failed = False
    print("%-6s %10s %9s %10s %9s %8s %10s" %
          ("style", "size", "locations", "startup", "wc -l", "ratio", "peak RSS"))
    for style in ("LF", "CR LF"):
        with tempfile.TemporaryDirectory(prefix="roomkit-bench-") as work:
            gen = [sys.executable, os.path.join(HERE, "gen_world.py"), "BENCH.WLD", "BENCH.MOB",
                   "--rooms", str(args.rooms)]
            if style == "CR LF":
                gen.append("--crlf")
            subprocess.run(gen, cwd=work, check=True)
            shutil.copy(help_file, work)
            world = os.path.join(work, "BENCH.WLD")
            size = os.path.getsize(world)
            keys = b"BENCH\nBENCH\n\n"
            run(["wc", "-l", world], b"", work)  # warm the page cache
            starts, counts, peaks = [], [], []
            text = ""
            for _ in range(args.repeat):
                t, rss, status, text = run([roomkit], keys, work)
                # The prompt row is never left, so the first location's name
                # line is the last sign of it in the transcript.
                if status != 3 or not any(l.endswith(" [0]") for l in text.splitlines()):
                    print("roomkit did not show the first location (status %d)" % status,
                          file=sys.stderr)
                    failed = True
                starts.append(t)
                peaks.append(rss)
                t, _, status, _ = run(["wc", "-l", world], b"", work)
                counts.append(t)
            rows = [l for l in text.splitlines() if l.startswith("BENCH.WLD ")]
            located = rows[0].split()[1] if rows else "?"
            s, c = statistics.median(starts), statistics.median(counts)
            print("%-6s %10d %9s %8.1fms %7.1fms %7.1fx %7d KiB" %
                  (style, size, located, s * 1000, c * 1000, s / c, max(peaks)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
