#!/usr/bin/env python3
"""Generates a large world file and a mobile file for the start-up benchmark.

The world has --rooms locations (default 30,000, about 12 MB) laid out on a
grid, each with a three-line description, two to four exits (some with doors,
some leading nowhere) and now and then an extra description. With --long
each location's description has 20 lines, as many as the room editor holds:
32,000 such locations make about 50 MB. Line ends are LF or, with --crlf,
CR LF. With --tba every record takes tbaMUD's layout: six words on a
location's numbers line (zone, four flag words, sector), ten on a mobile's
flags line (four action words, four affect words, alignment, type E), named
values up to the mobile's line "E", and now and then trigger lines ("T n")
behind a location's "S" and behind a mobile. With --resets an object file
and a zone file are written beside the world file, by its base name (.OBJ,
.ZON): --objects objects in DikuMUD's layout and a zone for every 100
locations, whose resets load mobiles (equipped and given objects), objects
on the floor, objects in containers and door states. The output is the same
for the same seed (and the world and mobile files are the same with or
without --resets).

With --zones N the first argument is a world directory instead, written as
CircleMUD keeps one: N zones of --rooms locations each (100 by default),
zone z holding the numbers z*100 to z*100+99, in wld/z.wld, with a mobile
file mob/z.mob of --mobs mobiles (5 by default) and a zone file zon/z.zon
giving the zone's range, each folder with its index. The grid runs across
the zones, so most zones have exits into others. With --resets as well,
each zone gets an object file obj/z.obj of 15 objects (z*100 to z*100+14)
and its zone file resets as above, naming mobiles and objects of any zone
(--zone-objects sets how many objects a zone has). With --tba the zone
files take tbaMUD's layout: a builders line, ten words on the numbers line,
G with its fourth number and each command's name behind it in brackets.
--big-zone N gives zone 0 N loads and door states instead of 20 to 59 (a
zone file of about 52 bytes each: 3,000 make some 160 KB, as tbaMUD's largest).
"""
import os
import argparse
import random
import sys

WORDS = ("stone wooden narrow wide dusty quiet old crooked bright damp mossy cold "
         "warm empty busy hidden open low high grey").split()
PLACES = ("Lane Hall Passage Cellar Tower Yard Garden Room Stair Court Alley "
          "Bridge Landing Gallery Vault").split()


def sentence(rng, width=70):
    words = []
    while len(" ".join(words)) < width - 8:
        words.append(rng.choice(WORDS))
    text = " ".join(words)
    return text[0].upper() + text[1:width - 1] + "."


def triggers(rng, vnum):
    return ["T %d" % (vnum * 10 + k) for k in range(rng.choice((0, 0, 0, 1, 2)))]


