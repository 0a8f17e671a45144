#!/usr/bin/env python3
"""Check benchmark: the world report against start-up on the same world.

The 30,000-location world of gen_world.py (about 12 MB, LF line ends, with
its 500 mobiles), and the same in tbaMUD's layout (--tba). For each, timed
in interleaved pairs, the page cache warm:

  check     roomkit --check BENCH.WLD BENCH.MOB, the report to a file
  start-up  roomkit in transcript mode with the answers "BENCH", "BENCH"
            and an empty start location; input then ends, and it stops at
            its first prompt with status 3 (as in startup_bench.py)

The ratio is the median of each pair's own ratio. Also printed: CHECK typed
at the prompt, as a session of start-up and CHECK against start-up alone,
and the peak memory of the check against start-up's (from /usr/bin/time).
The last line is the check's time ratio, the worse of the two worlds'.
"""
import argparse
import os
import sys

import benchkit as bk

ROOMS = 30000
LAST_COUNT = "Found: "  # the report's summary, its last line


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("roomkit")
    ap.add_argument("--repeat", type=int, default=9, help="pairs (at least 7)")
    args = ap.parse_args()
    if args.repeat < 7:
        ap.error("--repeat must be at least 7")
    roomkit = os.path.abspath(args.roomkit)
    bk.check_peak_rss()

    worst = None
    failed = False
    for label, tba in (("classic", False), ("tba", True)):
        ratio, bad = measure(roomkit, label, tba, args.repeat)
        failed |= bad
        if worst is None or ratio > worst[0]:
            worst = (ratio, label)
    print("check / start-up time ratio, worst (%s): %.2f" % (worst[1], worst[0]))
    print("ratio: %.2f" % worst[0])
    return 1 if failed else 0


def measure(roomkit, label, tba, repeat):
    with bk.work_dir("roomkit-check-") as work:
        world = bk.gen_world(work, "BENCH.WLD", "BENCH.MOB", ROOMS, tba=tba)
        answers = bk.write_input(work, "answers.txt", ["BENCH", "BENCH", ""])
        prompt = bk.write_input(work, "prompt.txt", ["BENCH", "BENCH", "", "check"])
        check_argv = [roomkit, "--check", "BENCH.WLD", "BENCH.MOB"]
        bad = []

        def check():
            t, status, text = bk.timed(check_argv, work, out_name="check-out.txt")
            lines = text.splitlines()
            # The generated files end without the "$" line the game's loaders
            # take for their end: the game will not boot them (status 4).
            if status != 4 or not lines or not lines[-1].startswith(LAST_COUNT):
                bad.append("check: status %d" % status)
            return t

        def startup():
            t, status, text = bk.timed([roomkit], work, answers)
            if status != 3 or not any(l.endswith(" [0]") for l in text.splitlines()):
                bad.append("start-up: status %d" % status)
            return t

        def at_prompt():
            t, status, text = bk.timed([roomkit], work, prompt, out_name="prompt-out.txt")
            if status != 3 or LAST_COUNT not in text:
                bad.append("CHECK at the prompt: status %d" % status)
            return t

        bk.timed(["wc", "-l", world], work)  # warm the page cache
        checks, starts = bk.pairs(repeat, check, startup)
        sessions, starts2 = bk.pairs(repeat, at_prompt, startup)
        check_rss, _ = bk.peak_rss_kib(check_argv, work)
        start_rss, _ = bk.peak_rss_kib([roomkit], work, answers)

        ratio = bk.median([a / b for a, b in zip(checks, starts)])
        prompt_ratio = bk.median([a / b for a, b in zip(sessions, starts2)])
        print("world (%s): %d locations, %d bytes" % (label, ROOMS, os.path.getsize(world)))
        print("--check            %s" % bk.ms(bk.median(checks)))
        print("start-up           %s" % bk.ms(bk.median(starts)))
        print("start-up + CHECK   %s (at the prompt; against start-up alone: %.2f)"
              % (bk.ms(bk.median(sessions)), prompt_ratio))
        print("peak RSS: --check %d KiB, start-up %d KiB (%.2f)"
              % (check_rss, start_rss, check_rss / start_rss))
        print("medians of %d interleaved pairs" % repeat)
        if bad:
            print("failed runs: %s" % "; ".join(sorted(set(bad))), file=sys.stderr)
        print("check / start-up time ratio (%s): %.2f" % (label, ratio))
        sys.stdout.flush()
        return ratio, bool(bad)


if __name__ == "__main__":
    sys.exit(main())
