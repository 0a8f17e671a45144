#!/usr/bin/env python3
"""Start-up benchmark: index a large world in transcript mode.

Three worlds from gen_world.py, each with LF and with CR LF line ends:
30,000 locations with short descriptions (about 12 MB), the same in tbaMUD's
layout (--tba: six-word numbers lines, ten-word mobile flags lines, named
values, trigger lines) and 32,000 locations with 20-line descriptions
(--long, about 50 MB), and the 30,000 with an object file and a zone file
beside it (--resets; `wc -l` then counts all four files). The program is started in
transcript mode with the answers "BENCH", "BENCH" and an empty start
location; input then ends, and the program stops at its first prompt with
status 3.

Against `wc -l` on the same file, measured in the same run (interleaved
pairs, the page cache warm; the ratios are medians of the pairs' ratios):
  time         from start to exit
  peak memory  the peak resident set of the program itself, from
               /usr/bin/time (checked on /bin/true first)

One row per world and line-end style, then the worst ratio of each kind;
the last line is the worst start-up time ratio.
"""
import argparse
import os
import sys

import benchkit as bk

# label, locations, long, tba, zones (an object file and a zone file beside
# the world; then `wc -l` counts all four files the program reads).
WORLDS = (("30,000", 30000, False, False, False), ("30,000 tba", 30000, False, True, False),
          ("32,000 long", 32000, True, False, False), ("30,000 zon", 30000, False, False, True))
STYLES = ("LF", "CR LF")


def measure(roomkit, rooms, long, tba, zones, crlf, repeat):
    with bk.work_dir("roomkit-startup-") as work:
        world = bk.gen_world(work, "BENCH.WLD", "BENCH.MOB", rooms, crlf=crlf, long=long, tba=tba, zones=zones)
        answers = bk.write_input(work, "answers.txt", ["BENCH", "BENCH", ""])
        wc = ["wc", "-l", world]
        if zones:
            wc += [os.path.join(work, n) for n in ("BENCH.MOB", "BENCH.OBJ", "BENCH.ZON")]
        bk.timed(wc, work)  # warm the page cache
        bad = []

        def program():
            t, status, text = bk.timed([roomkit], work, answers)
            # The prompt row is never left, so the first location's name
            # line is the last sign of it in the transcript.
            if status != 3 or not any(l.endswith(" [0]") for l in text.splitlines()):
                bad.append(status)
            rss, _ = bk.peak_rss_kib([roomkit], work, answers)
            rows = [l for l in text.splitlines() if l.startswith("BENCH.WLD ")]
            return t, rss, rows[0].split()[1] if rows else "?"

        def count():
            t, _, _ = bk.timed(wc, work)
            rss, _ = bk.peak_rss_kib(wc, work)
            return t, rss, None

        ours, theirs = bk.pairs(repeat, program, count)
        if bad:
            print("roomkit did not show the first location (status %s)" % bad[0], file=sys.stderr)
        # Ratios within each pair, then their median: the two runs of a pair
        # are close together, so a slower spell of the machine hits both.
        return {
            "size": os.path.getsize(world),
            "located": ours[-1][2],
            "time": bk.median([r[0] for r in ours]),
            "wc_time": bk.median([r[0] for r in theirs]),
            "time_ratio": bk.median([a[0] / b[0] for a, b in zip(ours, theirs)]),
            "rss": bk.median([r[1] for r in ours]),
            "wc_rss": bk.median([r[1] for r in theirs]),
            "rss_ratio": bk.median([a[1] / b[1] for a, b in zip(ours, theirs)]),
            "failed": bool(bad),
        }


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("roomkit")
    ap.add_argument("--repeat", type=int, default=9, help="pairs per row (at least 7)")
    args = ap.parse_args()
    if args.repeat < 7:
        ap.error("--repeat must be at least 7")
    roomkit = os.path.abspath(args.roomkit)
    true_kib = bk.check_peak_rss()

    print("%-11s %-5s %9s %9s %9s %8s %6s %9s %9s %6s" %
          ("world", "style", "bytes", "locations", "startup", "wc -l", "ratio",
           "peak RSS", "wc RSS", "ratio"))
    failed = False
    worst_time = worst_rss = None
    for label, rooms, long, tba, zones in WORLDS:
        for style in STYLES:
            r = measure(roomkit, rooms, long, tba, zones, style == "CR LF", args.repeat)
            failed |= r["failed"]
            t_ratio, m_ratio = r["time_ratio"], r["rss_ratio"]
            name = "%s %s" % (label, style)
            print("%-11s %-5s %9d %9s %6.1f ms %5.1f ms %6.2f %5d KiB %5d KiB %6.2f" %
                  (label, style, r["size"], r["located"], r["time"] * 1000, r["wc_time"] * 1000,
                   t_ratio, r["rss"], r["wc_rss"], m_ratio))
            sys.stdout.flush()
            if worst_time is None or t_ratio > worst_time[0]:
                worst_time = (t_ratio, name)
            if worst_rss is None or m_ratio > worst_rss[0]:
                worst_rss = (m_ratio, name)
    print("medians of %d interleaved pairs; peak RSS of /bin/true: %d KiB" % (args.repeat, true_kib))
    print("peak RSS ratio, worst (%s): %.2f" % (worst_rss[1], worst_rss[0]))
    print("start-up time ratio, worst (%s): %.2f" % (worst_time[1], worst_time[0]))
    print("ratio: %.2f" % worst_time[0])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
