#!/usr/bin/env python3
"""Diff benchmark: roomkit --diff of a world file and its copy against cmp.

The 30,000-location world of gen_world.py (about 12 MB) and the one with
20-line descriptions (--long, about 50 MB), each beside a byte-identical
copy, the page cache warm. Timed in interleaved pairs:

  diff  roomkit --diff BENCH.WLD COPY.WLD (status 0, nothing printed)
  cmp   cmp BENCH.WLD COPY.WLD

The ratio is the median of each pair's own ratio, within 2. Printed beside
it, for the 12 MB world: the copy with one location renamed in its middle,
so that every record is cut out and compared and one parsed (status 1, one
line), against cmp on the same two files. The last line is the worse ratio
of the identical copies.
"""
import argparse
import os
import shutil
import sys

import benchkit as bk

ROOMS = 30000
LIMIT = 2.0


def pair_ratio(work, argv_a, argv_b, repeat, want_status):
    bad = []

    def run(argv, want):
        def go():
            t, status, _ = bk.timed(argv, work)
            if want is not None and status != want:
                bad.append("%s: status %d" % (" ".join(argv), status))
            return t
        return go

    a, b = bk.pairs(repeat, run(argv_a, want_status), run(argv_b, None))
    return bk.median([x / y for x, y in zip(a, b)]), bk.median(a), bk.median(b), bad


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("roomkit")
    ap.add_argument("--repeat", type=int, default=9, help="pairs (at least 7)")
    args = ap.parse_args()
    if args.repeat < 7:
        ap.error("--repeat must be at least 7")
    roomkit = os.path.abspath(args.roomkit)
    worst = 0.0
    failed = False
    for label, long in (("12 MB", False), ("50 MB, --long", True)):
        with bk.work_dir("roomkit-diff-") as work:
            world = bk.gen_world(work, "BENCH.WLD", "BENCH.MOB", ROOMS, long=long)
            copy = os.path.join(work, "COPY.WLD")
            shutil.copyfile(world, copy)
            ratio, t_diff, t_cmp, bad = pair_ratio(
                work, [roomkit, "--diff", world, copy], ["cmp", world, copy], args.repeat, 0)
            for line in bad:
                print("FAIL: " + line)
            failed |= bool(bad)
            print("%s, identical: --diff %s, cmp %s, ratio %.2f" % (label, bk.ms(t_diff), bk.ms(t_cmp), ratio))
            worst = max(worst, ratio)
            if not long:
                data = open(world, "rb").read()
                head = ("#%d\n" % (ROOMS // 2)).encode()
                at = data.index(head) + len(head)
                end = data.index(b"~", at)
                changed = os.path.join(work, "CHANGED.WLD")
                with open(changed, "wb") as f:
                    f.write(data[:at] + b"A Renamed Place" + data[end:])
                r, t_diff, t_cmp, bad = pair_ratio(
                    work, [roomkit, "--diff", world, changed], ["cmp", world, changed], args.repeat, 1)
                for line in bad:
                    print("FAIL: " + line)
                failed |= bool(bad)
                print("%s, one location renamed: --diff %s, cmp %s, ratio %.2f (beside)" %
                      (label, bk.ms(t_diff), bk.ms(t_cmp), r))
    if worst > LIMIT:
        print("FAIL: --diff of identical files takes more than %.0fx cmp" % LIMIT)
        failed = True
    print("--diff / cmp time ratio, identical copies, worst: %.2f" % worst)
    print("ratio: %.2f" % worst)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
