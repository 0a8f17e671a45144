#!/usr/bin/env python3
"""GOTO benchmark: 1,000 jumps to random locations in transcript mode.

Worlds from gen_world.py (LF line ends) of 30,000 and of 1,000 locations.
For each, two sessions are timed, interleaved, with the page cache warm:

  goto  start at location 0, then 1,000 `goto N` to existing locations
        (fixed seed), quit
  quit  start at location 0 and quit

The cost of one GOTO is (goto - quit) / 1,000, from the medians. Printed:
the goto session against the quit session at 30,000 locations, and the
cost of one GOTO at 30,000 locations against one at 1,000. The last line
is the first of these ratios.
"""
import argparse
import os
import random
import re
import sys

import benchkit as bk

JUMPS = 1000
# A location's name line ends " [vnum]"; the start question ends "? [0]".
HEADER = re.compile(r"^[^?\n]* \[(\d+)\]$", re.M)


def measure(roomkit, rooms, repeat, seed):
    with bk.work_dir("roomkit-goto-") as work:
        bk.gen_world(work, "BENCH.WLD", "BENCH.MOB", rooms)
        rng = random.Random(seed)
        targets = [rng.randrange(rooms) for _ in range(JUMPS)]
        start = ["BENCH", "BENCH", ""]
        quit_in = bk.write_input(work, "quit.txt", start + ["q", "y"])
        goto_in = bk.write_input(work, "goto.txt",
                                 start + ["goto %d" % v for v in targets] + ["q", "y"])
        bad = []

        def session(path, expected):
            t, status, text = bk.timed([roomkit], work, path)
            shown = [int(v) for v in HEADER.findall(text)]
            if status != 0 or shown != [0] + expected:
                bad.append((status, len(shown)))
            return t

        session(goto_in, targets)  # warm the page cache
        gotos, quits = bk.pairs(repeat, lambda: session(goto_in, targets),
                                lambda: session(quit_in, []))
        if bad:
            print("%d locations: a session went wrong (status %d, %d locations shown)"
                  % (rooms, bad[0][0], bad[0][1]), file=sys.stderr)
        return bk.median(gotos), bk.median(quits), bool(bad)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("roomkit")
    ap.add_argument("--repeat", type=int, default=9, help="pairs per world (at least 7)")
    ap.add_argument("--seed", type=int, default=7)
    args = ap.parse_args()
    if args.repeat < 7:
        ap.error("--repeat must be at least 7")
    roomkit = os.path.abspath(args.roomkit)

    print("%9s %12s %12s %12s" % ("locations", "goto", "quit", "per GOTO"))
    per, session_ratio, failed = {}, None, False
    for rooms in (30000, 1000):
        g, q, bad = measure(roomkit, rooms, args.repeat, args.seed)
        failed |= bad
        per[rooms] = (g - q) / JUMPS
        if rooms == 30000:
            session_ratio = g / q
        print("%9d %9.1f ms %9.1f ms %9.1f us" % (rooms, g * 1000, q * 1000, per[rooms] * 1e6))
        sys.stdout.flush()
    print("medians of %d interleaved pairs, %d GOTOs a session" % (args.repeat, JUMPS))
    if per[1000] > 0:
        print("per-GOTO cost ratio, 30,000 / 1,000 locations: %.2f" % (per[30000] / per[1000]))
    else:
        print("per-GOTO cost ratio, 30,000 / 1,000 locations: n/a (no cost measured at 1,000)")
    print("session ratio, goto / quit at 30,000 locations: %.2f" % session_ratio)
    print("ratio: %.2f" % session_ratio)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
