#!/usr/bin/env python3
"""A world ten times the largest this family keeps: gen_world.py --zones
1000 --mobs 30 --zone-objects 40 --resets, 100,000 locations, 30,000
mobiles and 40,000 objects with resets in 1,000 zone files (about 4,000
files). Page cache warm; each figure is the median of interleaved pairs'
ratios.

  start-up  `roomkit DIR` to its first prompt (the start question answered
            with a location that the resets put a mobile in; the input then
            ends) against `wc -l` over every file (within 1.0)
  look      the same start, then LOOK and QUIT, against a start and QUIT
            (within 1.3): what the display needs of the resets
  check     `roomkit --check DIR`, the report to a file, against the
            start-up (within 3)
  goto      1,000 `goto N` to random locations (fixed seed) against a
            start and QUIT (within 2)
  memory    the peak resident memory of the start-up above that of a world
            of one location, per record (within 40 bytes)

--row picks one; the last line is the ratio of the row picked, or without
--row the start-up time's.
"""
import argparse
import os
import random
import re
import subprocess
import sys
import time

import benchkit as bk

ZONES = 1000
MOBS = 30
OBJECTS = 40
JUMPS = 1000
HEADER = re.compile(r"^[^?\n]* \[(\d+)\]$", re.M)
ROWS = ("startup", "look", "check", "goto", "memory")
LIMITS = {"startup": 1.0, "look": 1.3, "check": 3.0, "goto": 2.0, "memory": 40.0}


def world_files(work, name):
    files = []
    for folder in ("wld", "mob", "obj", "zon"):
        d = os.path.join(work, name, folder)
        if os.path.isdir(d):
            files += [os.path.join(name, folder, f) for f in sorted(os.listdir(d))]
    return files


def generate(work, name, zones, rooms, mobs, objects=None):
    extra = ["--zone-objects", str(objects), "--resets"] if objects else []
    subprocess.run([sys.executable, os.path.join(bk.HERE, "gen_world.py"), name, "--zones", str(zones),
                    "--rooms", str(rooms), "--mobs", str(mobs)] + extra, cwd=work, check=True)
    return world_files(work, name)


def room_with_mobile(work, name):
    """The room of the first M reset of zone 0: a start where resets act."""
    with open(os.path.join(work, name, "zon", "0.zon")) as f:
        for line in f:
            words = line.split()
            if len(words) >= 5 and words[0] == "M":
                return int(words[4])
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("roomkit")
    ap.add_argument("--repeat", type=int, default=7, help="pairs per row (at least 7)")
    ap.add_argument("--row", choices=ROWS)
    ap.add_argument("--seed", type=int, default=7)
    args = ap.parse_args()
    if args.repeat < 7:
        ap.error("--repeat must be at least 7")
    roomkit = os.path.abspath(args.roomkit)
    rows = (args.row,) if args.row else ROWS
    if "memory" in rows:
        bk.check_peak_rss()
    failures = []
    ratios = {}
    with bk.work_dir("roomkit-huge-") as work:
        files = generate(work, "world", ZONES, 100, MOBS, OBJECTS)
        records = ZONES * (100 + MOBS + OBJECTS)
        size = sum(os.path.getsize(os.path.join(work, f)) for f in files)
        print("world: %d zones, %d records, %d files, %d bytes" % (ZONES, records, len(files), size))
        start = room_with_mobile(work, "world")
        start_in = bk.write_input(work, "start.txt", [str(start)])
        quit_in = bk.write_input(work, "quit.txt", [str(start), "q", "y"])
        look_in = bk.write_input(work, "look.txt", [str(start), "look", "q", "y"])
        rng = random.Random(args.seed)
        targets = [rng.randrange(ZONES * 100) for _ in range(JUMPS)]
        goto_in = bk.write_input(work, "goto.txt", [str(start)] + ["goto %d" % v for v in targets] + ["q", "y"])
        wc = ["wc", "-l"] + files
        bk.timed(wc, work)  # warm the page cache
        bk.timed([roomkit, "world"], work, start_in)

        def run(path, expect_status, expected=None):
            t, status, text = bk.timed([roomkit, "world"], work, path)
            shown = [int(v) for v in HEADER.findall(text)]
            if status != expect_status or (expected is not None and shown != expected):
                failures.append("%s: status %d, %d locations shown" % (os.path.basename(path), status, len(shown)))
            return t

        def start_up():
            return run(start_in, 3, [start])

        def count():
            return bk.timed(wc, work)[0]

        def report(row, ours, theirs, what):
            ratio = bk.median([a / b for a, b in zip(ours, theirs)])
            print("%-9s %8.1f ms, %s %8.1f ms: ratio %.2f (within %.1f)" %
                  (row, bk.median(ours) * 1000, what, bk.median(theirs) * 1000, ratio, LIMITS[row]))
            ratios[row] = ratio / LIMITS[row] if row == "memory" else ratio

        if "startup" in rows:
            ours, theirs = bk.pairs(args.repeat, start_up, count)
            report("startup", ours, theirs, "wc -l")
        if "look" in rows:
            ours, theirs = bk.pairs(args.repeat, lambda: run(look_in, 0), lambda: run(quit_in, 0, [start]))
            report("look", ours, theirs, "start and quit")
        if "check" in rows:
            def check():
                with open(os.path.join(work, "report.txt"), "wb") as out:
                    t0 = time.perf_counter()
                    proc = subprocess.run([roomkit, "--check", "world"], stdout=out, stderr=subprocess.DEVNULL,
                                          cwd=work)
                    elapsed = time.perf_counter() - t0
                if proc.returncode not in (0, 1, 4):
                    failures.append("check: status %d" % proc.returncode)
                return elapsed

            ours, theirs = bk.pairs(args.repeat, check, start_up)
            report("check", ours, theirs, "start-up")
        if "goto" in rows:
            ours, theirs = bk.pairs(args.repeat, lambda: run(goto_in, 0, [start] + targets),
                                    lambda: run(quit_in, 0, [start]))
            report("goto", ours, theirs, "start and quit")
        if "memory" in rows:
            tiny = generate(work, "tiny", 1, 1, 0)
            assert tiny
            one_in = bk.write_input(work, "one.txt", ["0"])
            big = bk.median([bk.peak_rss_kib([roomkit, "world"], work, start_in)[0] for _ in range(3)])
            small = bk.median([bk.peak_rss_kib([roomkit, "tiny"], work, one_in)[0] for _ in range(3)])
            per_record = (big - small) * 1024 / records
            print("memory    %8d KiB, one location %6d KiB: %.1f bytes a record (within %.0f)" %
                  (big, small, per_record, LIMITS["memory"]))
            ratios["memory"] = per_record / LIMITS["memory"]
    print("medians of %d interleaved pairs" % args.repeat)
    if failures:
        print("huge_bench: a run went wrong: %s" % failures[0], file=sys.stderr)
        return 1
    print("ratio: %.2f" % ratios[args.row or "startup"])
    return 0


if __name__ == "__main__":
    sys.exit(main())
