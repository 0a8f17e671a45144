#!/usr/bin/env python3
"""GOTO benchmark: 1,000 jumps to random locations in transcript mode.

Worlds from gen_world.py (LF line ends) of 30,000 and of 1,000 locations.
For each, two sessions are timed, interleaved, with the page cache warm:

  goto  start at location 0, then 1,000 `goto N` to existing locations
        (fixed seed), quit
  quit  start at location 0 and quit

The four sessions run in rounds, interleaved; the cost of one GOTO is
(goto - quit) / 1,000 within a round. Printed, each the median over the
rounds: the goto session against the quit session at 30,000 locations, and
the cost of one GOTO at 30,000 locations against one at 1,000. The last
line is the first of these ratios.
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


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("roomkit")
    ap.add_argument("--repeat", type=int, default=11, help="rounds (at least 7)")
    ap.add_argument("--seed", type=int, default=7)
    args = ap.parse_args()
    if args.repeat < 7:
        ap.error("--repeat must be at least 7")
    roomkit = os.path.abspath(args.roomkit)

    sizes = (30000, 1000)
    with bk.work_dir("roomkit-goto-") as work:
        runs, failures = [], []
        for rooms in sizes:
            name = "W%d" % rooms
            bk.gen_world(work, name + ".WLD", name + ".MOB", rooms)
            rng = random.Random(args.seed)
            targets = [rng.randrange(rooms) for _ in range(JUMPS)]
            start = [name, name, ""]
            quit_in = bk.write_input(work, name + "-quit.txt", start + ["q", "y"])
            goto_in = bk.write_input(work, name + "-goto.txt",
                                     start + ["goto %d" % v for v in targets] + ["q", "y"])

            def session(path, expected, rooms=rooms):
                t, status, text = bk.timed([roomkit], work, path)
                shown = [int(v) for v in HEADER.findall(text)]
                if status != 0 or shown != [0] + expected:
                    failures.append("%d locations: status %d, %d locations shown"
                                    % (rooms, status, len(shown)))
                return t

            runs.append(lambda p=goto_in, e=targets, f=session: f(p, e))
            runs.append(lambda p=quit_in, f=session: f(p, []))
        for run in runs:
            run()  # warm the page cache
        g30, q30, g1, q1 = bk.interleaved(args.repeat, *runs)
        if failures:
            print("goto_bench: a session went wrong: %s" % failures[0], file=sys.stderr)
            return 1

    # Figures per round, then their medians: a round's sessions run close
    # together, so a slower spell of the machine affects all of them alike.
    per30 = [(g - q) / JUMPS for g, q in zip(g30, q30)]
    per1 = [(g - q) / JUMPS for g, q in zip(g1, q1)]
    print("%9s %12s %12s %12s" % ("locations", "goto", "quit", "per GOTO"))
    for rooms, g, q, per in ((30000, g30, q30, per30), (1000, g1, q1, per1)):
        print("%9d %9.1f ms %9.1f ms %9.1f us" %
              (rooms, bk.median(g) * 1000, bk.median(q) * 1000, bk.median(per) * 1e6))
    print("medians of %d interleaved rounds, %d GOTOs a session" % (args.repeat, JUMPS))
    if min(per1) > 0:
        print("per-GOTO cost ratio, 30,000 / 1,000 locations: %.2f"
              % bk.median([a / b for a, b in zip(per30, per1)]))
    else:
        print("per-GOTO cost ratio, 30,000 / 1,000 locations: n/a (no cost measured at 1,000)")
    session_ratio = bk.median([g / q for g, q in zip(g30, q30)])
    print("session ratio, goto / quit at 30,000 locations: %.2f" % session_ratio)
    print("ratio: %.2f" % session_ratio)
    return 0


if __name__ == "__main__":
    sys.exit(main())
