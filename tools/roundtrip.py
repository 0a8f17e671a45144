#!/usr/bin/env python3
"""Record splitting, session script and report for tools/roundtrip.sh.

  roundtrip.py script WORLD MOB            keys for a transcript session that
                                           edits and saves every record
  roundtrip.py report WORLD MOB SAVED_WORLD SAVED_MOB TRANSCRIPT STATUS
                                           compares and prints the figures;
                                           exit 0 when nothing changed, else 1

Records are found the way roomkit indexes a data file: a line that starts
with "#" is a head, except the file's last line; a head "#-1", or a head
whose next line starts with "$", ends the records. In a mobile file the line
after a head is the record's name line and is never a head itself. Each
record runs to the next head; the last one to the end marker, or to the end
of the file (less a last line that starts with "#" or "$").
"""

import difflib
import os
import re
import sys

LINE_CAP = 255
SHOWN_RECORDS = int(os.environ.get("ROUNDTRIP_SHOW", "5"))
SHOWN_DIFF_LINES = 24


def number16(text):
    """The program's number syntax for a 16-bit field; None if not a number."""
    m = re.fullmatch(r" *([+-]?)(?:\$([0-9A-Fa-f]+)|([0-9]+))", text)
    if not m:
        return None
    sign, hexdigits, digits = m.groups()
    if hexdigits is not None:
        value = int(hexdigits, 16)
        if value > 0xFFFFFFFF:
            return None
        if value >= 0x80000000:
            value -= 1 << 32
    else:
        value = int(digits)
        if value > 2147483647:
            return None
    if sign == "-":
        value = -value
    return value if -32768 <= value <= 32767 else None


def split_lines(data):
    """(offset, raw bytes, text as the program reads it) for every line."""
    lines = []
    pos = 0
    while pos < len(data):
        lf = data.find(b"\n", pos)
        end = len(data) if lf < 0 else lf + 1
        raw = data[pos:end]
        content = raw[:-1] if raw.endswith(b"\n") else raw
        if raw.endswith(b"\n") and content.endswith(b"\r"):
            content = content[:-1]
        lines.append((pos, raw, content[:LINE_CAP].decode("latin-1")))
        pos = end
    return lines


class Record:
    def __init__(self, head_text, start):
        self.head_text = head_text
        self.vnum = number16(head_text)  # None: the program reads it as 0
        self.start = start
        self.end = start

    @property
    def key_vnum(self):
        return 0 if self.vnum is None else self.vnum


def index(data, mobile):
    """The records of a data file, and the offset where its tail begins."""
    lines = split_lines(data)
    records = []
    i = 0
    end = len(data)
    while True:
        head = None
        while i < len(lines):
            line = lines[i]
            i += 1
            if i == len(lines):  # the last line never starts a record
                text = line[2]
                if text[:1] in ("#", "$") and records:
                    end = line[0]
                break
            if line[2].startswith("#"):
                head = line
                break
        if head is None:
            break
        rec = Record(head[2][1:], head[0])
        if rec.vnum == -1 or lines[i][2].startswith("$"):
            end = head[0]
            break
        records.append(rec)
        if mobile:
            i += 1
    for a, b in zip(records, records[1:]):
        a.end = b.start
    if records:
        records[-1].end = end
    return records, end


def plan(records):
    """The records to visit: the first of each vnum, valid vnums only."""
    seen = set()
    chosen, bad, dups = [], 0, 0
    for r in records:
        if r.vnum is None:
            bad += 1
        elif r.vnum in seen:
            dups += 1
        else:
            seen.add(r.vnum)
            chosen.append(r)
    return chosen, bad, dups


def read(path):
    with open(path, "rb") as f:
        return f.read()


def cmd_script(world, mob):
    rooms, _ = index(read(world), False)
    mobs, _ = index(read(mob), True)
    rooms, _, _ = plan(rooms)
    mobs, _, _ = plan(mobs)
    keys = ["WORLD.WLD", "MOBILE.MOB", str(rooms[0].vnum) if rooms else "0"]
    for r in rooms:
        keys += ["goto %d" % r.vnum, "edit room", "", "save room", "y"]
    for m in mobs:
        keys += ["switch %d" % m.vnum, "edit mobile", "", "save mobile", "y"]
    keys += ["quit", "y"]
    sys.stdout.write("".join(k + "\n" for k in keys))
    return 0


def visible(raw):
    """A line for the diff listing: tabs, CRs and trailing blanks shown."""
    text = raw.decode("latin-1")
    newline = text.endswith("\n")
    if newline:
        text = text[:-1]
    cr = text.endswith("\r")
    if cr:
        text = text[:-1]
    body = text.rstrip(" ")
    text = body + "\\x20" * (len(text) - len(body))
    text = text.replace("\t", "\\t").replace("\r", "\\r") + ("\\r" if cr else "")
    return text + ("\n" if newline else "\n\\ No newline at end of file\n")


