#!/usr/bin/env python3
"""GOTO floor: what a GOTO cannot do without, against the budget that a
session ratio of 1.3 leaves it.

On the 30,000-location world of gen_world.py, as in goto_bench.py: the
session that only starts and quits is timed (median of 11), which gives the
budget of one GOTO when 1,000 of them may add 30 % to it: 0.3 x quit /
1,000. Beside it, goto_floor times, for 1,000 random records, the
positioned read of a record's bytes from the page cache and parsing them
(medians of 11 rounds), with nothing shown and no command read. The last
line is the floor against the budget: above 1, no GOTO can fit it.
"""
import argparse
import os
import subprocess
import sys

import benchkit as bk

ROOMS = 30000


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("roomkit")
    ap.add_argument("goto_floor")
    ap.add_argument("--repeat", type=int, default=11)
    args = ap.parse_args()
    roomkit = os.path.abspath(args.roomkit)
    with bk.work_dir("roomkit-floor-") as work:
        world = bk.gen_world(work, "W.WLD", "W.MOB", ROOMS)
        quit_in = bk.write_input(work, "quit.txt", ["W", "W", "", "q", "y"])
        bk.timed([roomkit], work, quit_in)  # warm the page cache
        quits = []
        floors = []
        for _ in range(args.repeat):
            t, status, _ = bk.timed([roomkit], work, quit_in)
            if status != 0:
                print("goto_floor_bench: the quit session ended with status %d" % status, file=sys.stderr)
                return 1
            quits.append(t)
            out = subprocess.run([os.path.abspath(args.goto_floor), world], capture_output=True, text=True, check=True)
            read_us, parse_us = (float(w) for w in out.stdout.split()[1::2])
            floors.append((read_us, parse_us))
    quit_ms = bk.median(quits) * 1000
    read_us = bk.median([r for r, _ in floors])
    parse_us = bk.median([p for _, p in floors])
    budget_us = 0.3 * quit_ms * 1000 / 1000
    print("start and quit session: %.1f ms; budget of one GOTO at 1.3x: %.2f us" % (quit_ms, budget_us))
    print("positioned read of the record: %.2f us; parsing it: %.2f us; together: %.2f us"
          % (read_us, parse_us, read_us + parse_us))
    print("floor / budget: %.2f" % ((read_us + parse_us) / budget_us))
    print("ratio: %.2f" % ((read_us + parse_us) / budget_us))
    return 0


if __name__ == "__main__":
    sys.exit(main())
