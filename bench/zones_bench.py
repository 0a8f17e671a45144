#!/usr/bin/env python3
"""World-directory benchmark: a world of 200 zone files of 100 locations
each, with a mobile file (5 mobiles) and a zone file (its range) per zone,
from gen_world.py --zones 200 (about 8 MB in 600 files). With --resets each
zone also has an object file (15 objects) and resets in its zone file
(gen_world.py --zones 200 --resets, about 9 MB in 800 files). Page cache warm; each
figure is the median of interleaved pairs' (or rounds') ratios.

  start-up  `roomkit DIR` in transcript mode, the start question answered,
            input then ends at the first prompt (status 3); against
            `wc -l` over every file of the world: time, and peak memory
            (from /usr/bin/time, checked on /bin/true first)
  goto      a session of 1,000 `goto N` to random locations across the
            zones (fixed seed) against a session that starts and quits
  check     `roomkit --check DIR`, the report to a file, against `wc -l`
            over every file

--row picks one of them; the last line is the ratio of the row picked, or
without --row the start-up time's.
"""
import argparse
import os
import random
import re
import subprocess
import sys
import time

import benchkit as bk

ZONES = 200
JUMPS = 1000
HEADER = re.compile(r"^[^?\n]* \[(\d+)\]$", re.M)
ROWS = ("startup", "goto", "check")


def gen_zones(work, name, resets):
    subprocess.run([sys.executable, os.path.join(bk.HERE, "gen_world.py"), name, "--zones", str(ZONES)]
                   + (["--resets"] if resets else []), cwd=work, check=True)
    files = []
    for folder in ("wld", "mob", "obj", "zon"):
        d = os.path.join(name, folder)
        if not os.path.isdir(os.path.join(work, d)):
            continue
        files += [os.path.join(d, f) for f in sorted(os.listdir(os.path.join(work, d)))]
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("roomkit")
    ap.add_argument("--repeat", type=int, default=9, help="pairs per row (at least 7)")
    ap.add_argument("--row", choices=ROWS)
    ap.add_argument("--resets", action="store_true", help="the world with object files and resets")
    ap.add_argument("--seed", type=int, default=7)
    args = ap.parse_args()
    if args.repeat < 7:
        ap.error("--repeat must be at least 7")
    roomkit = os.path.abspath(args.roomkit)
    rows = (args.row,) if args.row else ROWS
    true_kib = bk.check_peak_rss() if "startup" in rows else 0
    failures = []
    ratios = {}
    with bk.work_dir("roomkit-zones-") as work:
        files = gen_zones(work, "world", args.resets)
        wc = ["wc", "-l"] + files
        size = sum(os.path.getsize(os.path.join(work, f)) for f in files)
        print("world: %d zones, %d files, %d bytes" % (ZONES, len(files), size))
        start_in = bk.write_input(work, "start.txt", [""])
        quit_in = bk.write_input(work, "quit.txt", ["", "q", "y"])
        rng = random.Random(args.seed)
        targets = [rng.randrange(ZONES * 100) for _ in range(JUMPS)]
        goto_in = bk.write_input(work, "goto.txt", [""] + ["goto %d" % v for v in targets] + ["q", "y"])
        bk.timed(wc, work)  # warm the page cache
        bk.timed([roomkit, "world"], work, start_in)

        def count():
            t, _, _ = bk.timed(wc, work)
            return t

        if "startup" in rows:
            def program():
                t, status, text = bk.timed([roomkit, "world"], work, start_in)
                if status != 3 or [int(v) for v in HEADER.findall(text)] != [0]:
                    failures.append("start-up: status %d" % status)
                rss, _ = bk.peak_rss_kib([roomkit, "world"], work, start_in)
                return t, rss

            def counted():
                t = count()
                rss, _ = bk.peak_rss_kib(wc, work)
                return t, rss

            ours, theirs = bk.pairs(args.repeat, program, counted)
            t_ratio = bk.median([a[0] / b[0] for a, b in zip(ours, theirs)])
            m_ratio = bk.median([a[1] / b[1] for a, b in zip(ours, theirs)])
            print("start-up   %8.1f ms, wc -l %6.1f ms: time ratio %.2f (within 1.5)" %
                  (bk.median([r[0] for r in ours]) * 1000, bk.median([r[0] for r in theirs]) * 1000, t_ratio))
            print("peak RSS   %8d KiB, wc -l %5d KiB: memory ratio %.2f (within 2); /bin/true %d KiB" %
                  (bk.median([r[1] for r in ours]), bk.median([r[1] for r in theirs]), m_ratio, true_kib))
            ratios["startup"] = t_ratio

        if "goto" in rows:
            def session(path, expected):
                t, status, text = bk.timed([roomkit, "world"], work, path)
                shown = [int(v) for v in HEADER.findall(text)]
                if status != 0 or shown != [0] + expected:
                    failures.append("goto: status %d, %d locations shown" % (status, len(shown)))
                return t

            g, q = bk.interleaved(args.repeat, lambda: session(goto_in, targets), lambda: session(quit_in, []))
            ratio = bk.median([a / b for a, b in zip(g, q)])
            print("goto       %8.1f ms, start and quit %6.1f ms: session ratio %.2f (within 1.5)" %
                  (bk.median(g) * 1000, bk.median(q) * 1000, ratio))
            ratios["goto"] = ratio

        if "check" in rows:
            def check():
                with open(os.path.join(work, "report.txt"), "wb") as out:
                    start = time.perf_counter()
                    proc = subprocess.run([roomkit, "--check", "world"], stdout=out, stderr=subprocess.DEVNULL,
                                          cwd=work)
                    elapsed = time.perf_counter() - start
                if proc.returncode not in (0, 1, 4):
                    failures.append("check: status %d" % proc.returncode)
                return elapsed

            c, w = bk.pairs(args.repeat, check, count)
            ratio = bk.median([a / b for a, b in zip(c, w)])
            print("--check    %8.1f ms, wc -l %6.1f ms: time ratio %.2f (within 3)" %
                  (bk.median(c) * 1000, bk.median(w) * 1000, ratio))
            ratios["check"] = ratio
    print("medians of %d interleaved pairs" % args.repeat)
    if failures:
        print("zones_bench: a run went wrong: %s" % failures[0], file=sys.stderr)
        return 1
    print("ratio: %.2f" % ratios[args.row or "startup"])
    return 0


if __name__ == "__main__":
    sys.exit(main())