def record_diff(before, after):
    a = [visible(l) for l in before.splitlines(keepends=True)]
    b = [visible(l) for l in after.splitlines(keepends=True)]
    out = list(difflib.unified_diff(a, b, "before", "after", n=1))
    if len(out) > SHOWN_DIFF_LINES:
        out = out[:SHOWN_DIFF_LINES] + ["  ... (%d more lines)\n" % (len(out) - SHOWN_DIFF_LINES)]
    return "".join("    " + l for l in out)


def compare(kind, orig, saved, mobile):
    """Pairs the records of both files by vnum and occurrence."""
    o_recs, o_end = index(orig, mobile)
    s_recs, s_end = index(saved, mobile)
    by_key = {}
    counts = {}
    for r in s_recs:
        n = counts.get(r.key_vnum, 0)
        counts[r.key_vnum] = n + 1
        by_key[(r.key_vnum, n)] = r
    changed = []
    counts = {}
    for r in o_recs:
        n = counts.get(r.key_vnum, 0)
        counts[r.key_vnum] = n + 1
        s = by_key.pop((r.key_vnum, n), None)
        before = orig[r.start:r.end]
        after = saved[s.start:s.end] if s else b""
        if before != after:
            changed.append(("%s #%s" % (kind, r.head_text), before, after))
    for s in sorted(by_key.values(), key=lambda r: r.start):
        changed.append(("%s #%s (new)" % (kind, s.head_text), b"", saved[s.start:s.end]))
    first_o = o_recs[0].start if o_recs else o_end
    first_s = s_recs[0].start if s_recs else s_end
    if orig[:first_o] != saved[:first_s]:
        changed.append(("%s lines before the first record" % kind, orig[:first_o], saved[:first_s]))
    if orig[o_end:] != saved[s_end:]:
        changed.append(("%s lines after the last record" % kind, orig[o_end:], saved[s_end:]))
    chosen, bad, dups = plan(o_recs)
    return o_recs, chosen, bad, dups, changed


def transcript_notes(path):
    """Counts of the messages that matter, each with the record it came with."""
    saves, failures, complaints = 0, [], []
    where = "start-up"
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.rstrip("\n")
            m = re.match(r"> ((?:goto|switch) \S+)$", line)
            if m:
                where = m.group(1)
            if line.startswith("Saving Location ") or line.startswith("Saving Mobile "):
                saves += 1
            if "Save failed" in line:
                failures.append("%s: %s" % (where, line.strip()))
            if line.startswith("Ged - "):
                complaints.append("%s: %s" % (where, line.strip()))
    return saves, failures, complaints


def cmd_report(world, mob, saved_world, saved_mob, transcript, status):
    ow, om = read(world), read(mob)
    sw, sm = read(saved_world), read(saved_mob)
    rooms, room_plan, room_bad, room_dups, room_changes = compare("room", ow, sw, False)
    mobs, mob_plan, mob_bad, mob_dups, mob_changes = compare("mobile", om, sm, True)
    saves, failures, complaints = transcript_notes(transcript)
    print("rooms: %d, changed: %d" % (len(rooms), len(room_changes)))
    print("mobiles: %d, changed: %d" % (len(mobs), len(mob_changes)))
    for kind, bad, dups in (("rooms", room_bad, room_dups), ("mobiles", mob_bad, mob_dups)):
        if bad or dups:
            print("%s not edited: %d with a vnum that is not a 16-bit number, %d repeated vnums"
                  % (kind, bad, dups))
    print("world file identical: %s" % ("yes" if ow == sw else "no"))
    print("mobile file identical: %s" % ("yes" if om == sm else "no"))
    print("files identical: %s" % ("yes" if ow == sw and om == sm else "no"))
    expected = len(room_plan) + len(mob_plan)
    print("saves: %d of %d" % (saves, expected))
    print('"Save failed" lines: %d' % len(failures))
    print('"Ged - " lines: %d' % len(complaints))
    for note in (failures + complaints)[:SHOWN_RECORDS]:
        print("  " + note)
    ok = ow == sw and om == sm and not failures and saves == expected and status == 0
    if status != 0:
        print("roomkit ended with status %d" % status)
    changes = room_changes + mob_changes
    if changes:
        print("changed records (first %d):" % min(len(changes), SHOWN_RECORDS))
        for name, before, after in changes[:SHOWN_RECORDS]:
            print("  " + name)
            sys.stdout.write(record_diff(before, after))
    return 0 if ok else 1


def main(argv):
    if len(argv) == 4 and argv[1] == "script":
        return cmd_script(argv[2], argv[3])
    if len(argv) == 8 and argv[1] == "report":
        return cmd_report(*argv[2:7], int(argv[7]))
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except BrokenPipeError:  # the listing piped into head and the like
        sys.stdout = None
        sys.exit(1)
