#!/usr/bin/env python3
"""Every zone of a world rewritten through SAVE ZONE, for tools/roundtrip_worlds.sh.

  zone_roundtrip.py script WORKDIR [--directory]   keys for a transcript session
  zone_roundtrip.py report ORIGINAL WORKDIR STATUS compares and prints the figures;
                                                   exit 0 when no zone file changed

WORKDIR holds the world as the session opens it: WORLD.WLD, MOBILE.MOB,
WORLD.OBJ and WORLD.ZON for a world of single files, or world/ (a world
directory, opened as `roomkit world`). ORIGINAL is the same, untouched.

The session visits every location that a zone's resets act on (M, O, D, R),
each in the zone whose range holds it, and one location of each zone that
acts on none of its own: GOTO n, a change and its reverse, SAVE ZONE, y.
The change is LOAD OBJECT x then UNLOAD OBJECT x (x an object that no
reset names), which makes the zone changed and sends it through the zone
writer with nothing left to show; and for each door of the location whose
last D in the zone sets a state of 0 to 2 (and whose far side, if it has
one, has a D of the same state in that zone), DOOR <dir> to the next state
and back, which rewrites that D line in place. The report: every zone
file (backups aside) and every record file byte for byte as before.
What a visit types is visit_keys'.
"""

import difflib
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import roundtrip  # noqa: E402  (record splitting)

DIRECTIONS = ("north", "east", "south", "west", "up", "down")
REVERSE = (2, 3, 0, 1, 5, 4)
STATE_WORDS = ("open", "closed", "locked")
NUMBER = re.compile(r"[+-]?[0-9]+")
SHOWN = 5


# ------------------------------------------------------------------ reading

def text_lines(data):
    return [l[:-1] if l.endswith("\r") else l for l in data.decode("latin-1").split("\n")]


def numbers(words):
    """The leading decimal numbers of a list of words."""
    out = []
    for w in words:
        if not NUMBER.fullmatch(w):
            break
        out.append(int(w))
    return out


class Zone:
    def __init__(self, number, file):
        self.number, self.file = number, file
        self.bottom = self.top = None
        self.commands = []  # (letter, [if, args...])


def parse_zones(data, file, bottom_before):
    """The zones of a zone file: head "#n", names up to the line of numbers
    (3 of them: DikuMUD's top, the bottom following the zone before), then
    commands up to "S"."""
    zones = []
    lines = text_lines(data)
    i = 0
    while i < len(lines):
        m = re.fullmatch(r"#\s*([0-9]+)\s*", lines[i])
        i += 1
        if not m:
            continue
        z = Zone(int(m.group(1)), file)
        while i < len(lines):
            words = lines[i].split()
            i += 1
            n = numbers(words)
            if "~" in lines[i - 1] or not n:
                continue
            if len(n) == 3:
                z.bottom, z.top = bottom_before, n[0]
            else:
                z.bottom, z.top = n[0], n[1]
            break
        while i < len(lines) and lines[i].strip() != "S":
            words = lines[i].split()
            i += 1
            if words and len(words[0]) == 1 and words[0] in "MOGEPDRTV":
                z.commands.append((words[0], numbers(words[1:])))
        if z.top is not None:
            bottom_before = z.top + 1
            zones.append(z)
    return zones, bottom_before


def zone_files(workdir, directory):
    """The zone files as (path relative to workdir, bytes), in boot order."""
    if directory:
        return [(os.path.relpath(p, workdir), roundtrip.read(p))
                for p in roundtrip.listed(os.path.join(workdir, "world"), "zon") if os.path.isfile(p)]
    path = os.path.join(workdir, "WORLD.ZON")
    return [("WORLD.ZON", roundtrip.read(path))] if os.path.isfile(path) else []


def all_zones(workdir, directory):
    zones, bottom = [], 0
    for name, data in zone_files(workdir, directory):
        found, bottom = parse_zones(data, name, bottom)
        zones += found
    return zones


def joined(workdir, directory, folder, single):
    if directory:
        return b"".join(roundtrip.read(p) for p in roundtrip.listed(os.path.join(workdir, "world"), folder)
                        if os.path.isfile(p))
    path = os.path.join(workdir, single)
    return roundtrip.read(path) if os.path.isfile(path) else b""