def room(rng, vnum, rooms, side, desc_lines=3, tba=False):
    lines = ["#%d" % vnum,
             "The %s %s %d~" % (rng.choice(WORDS).capitalize(), rng.choice(PLACES), vnum)]
    lines += [sentence(rng) for _ in range(desc_lines)]
    flags = rng.choice((0, 0, 8, 4))
    if tba:
        numbers = "%d %d 0 %d 0 %d" % (vnum // 100, flags, rng.choice((0, 0, 0, 2)), rng.randrange(10))
    else:
        numbers = "%d %d %d" % (vnum // 100, flags, rng.randrange(8))
    lines += ["~", numbers]
    x, y = vnum % side, vnum // side
    neighbours = [(0, vnum - side, y > 0), (1, vnum + 1, x + 1 < side),
                  (2, vnum + side, vnum + side < rooms), (3, vnum - 1, x > 0)]
    exits = [n for n in neighbours if n[2]]
    for d, to, _ in exits:
        lines.append("D%d" % d)
        if rng.random() < 0.35:
            lines.append(sentence(rng, 50))
        lines.append("~")
        if rng.random() < 0.15:
            lines += ["door %s~" % rng.choice(WORDS), "1 -1 %d" % to]
        else:
            lines += ["~", "0 -1 %d" % to]
    if rng.random() < 0.1:
        lines += ["D4", "~", "~", "0 -1 -1"]
    if rng.random() < 0.3:
        lines += ["E", "%s %s~" % (rng.choice(WORDS), rng.choice(PLACES).lower()),
                  sentence(rng), "~"]
    lines.append("S")
    if tba:
        lines += triggers(rng, vnum)
    return lines


def mobile(rng, vnum, tba=False):
    name = rng.choice(("guard", "rat", "merchant", "cat", "beggar", "priest"))
    lines = ["#%d" % vnum, "%s %s~" % (name, rng.choice(WORDS)), "the %s %s~" % (rng.choice(WORDS), name),
             "A %s %s is here." % (rng.choice(WORDS), name), "~", sentence(rng), "~"]
    action = rng.choice((0, 2, 64))
    if tba:
        affect = rng.choice((0, 0, 16))
        lines.append("%d 0 0 0 %d 0 0 0 %d E" % (action, affect, rng.randrange(-1000, 1001)))
    else:
        lines.append("%d 0 %d S" % (action, rng.randrange(-1000, 1001)))
    lines += ["%d 20 %d 1d8+%d 1d4+0" % (rng.randrange(1, 30), rng.randrange(-10, 11), rng.randrange(50)),
              "%d %d" % (rng.randrange(1000), rng.randrange(100000)), "8 8 %d" % rng.randrange(3)]
    if tba:
        lines += ["BareHandAttack: %d" % rng.randrange(15), "Str: %d" % rng.randrange(3, 19)]
        lines += ["SavingPara: %d" % rng.randrange(-5, 6)] if rng.random() < 0.3 else []
        lines += ["E"] + triggers(rng, vnum)
    return lines


def write_zones(args, rng, end, side, desc_lines):
    per_zone = 100 if args.rooms is None else args.rooms
    mobs = 5 if args.mobs is None else args.mobs
    if not 1 <= per_zone <= 100 or not 0 <= mobs <= 100:
        sys.exit("gen_world.py: --rooms (1 to 100) and --mobs (0 to 100) are a zone's with --zones")
    rooms = args.zones * 100
    for folder in ("wld", "mob", "zon"):
        os.makedirs(os.path.join(args.world, folder), exist_ok=True)

    def write(folder, name, lines):
        with open(os.path.join(args.world, folder, name), "w", newline="") as f:
            f.write(end.join(lines) + end)

    for z in range(args.zones):
        lines = []
        for v in range(z * 100, z * 100 + per_zone):
            lines += room(rng, v, rooms, side, desc_lines, args.tba)
        write("wld", "%d.wld" % z, lines + ["$~"])
        lines = []
        for v in range(z * 100 + 1, z * 100 + 1 + mobs):
            lines += mobile(rng, v, args.tba)
        write("mob", "%d.mob" % z, lines + ["$~"])
        if not args.resets:
            write("zon", "%d.zon" % z, ["#%d" % z, "Zone %d~" % z, "%d %d 30 2" % (z * 100, z * 100 + 99), "S", "$~"])
    folders = [("wld", "wld"), ("mob", "mob"), ("zon", "zon")]
    if args.resets:
        # A generator of their own, so the other files stay as they are:
        # each zone's objects in obj/z.obj and its resets in zon/z.zon, in
        # CircleMUD's layout (the bottom on the numbers line).
        zrng = random.Random(args.seed + 1)
        os.makedirs(os.path.join(args.world, "obj"), exist_ok=True)
        per_obj = ZONE_OBJECTS if args.zone_objects is None else args.zone_objects
        for z in range(args.zones):
            lines = []
            for v in range(z * 100, z * 100 + per_obj):
                lines += obj(zrng, v)
            write("obj", "%d.obj" % z, lines + ["$~"])
        for z in range(args.zones):
            head = ["#%d" % z, "Zone %d~" % z, "%d %d 30 2" % (z * 100, z * 100 + 99)]
            if args.tba:
                head = ["#%d" % z, "Builder~", "Zone %d~" % z, "%d %d 30 2 d 0 0 0 1 30" % (z * 100, z * 100 + 99)]
            body = resets(zrng, z * 100, z * 100 + per_room_top(per_zone),
                          lambda: zrng.randrange(args.zones) * 100 + 1 + zrng.randrange(max(mobs, 1)),
                          lambda: zrng.randrange(args.zones) * 100 + zrng.randrange(per_obj),
                          args.big_zone if z == 0 else None, args.tba)
            write("zon", "%d.zon" % z, head + body + ["$~"])
        folders.append(("obj", "obj"))
    for folder, ext in folders:
        write(folder, "index", ["%d.%s" % (z, ext) for z in range(args.zones)] + ["$"])


# Objects per zone of a world directory with --resets.
ZONE_OBJECTS = 15


def per_room_top(per_zone):
    return per_zone - 1


def obj(rng, vnum):
    name = rng.choice(("sword", "bag", "key", "lamp", "cloak", "bread", "ring"))
    lines = ["#%d" % vnum, "%s %s~" % (name, rng.choice(WORDS)), "a %s %s~" % (rng.choice(WORDS), name),
             "A %s %s lies here.~" % (rng.choice(WORDS), name), "~",
             "%d %d %d" % (rng.choice((1, 5, 9, 15, 18, 19)), rng.choice((0, 0, 1)), rng.choice((1, 8193))),
             "%d %d %d %d" % (rng.randrange(10), rng.randrange(10), rng.randrange(10), rng.randrange(10)),
             "%d %d %d" % (rng.randrange(1, 20), rng.randrange(1000), rng.randrange(100))]
    if rng.random() < 0.2:
        lines += ["E", "%s~" % name, sentence(rng), "~"]
    if rng.random() < 0.2:
        lines += ["A", "%d %d" % (rng.randrange(1, 14), rng.randrange(-3, 4))]
    return lines


def resets(rng, bottom, last_room, mobile, objekt, count=None, tba=False):
    """A zone's reset commands over the rooms bottom to last_room, up to
    its "S": `count` (20 to 59 when None) mobiles (equipped and given
    objects), objects on the floor and in containers, and door states;
    mobile() and objekt() pick the numbers. With tba, tbaMUD's G and the
    names behind the commands."""
    def named(line, what):
        return line + " \t(%s %s)" % (rng.choice(WORDS), what) if tba else line

    lines = []
    for _ in range(rng.randrange(20, 60) if count is None else count):
        room = rng.randrange(bottom, last_room + 1)
        kind = rng.random()
        if kind < 0.4:
            lines.append(named("M 0 %d %d %d" % (mobile(), rng.randrange(1, 5), room), "guard"))
            for _ in range(rng.randrange(3)):
                lines.append(named("E 1 %d 100 %d" % (objekt(), rng.randrange(18)), "sword"))
            for _ in range(rng.randrange(3)):
                lines.append(named("G 1 %d 100%s" % (objekt(), " -1" if tba else ""), "bread"))
        elif kind < 0.8:
            lines.append(named("O 0 %d %d %d" % (objekt(), rng.randrange(1, 5), room), "chest"))
            if rng.random() < 0.3:
                lines.append(named("P 1 %d 10 %d" % (objekt(), objekt()), "coin"))
        else:
            lines.append(named("D 0 %d %d %d" % (room, rng.randrange(4), rng.randrange(3)), "door"))
    return lines + ["S"]


def zone(rng, number, rooms, mobs, objects):
    bottom, top = number * 100, number * 100 + 99
    lines = ["#%d" % number, "Zone %d~" % number, "%d %d 2" % (top, rng.randrange(10, 40))]
    return lines + resets(rng, bottom, min(top, rooms - 1), lambda: rng.randrange(1, mobs + 1),
                          lambda: rng.randrange(objects))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("world")
    ap.add_argument("mobiles", nargs="?")
    ap.add_argument("--rooms", type=int, help="locations (a zone's with --zones)")
    ap.add_argument("--mobs", type=int, help="mobiles (a zone's with --zones)")
    ap.add_argument("--zones", type=int, help="write a world directory of this many zones")
    ap.add_argument("--crlf", action="store_true")
    ap.add_argument("--long", action="store_true",
                    help="20-line location descriptions (about 1.5 KB a location)")
    ap.add_argument("--tba", action="store_true", help="tbaMUD's layout for every record")
    ap.add_argument("--resets", action="store_true", help="an object file and a zone file beside the world")
    ap.add_argument("--objects", type=int, default=3000)
    ap.add_argument("--zone-objects", type=int, help="a zone's objects with --zones --resets (15 by default)")
    ap.add_argument("--big-zone", type=int, help="zone 0's loads and door states with --zones --resets")
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    end = "\r\n" if args.crlf else "\n"
    side = 200
    desc_lines = 20 if args.long else 3
    if args.zones:
        write_zones(args, rng, end, side, desc_lines)
        return
    if not args.mobiles:
        ap.error("a mobile file is needed without --zones")
    args.rooms = 30000 if args.rooms is None else args.rooms
    args.mobs = 500 if args.mobs is None else args.mobs
    with open(args.world, "w", newline="") as f:
        for v in range(args.rooms):
            f.write(end.join(room(rng, v, args.rooms, side, desc_lines, args.tba)) + end)
    with open(args.mobiles, "w", newline="") as f:
        for v in range(1, args.mobs + 1):
            f.write(end.join(mobile(rng, v, args.tba)) + end)
    if args.resets:
        # A generator of their own, so the other files stay as they are.
        zrng = random.Random(args.seed + 1)
        base = args.world.rsplit(".", 1)[0]
        with open(base + ".OBJ", "w", newline="") as f:
            for v in range(args.objects):
                f.write(end.join(obj(zrng, v)) + end)
            f.write("#99999" + end + "$~" + end)
        with open(base + ".ZON", "w", newline="") as f:
            for z in range((args.rooms + 99) // 100):
                f.write(end.join(zone(zrng, z, args.rooms, args.mobs, args.objects)) + end)
            f.write("$~" + end)


if __name__ == "__main__":
    main()
