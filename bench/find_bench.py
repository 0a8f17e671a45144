#!/usr/bin/env python3
"""FIND benchmark: the search of every location, mobile and object of a
world about the size of tbaMUD's whole one, against `grep -ri` over the
same files.

The world is a world directory from gen_world.py --zones 190 --mobs 25
--tba --resets: 190 zones of 100 locations, 25 mobiles and 15 objects each
in tbaMUD's layout, with their zone files (about 12 MB in 760 files).
Page cache warm. For each text, in interleaved rounds:

  find   `roomkit DIR`, the start question answered, `find TEXT`, quit
  quit   the same session without the FIND
  grep   `grep -ri TEXT DIR/wld DIR/mob DIR/obj` (LC_ALL=C, its fastest),
         its lines to a file as the program's go to one

FIND's cost is (find - quit) within a round; printed, for each text, the
median of that cost against grep's time (within 2). The texts: a word of
most descriptions, a word of some object names, and one that no record
holds (the bare scan). The last line is the worst of the three ratios.
"""
import argparse
import os
import re
import subprocess
import sys

import benchkit as bk

ZONES = 190
MOBS = 25
TEXTS = ("dusty", "lamp", "xyzzy")
FOUND = re.compile(r"^(\d+) records? holds? \"|^No location, mobile or object holds \"", re.M)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("roomkit")
    ap.add_argument("--repeat", type=int, default=9, help="rounds (at least 7)")
    args = ap.parse_args()
    if args.repeat < 7:
        ap.error("--repeat must be at least 7")
    roomkit = os.path.abspath(args.roomkit)
    failures = []
    ratios = []
    with bk.work_dir("roomkit-find-") as work:
        subprocess.run([sys.executable, os.path.join(bk.HERE, "gen_world.py"), "world", "--zones", str(ZONES),
                        "--mobs", str(MOBS), "--tba", "--resets"], cwd=work, check=True)
        folders = [os.path.join("world", f) for f in ("wld", "mob", "obj")]
        files = [os.path.join(d, f) for d in folders for f in os.listdir(os.path.join(work, d))]
        size = sum(os.path.getsize(os.path.join(work, f)) for f in files)
        print("world: %d zones, %d files of wld/, mob/ and obj/, %d bytes" % (ZONES, len(files), size))
        quit_in = bk.write_input(work, "quit.txt", ["", "q", "y"])
        grep_env = dict(os.environ, LC_ALL="C")
        bk.timed([roomkit, "world"], work, quit_in)  # warm the page cache

        def quit_session():
            t, status, _ = bk.timed([roomkit, "world"], work, quit_in)
            if status != 0:
                failures.append("quit: status %d" % status)
            return t

        for text in TEXTS:
            find_in = bk.write_input(work, "find.txt", ["", "find " + text, "q", "y"])

            def find_session():
                t, status, out = bk.timed([roomkit, "world"], work, find_in)
                if status != 0 or not FOUND.search(out):
                    failures.append("find %s: status %d" % (text, status))
                return t

            def grep():
                with open(os.path.join(work, "grep-out.txt"), "wb") as out:
                    start = bk.time.perf_counter()
                    proc = subprocess.run(["grep", "-ri", text] + folders, stdout=out, cwd=work, env=grep_env)
                    elapsed = bk.time.perf_counter() - start
                if proc.returncode not in (0, 1):
                    failures.append("grep: status %d" % proc.returncode)
                return elapsed

            f, q, g = bk.interleaved(args.repeat, find_session, quit_session, grep)
            costs = [a - b for a, b in zip(f, q)]
            ratio = bk.median([c / t for c, t in zip(costs, g)])
            lines = sum(1 for _ in open(os.path.join(work, "grep-out.txt"), "rb"))
            print("find %-6s %7.1f ms (session %6.1f ms less %6.1f ms), grep -ri %6.1f ms (%d lines): ratio %.2f "
                  "(within 2)" % (text, bk.median(costs) * 1000, bk.median(f) * 1000, bk.median(q) * 1000,
                                  bk.median(g) * 1000, lines, ratio))
            ratios.append(ratio)
    print("medians of %d interleaved rounds" % args.repeat)
    if failures:
        print("find_bench: a run went wrong: %s" % failures[0], file=sys.stderr)
        return 1
    print("ratio: %.2f" % max(ratios))
    return 0


if __name__ == "__main__":
    sys.exit(main())