def room_exits(data):
    """For each room: {direction: (door flag, to room)}, read from its D blocks
    (D<n>, the description and the keywords up to their "~", the numbers)."""
    records, _ = roundtrip.index(data, False)
    rooms = {}
    for r in records:
        lines = text_lines(data[r.start:r.end])
        exits = {}
        i = 1
        while i < len(lines):
            m = re.fullmatch(r"D([0-5])\s*", lines[i])
            i += 1
            if not m:
                continue
            tildes = 0
            while i < len(lines) and tildes < 2:
                tildes += "~" in lines[i]
                i += 1
            n = numbers(lines[i].split()) if i < len(lines) else []
            if len(n) >= 3:
                exits[int(m.group(1))] = (n[0], n[2])
        rooms.setdefault(r.vnum, exits)
    return rooms


def holding(zones, vnum):
    for k, z in enumerate(zones):
        if z.bottom <= vnum <= z.top:
            return k
    return -1


# ------------------------------------------------------------------ the visits

class Visit:
    """One location visited: its zone and the door changes made there."""
    def __init__(self, room, zone):
        self.room, self.zone = room, zone
        self.doors = []  # (direction, state read, state set between)


def last_doors(zone):
    """{(room, exit): state} of the zone's D commands, the last one winning."""
    doors = {}
    for letter, n in zone.commands:
        if letter == "D" and len(n) >= 4:
            doors[(n[1], n[2])] = n[3]
    return doors


def door_changes(room, zone, rooms):
    """The doors of `room` whose state can be changed and changed back with
    the zone's bytes as before: the last D of the exit sets 0..2, and the
    door's far side (when DOOR would set it too) has a D of that state."""
    doors = last_doors(zone)
    out = []
    for (r, d), state in sorted(doors.items()):
        if r != room or not 0 <= d < 6 or not 0 <= state <= 2:
            continue
        flag, to = rooms.get(room, {}).get(d, (0, -1))
        if flag <= 0:
            continue
        back = rooms.get(to, {}).get(REVERSE[d]) if to != room else rooms.get(room, {}).get(REVERSE[d])
        if back and back[1] == room and back[0] > 0 and (to, REVERSE[d]) != (room, d):
            if doors.get((to, REVERSE[d])) != state:
                continue
        out.append((d, state, (state + 1) % 3))
    return out


def plan_visits(zones, rooms):
    """Every location a reset acts on, in its holding zone; one location for
    each zone that has none; and the zones no existing location reaches."""
    acted = set()
    for z in zones:
        for letter, n in z.commands:
            if letter in "MO" and len(n) >= 4:
                acted.add(n[3])
            elif letter in "DR" and len(n) >= 2:
                acted.add(n[1])
    visits, reached = [], set()
    for room in sorted(acted):
        k = holding(zones, room)
        if room in rooms and k >= 0:
            visits.append(Visit(room, k))
            reached.add(k)
    unreached = []
    for k, z in enumerate(zones):
        if k in reached:
            continue
        inside = [r for r in sorted(rooms) if z.bottom <= r <= z.top and holding(zones, r) == k]
        if inside:
            visits.append(Visit(inside[0], k))
        else:
            unreached.append(z.number)
    for v in visits:
        v.doors = door_changes(v.room, zones[v.zone], rooms)
    return visits, unreached


def spare_object(zones, objects):
    """An object no reset names (or the first object): LOAD'ed and UNLOAD'ed."""
    named = set()
    for z in zones:
        for letter, n in z.commands:
            if letter in "OGEPR" and len(n) >= 2:
                named.add(n[1] if letter != "R" else (n[2] if len(n) > 2 else -1))
            if letter == "P" and len(n) >= 4:
                named.add(n[3])
    free = [o for o in objects if o not in named]
    return free[0] if free else (objects[0] if objects else None)


def visit_keys(v, obj):
    """The keys of one visit: the change and its reverse, then the save."""
    keys = ["goto %d" % v.room]
    if obj is not None:
        keys += ["load object %d" % obj, "unload object %d" % obj]
    for d, state, between in v.doors:
        keys += ["door %s %s" % (DIRECTIONS[d], STATE_WORDS[between]),
                 "door %s %s" % (DIRECTIONS[d], STATE_WORDS[state])]
    return keys + ["save zone", "y"]


