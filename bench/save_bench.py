#!/usr/bin/env python3
"""Save benchmark: saving one room into a world of 30,000 locations, and one
object into an object file of 30,000 objects.

The world is the start-up benchmark's (gen_world.py, LF, about 12 MB). The
save is timed as the difference between two sessions of the program in
transcript mode that differ only in the save:

  save  start at 15000, rename the room, `save r`, confirm, quit
  quit  start at 15000, quit

The baseline writes as many bytes as the world file holds: it reads a copy
of the world and writes it to a new file in the same directory, then
fsyncs that file (in this process, so no start-up cost is in it).

Before every run of any of the three, the world file is a fresh copy whose
pages have been written out and dropped from the page cache (the
baseline's source likewise), so each run reads from the disk. The three are
interleaved in rounds; times are medians, and the ratio, save / baseline,
is the median of the rounds' ratios.

The object save is measured the same way on a world of 1,000 locations with
an object file of 30,000 objects and a zone file beside it (gen_world.py
--resets, about 3 MB of objects): `edit object 15000`, leave, `save object`,
confirm, quit, less a session that starts and quits; the baseline reads and
writes as many bytes as the object file holds, with an fsync.

The same for one room in a world directory: the largest location file of
gen_world.py --zones 190 --mobs 25 --tba --resets (about 43 KB), at least
31 rounds: a session of 20 renames each saved, less one of the renames
alone (quit without saving), against 20 times reading and writing that
file's bytes with an fsync;
the quartiles and extremes of the rounds' ratios are printed beside the
median.

The zone save is measured on a world directory in tbaMUD's layout of three
zones (gen_world.py --zones 3 --resets --tba --big-zone 3000), zone 0's
file about 160 KB, as large as tbaMUD's largest: `load object 100` at a
location of zone 0, then `save zone` and confirm, less the same session
without the save (both stop at the end of their input, which writes
nothing). The baseline reads and writes as many bytes as zone 0's file
holds, with an fsync; the zone files are cold before every run. Its rounds
are many (--zone-repeat), the runs being short, and the spread of the
rounds' ratios is printed; beside it the same rewrite done on disk without
the program (backup link, renames, directory fsync), and the save against
that. The last line is the worst of the four ratios.
"""
import argparse
import filecmp
import os
import shutil
import statistics
import subprocess
import sys
import time

import benchkit as bk

CHUNK = 1 << 20
SAVES = 20  # saves in one session of the world directory's row


def fresh_copy(src, dst, *also_cold):
    """dst becomes a new file with src's bytes, on disk and out of the cache."""
    if os.path.exists(dst):
        os.unlink(dst)
    shutil.copyfile(src, dst)
    bk.drop_cache(dst, *also_cold)


def write_through(src, dst):
    """Copies src to a new file dst through a buffer and fsyncs it; seconds."""
    start = time.perf_counter()
    fin = os.open(src, os.O_RDONLY)
    fout = os.open(dst, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o644)
    try:
        while True:
            data = os.read(fin, CHUNK)
            if not data:
                break
            view = memoryview(data)
            while view:
                view = view[os.write(fout, view):]
        os.fsync(fout)
    finally:
        os.close(fout)
        os.close(fin)
    return time.perf_counter() - start


def atomic_rewrite(path, backup):
    """What a save of path does on disk and no more: reads it, writes its
    bytes to a new file beside it with an fsync, links the old file as the
    backup (over the one there), renames the new file over path and fsyncs
    the directory; seconds."""
    start = time.perf_counter()
    temp = path + ".new"
    write_through(path, temp)
    os.link(path, path + ".old")
    os.rename(path + ".old", backup)
    os.rename(temp, path)
    fd = os.open(os.path.dirname(path), os.O_RDONLY)
    try:
        os.fsync(fd)
    finally:
        os.close(fd)
    return time.perf_counter() - start


def spread(xs):
    """The quartiles and the extremes of xs, as text."""
    q = statistics.quantiles(xs, n=4)
    return "quartiles %.2f-%.2f, range %.2f-%.2f" % (q[0], q[2], min(xs), max(xs))


