#!/usr/bin/env python3
"""The zones' round trip through the reset editor: every location of a
world through GOTO n, EDIT RESETS, leave (Esc), SAVE ZONE (y), in one
transcript session on a copy of the world; then every zone file compared
with the original byte for byte.

  roundtrip_zones.py ROOMKIT WORLD.WLD [MOBILES.MOB]
  roundtrip_zones.py ROOMKIT WORLDDIR

A world of single files has its zone file beside the world file (its base
name with .zon, in any case); a world directory its zon/index. Prints one
line of figures: locations, zone editors opened, zone saves, zone files and
how many changed. Exit status 0 when none changed and every location was
reached, 1 otherwise, 2 on a usage error.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

HEAD = re.compile(rb"^#(\d+)[ \t]*\r?$", re.M)
ESC = "\x1b"


def listed(directory, folder):
    """The files a folder's index lists, in its order, up to "$"."""
    names = []
    with open(os.path.join(directory, folder, "index"), encoding="latin-1") as f:
        for line in f:
            line = line.strip()
            if line == "$":
                break
            if line:
                names.append(os.path.join(directory, folder, line))
    return names


def beside(world, ext):
    base = os.path.splitext(world)[0]
    folder = os.path.dirname(world) or "."
    for name in os.listdir(folder):
        if name.lower() == os.path.basename(base).lower() + ext:
            return os.path.join(folder, name)
    return None


def locations(files):
    numbers = []
    for path in filter(os.path.exists, files):  # an index may list a file that is not there
        with open(path, "rb") as f:
            data = f.read()
        # Up to the end marker: what follows "$" is no record.
        end = re.search(rb"^\$", data, re.M)
        numbers += [int(m.group(1)) for m in HEAD.finditer(data[:end.start()] if end else data)]
    return numbers


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    roomkit, world = os.path.abspath(argv[1]), argv[2]
    here = os.path.dirname(os.path.abspath(__file__))
    scratch = tempfile.mkdtemp()
    try:
        shutil.copy(os.path.join(here, "..", "examples", "HELP.MUD"), scratch)
        if os.path.isdir(world):
            copy = os.path.join(scratch, "world")
            shutil.copytree(world, copy)
            rooms = locations(listed(copy, "wld"))
            zones = [(p, os.path.join(world, os.path.relpath(p, copy))) for p in listed(copy, "zon")
                     if os.path.exists(p)]
            argv_run, start = [roomkit, "world"], []
        else:
            zon = beside(world, ".zon")
            for path in filter(None, [world, argv[3] if len(argv) == 4 else beside(world, ".mob"),
                                      beside(world, ".obj"), zon]):
                shutil.copy(path, scratch)
            copy_world = os.path.join(scratch, os.path.basename(world))
            rooms = locations([copy_world])
            zones = [(os.path.join(scratch, os.path.basename(zon)), zon)] if zon else []
            mob = argv[3] if len(argv) == 4 else beside(world, ".mob")
            argv_run = [roomkit]
            start = [os.path.splitext(os.path.basename(world))[0], os.path.splitext(os.path.basename(mob))[0]]
        for path, _ in zones:
            os.chmod(path, 0o644)
        lines = start + [str(rooms[0]) if rooms else "0"]
        for n in rooms:
            lines += ["goto %d" % n, "edit resets", ESC, "save zone", "y"]
        lines += ["quit", "y"]
        with open(os.path.join(scratch, "input.txt"), "w", encoding="latin-1") as f:
            f.write("\n".join(lines) + "\n")
        with open(os.path.join(scratch, "input.txt"), "rb") as stdin:
            out = subprocess.run(argv_run, cwd=scratch, stdin=stdin, capture_output=True, timeout=3600).stdout
        text = out.decode("latin-1")
        saves = text.count("Saving Zone ")
        unreached = text.count("Unknown location")
        changed = [orig for path, orig in zones if open(path, "rb").read() != open(orig, "rb").read()]
        print("locations: %d, not reached: %d, zone saves: %d, zone files: %d, changed: %d"
              % (len(rooms), unreached, saves, len(zones), len(changed)))
        for path in changed[:10]:
            print("  changed: %s" % path)
        return 0 if not changed and not unreached else 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