def world_of(workdir, directory):
    zones = all_zones(workdir, directory)
    rooms = room_exits(joined(workdir, directory, "wld", "WORLD.WLD"))
    objects = [r.vnum for r in roundtrip.index(joined(workdir, directory, "obj", "WORLD.OBJ"), False)[0]]
    return zones, rooms, objects


def cmd_script(workdir, directory):
    zones, rooms, objects = world_of(workdir, directory)
    visits, _ = plan_visits(zones, rooms)
    obj = spare_object(zones, objects)
    keys = [] if directory else ["WORLD.WLD", "MOBILE.MOB"]
    keys.append(str(min(rooms)) if rooms else "0")
    for v in visits:
        keys += visit_keys(v, obj)
    keys += ["quit", "y"]
    sys.stdout.write("".join(k + "\n" for k in keys))
    return 0


# ------------------------------------------------------------------ the report

def files_under(top):
    out = {}
    for d, _, names in os.walk(top):
        for n in names:
            path = os.path.join(d, n)
            out[os.path.relpath(path, top)] = path
    return out


def is_backup(name):
    base = os.path.basename(name)
    return base.endswith(".bak") or base.upper().startswith("BACKUP.")


def bytes_changed(a, b):
    """How many bytes an edit script from a to b removes or inserts."""
    if a == b:
        return 0
    ops = difflib.SequenceMatcher(None, a, b, autojunk=False).get_opcodes()
    return sum(max(i2 - i1, j2 - j1) for tag, i1, i2, j1, j2 in ops if tag != "equal")


def transcript_counts(path):
    saves, count, refusals = set(), 0, []
    with open(path, encoding="latin-1") as f:
        where = "start-up"
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("> goto "):
                where = line[2:]
            m = re.match(r"Saving Zone (-?[0-9]+) to disk", line)
            if m:
                saves.add(int(m.group(1)))
                count += 1
            if line.startswith(("Not done:", "Save failed")) or "was changed on disk" in line:
                refusals.append("%s: %s" % (where, line.strip()))
    return saves, count, refusals


def cmd_report(original, workdir, status):
    directory = os.path.isdir(os.path.join(original, "world"))
    zones, rooms, _ = world_of(original, directory)
    visits, unreached = plan_visits(zones, rooms)
    saved, saves, refusals = transcript_counts(os.path.join(workdir, "transcript.txt"))
    before, after = files_under(original), files_under(workdir)
    zone_names = {name for name, _ in zone_files(original, directory)}
    changed, total_bytes, changed_zone_files = [], 0, 0
    for name, path in sorted(before.items()):
        if name in ("transcript.txt", "input.txt", "stderr.txt"):
            continue
        now = roundtrip.read(after[name]) if name in after else b""
        n = bytes_changed(roundtrip.read(path), now)
        if n:
            changed.append((name, n))
            total_bytes += n
            changed_zone_files += name in zone_names
    doors = sum(len(v.doors) for v in visits)
    zone_saves = sum(1 for z in zones if z.number in saved)
    print("zones: %d, locations: %d, door changes: %d, zone files: %d, zones saved: %d, unreached: %d, "
          "saves: %d of %d" % (len(zones), len(visits), doors, len(zone_names), zone_saves, len(unreached),
                               saves, len(visits)))
    print("zone files changed: %d, files changed: %d, bytes changed: %d"
          % (changed_zone_files, len(changed), total_bytes))
    for name, n in changed[:SHOWN]:
        print("  %s: %d bytes" % (name, n))
    if unreached:
        print("zones no existing location lies in: %s" % " ".join(str(n) for n in unreached))
    print("refusals: %d" % len(refusals))
    for r in refusals[:SHOWN]:
        print("  " + r)
    if status != 0:
        print("  roomkit ended with status %d" % status)
    missed = [z.number for k, z in enumerate(zones) if z.number not in saved and z.number not in unreached]
    if missed:
        print("zones not saved: %s" % " ".join(str(n) for n in missed[:20]))
    ok = not changed and not refusals and not missed and saves == len(visits) and status == 0
    return 0 if ok else 1


def main(argv):
    if len(argv) in (3, 4) and argv[1] == "script":
        return cmd_script(argv[2], len(argv) == 4 and argv[3] == "--directory")
    if len(argv) == 5 and argv[1] == "report":
        return cmd_report(argv[2], argv[3], int(argv[4]))
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