def zone_rounds(roomkit, work, repeat):
    """(quit, save, baseline) seconds of each round, the zone file's size,
    and the first failure (None when none)."""
    world = os.path.join(work, "zw")
    subprocess.run([sys.executable, os.path.join(bk.HERE, "gen_world.py"), world, "--zones", "3", "--resets",
                    "--tba", "--big-zone", "3000"], check=True)
    zon = os.path.join(world, "zon")
    big, pristine = os.path.join(zon, "0.zon"), os.path.join(work, "PRISTINE.ZON")
    shutil.copyfile(big, pristine)
    shutil.copyfile(big, big + ".bak")
    cold = [os.path.join(zon, n) for n in ("1.zon", "2.zon", "index")]
    # Both end at the end of their input (status 3), which stops with no
    # question and writes nothing: they differ in the SAVE ZONE alone.
    quit_in = bk.write_input(work, "zquit.txt", ["50", "load object 100"])
    save_in = bk.write_input(work, "zsave.txt", ["50", "load object 100", "save zone", "y"])
    failures = []

    def quit_session():
        fresh_copy(pristine, big, *cold)
        t, status, text = bk.timed([roomkit, "zw"], work, quit_in)
        if status != 3 or "loads object" not in text:
            failures.append("the zone session without the save went wrong (status %d)" % status)
        return t

    def save_session():
        fresh_copy(pristine, big, *cold)
        t, status, text = bk.timed([roomkit, "zw"], work, save_in)
        if status != 3 or "\nNew size: " not in text:
            failures.append("the zone save did not happen (status %d)" % status)
        elif not filecmp.cmp(big + ".bak", pristine, shallow=False):
            failures.append("the zone backup is not the old file")
        elif os.path.getsize(big) != os.path.getsize(pristine) + len("O 0 100 1 50\n"):
            failures.append("the zone file saved is not the old one and one line")
        return t

    def baseline():
        fresh_copy(pristine, big)
        copy = os.path.join(work, "COPY.ZON")
        if os.path.exists(copy):
            os.unlink(copy)
        return write_through(big, copy)

    def atomic():
        fresh_copy(pristine, big)
        return atomic_rewrite(big, big + ".bak")

    quits, saves, bases, atomics = bk.interleaved(repeat, quit_session, save_session, baseline, atomic)
    return quits, saves, bases, atomics, os.path.getsize(pristine), (failures[0] if failures else None)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("roomkit")
    ap.add_argument("--repeat", type=int, default=11, help="rounds (at least 7)")
    ap.add_argument("--zone-repeat", type=int, default=41, help="rounds of the zone save (at least 7)")
    args = ap.parse_args()
    if args.zone_repeat < 7:
        ap.error("--zone-repeat must be at least 7")
    if args.repeat < 7:
        ap.error("--repeat must be at least 7")
    roomkit = os.path.abspath(args.roomkit)

    with bk.work_dir("roomkit-save-") as work:
        def at(name):
            return os.path.join(work, name)

        bk.gen_world(work, "PRISTINE.WLD", "BIG.MOB", 30000, mobs=100)
        pristine, world, mobs = at("PRISTINE.WLD"), at("BIG.WLD"), at("BIG.MOB")
        # A backup is there from the start, so every save replaces one.
        shutil.copyfile(pristine, at("BACKUP.WLD"))
        start = ["BIG.WLD", "BIG.MOB", "15000"]
        quit_in = bk.write_input(work, "quit.txt", start + ["q", "y"])
        save_in = bk.write_input(work, "save.txt", start + [
            "rname The Benchmark Room", "save r", "y", "q", "y"])
        failures = []

        def quit_session():
            fresh_copy(pristine, world, mobs)
            t, status, _ = bk.timed([roomkit], work, quit_in)
            if status != 0:
                failures.append("the quit session ended with status %d" % status)
            return t

        def save_session():
            fresh_copy(pristine, world, mobs)
            t, status, text = bk.timed([roomkit], work, save_in)
            if status != 0 or "\nNew size: " not in text:
                failures.append("the save did not happen (status %d)" % status)
            elif not filecmp.cmp(at("BACKUP.WLD"), pristine, shallow=False):
                failures.append("the backup is not the old world")
            return t

        def baseline():
            fresh_copy(pristine, world)
            if os.path.exists(at("COPY.WLD")):
                os.unlink(at("COPY.WLD"))
            return write_through(world, at("COPY.WLD"))

        quits, saves, bases = bk.interleaved(args.repeat, quit_session, save_session, baseline)
        if failures:
            print("save_bench: %s" % failures[0], file=sys.stderr)
            return 1
        size = os.path.getsize(pristine)

        # The object file of 30,000 objects beside a small world.
        bk.gen_world(work, "OBJW.WLD", "OBJW.MOB", 1000, mobs=20, zones=True, objects=30000)
        objects = at("OBJW.OBJ")
        shutil.copyfile(objects, at("PRISTINE.OBJ"))
        shutil.copyfile(objects, at("BACKUP.OBJ"))
        ostart = ["OBJW.WLD", "OBJW.MOB", "500"]
        oquit_in = bk.write_input(work, "oquit.txt", ostart + ["q", "y"])
        osave_in = bk.write_input(work, "osave.txt", ostart + [
            "edit object 15000", "", "save object", "y", "q", "y"])

        def object_quit_session():
            fresh_copy(at("PRISTINE.OBJ"), objects, at("OBJW.WLD"), at("OBJW.MOB"), at("OBJW.ZON"))
            t, status, _ = bk.timed([roomkit], work, oquit_in)
            if status != 0:
                failures.append("the object quit session ended with status %d" % status)
            return t

        def object_save_session():
            fresh_copy(at("PRISTINE.OBJ"), objects, at("OBJW.WLD"), at("OBJW.MOB"), at("OBJW.ZON"))
            t, status, text = bk.timed([roomkit], work, osave_in)
            if status != 0 or "\nNew size: " not in text:
                failures.append("the object save did not happen (status %d)" % status)
            elif not filecmp.cmp(objects, at("PRISTINE.OBJ"), shallow=False):
                failures.append("the object saved unchanged is not the file it was")
            return t

        def object_baseline():
            fresh_copy(at("PRISTINE.OBJ"), objects)
            if os.path.exists(at("COPY.OBJ")):
                os.unlink(at("COPY.OBJ"))
            return write_through(objects, at("COPY.OBJ"))

        oquits, osaves, obases = bk.interleaved(args.repeat, object_quit_session, object_save_session,
                                                object_baseline)
        if failures:
            print("save_bench: %s" % failures[0], file=sys.stderr)
            return 1
        osize = os.path.getsize(at("PRISTINE.OBJ"))

        # A room in the largest location file of a world directory shaped as
        # tbaMUD's (find_bench's world), with many more rounds: the file is
        # small, so its fsyncs weigh most and the spread is printed.
        dir_rounds = max(31, 3 * args.repeat)
        subprocess.run([sys.executable, os.path.join(bk.HERE, "gen_world.py"), "tba", "--zones", "190",
                        "--mobs", "25", "--tba", "--resets"], cwd=work, check=True, stdout=subprocess.DEVNULL)
        wld = at(os.path.join("tba", "wld"))
        largest = max((f for f in os.listdir(wld) if f != "index"), key=lambda f: os.path.getsize(os.path.join(wld, f)))
        zone_file = os.path.join(wld, largest)
        zone_pristine = at("PRISTINE-ZONE.WLD")
        shutil.copyfile(zone_file, zone_pristine)
        with open(zone_file, "rb") as f:
            first_room = f.readline().decode("latin-1").strip().lstrip("#")
        # SAVES saves in one session against the same renames without them:
        # one save's cost is far below a session's noise.
        renames = [["rname The Benchmark Room %d" % k] for k in range(SAVES)]
        zquit_in = bk.write_input(work, "zquit.txt", [first_room] + sum(renames, []) + ["q", "y", "n"])
        zsave_in = bk.write_input(work, "zsave.txt",
                                  [first_room] + sum((r + ["save r", "y"] for r in renames), []) + ["q", "y"])

        def zone_session(path, saving):
            def run():
                fresh_copy(zone_pristine, zone_file)
                t, status, text = bk.timed([roomkit, "tba"], work, path)
                if status != 0 or (saving and text.count("\nNew size: ") != SAVES):
                    failures.append("the world directory's %s session ended with status %d"
                                    % ("save" if saving else "quit", status))
                return t
            return run

        def zone_baseline():
            fresh_copy(zone_pristine, zone_file)
            total = 0.0
            for _ in range(SAVES):
                if os.path.exists(at("COPY-ZONE.WLD")):
                    os.unlink(at("COPY-ZONE.WLD"))
                total += write_through(zone_file, at("COPY-ZONE.WLD"))
            return total

        zquits, zsaves, zbases = bk.interleaved(dir_rounds, zone_session(zquit_in, False),
                                                zone_session(zsave_in, True), zone_baseline)
        if failures:
            print("save_bench: %s" % failures[0], file=sys.stderr)
            return 1
        zsize = os.path.getsize(zone_pristine)
        znquits, znsaves, znbases, znatomics, znsize, failure = zone_rounds(roomkit, work, args.zone_repeat)
        if failure:
            print("save_bench: %s" % failure, file=sys.stderr)
            return 1

    q, s, b = bk.median(quits), bk.median(saves), bk.median(bases)
    print("world: 30000 locations (gen_world.py), %d bytes; %d rounds, medians, cold page cache"
          % (size, args.repeat))
    print("save of one room: %s (session with save %s - without %s)" % (bk.ms(s - q), bk.ms(s), bk.ms(q)))
    print("baseline, read + write + fsync of as many bytes: %s" % bk.ms(b))
    # The ratio within each round, then the median: a round's runs are
    # close together, so a slower spell of the machine hits all three.
    room_ratio = bk.median([(sv - qu) / ba for qu, sv, ba in zip(quits, saves, bases)])
    print("ratio: %.2f" % room_ratio)
    q, s, b = bk.median(oquits), bk.median(osaves), bk.median(obases)
    print("objects: 30000 (gen_world.py --resets), %d bytes" % osize)
    print("save of one object: %s (session with save %s - without %s)" % (bk.ms(s - q), bk.ms(s), bk.ms(q)))
    print("baseline, read + write + fsync of as many bytes: %s" % bk.ms(b))
    object_ratio = bk.median([(sv - qu) / ba for qu, sv, ba in zip(oquits, osaves, obases)])
    print("object ratio: %.2f" % object_ratio)
    q, s, b = bk.median(zquits), bk.median(zsaves), bk.median(zbases)
    print("world directory: wld/%s, the largest location file of gen_world.py --zones 190 --tba --resets, "
          "%d bytes; %d rounds" % (largest, zsize, dir_rounds))
    print("save of one room: %s (session with %d saves %s - with the renames alone %s)"
          % (bk.ms((s - q) / SAVES), SAVES, bk.ms(s), bk.ms(q)))
    print("baseline, read + write + fsync of as many bytes: %s" % bk.ms(b / SAVES))
    zratios = sorted((sv - qu) / ba for qu, sv, ba in zip(zquits, zsaves, zbases))
    quartiles = statistics.quantiles(zratios, n=4)
    zone_ratio = bk.median(zratios)
    print("spread of the rounds' ratios: quartiles %.2f .. %.2f, lowest %.2f, highest %.2f"
          % (quartiles[0], quartiles[2], zratios[0], zratios[-1]))
    print("zone file ratio: %.2f" % zone_ratio)
    q, s, b = bk.median(znquits), bk.median(znsaves), bk.median(znbases)
    print("zone file: zone 0 of 3 (gen_world.py --zones 3 --resets --tba --big-zone 3000), %d bytes; %d rounds"
          % (znsize, args.zone_repeat))
    print("SAVE ZONE: %s (session with the save %s - without %s)" % (bk.ms(s - q), bk.ms(s), bk.ms(q)))
    print("baseline, read + write + fsync of as many bytes: %s" % bk.ms(b))
    save_zone_ratios = [(sv - qu) / ba for qu, sv, ba in zip(znquits, znsaves, znbases)]
    save_zone_ratio = bk.median(save_zone_ratios)
    # What the atomic rewrite with its backup costs on disk beyond the
    # baseline, done here without the program: the rest is the program's.
    atomic_ratios = [(sv - qu) / at for qu, sv, at in zip(znquits, znsaves, znatomics)]
    print("the same on disk with backup link, renames and directory fsync: %s (%.2f x baseline)"
          % (bk.ms(bk.median(znatomics)), bk.median([at / ba for at, ba in zip(znatomics, znbases)])))
    print("SAVE ZONE against that: %.2f (%s)" % (bk.median(atomic_ratios), spread(atomic_ratios)))
    print("SAVE ZONE ratio: %.2f (%s)" % (save_zone_ratio, spread(save_zone_ratios)))
    print("worst ratio: %.2f" % max(room_ratio, object_ratio, zone_ratio, save_zone_ratio))
    return 0


if __name__ == "__main__":
    sys.exit(main())
