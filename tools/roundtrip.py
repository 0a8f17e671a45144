#!/usr/bin/env python3
"""Record splitting, session scripts and report for tools/roundtrip.sh.

  roundtrip.py script PASS WORLD MOB      keys for a transcript session that
                                          saves every record (PASS: plain or
                                          editors)
  roundtrip.py report WORLD MOB PLAIN_DIR PLAIN_STATUS EDITORS_DIR EDITORS_STATUS [OBJ]
                                          compares and prints the figures;
                                          exit 0 when nothing changed, else 1

Each pass's directory holds its saved WORLD.WLD and MOBILE.MOB (and
WORLD.OBJ, when the world has objects) and the session's transcript.txt.

Records are found the way roomkit indexes a data file: a head is a line of
"#" and a decimal number with nothing behind it but blanks, and never the
file's last line; a head "#-1", or a head whose next line is "$" or "$~"
(blanks behind allowed), ends the records. In a mobile file the line after
a head is the record's keywords and is never a head itself, nor are the
lines that go on with keywords that have no "~" (up to one that starts
with "#"). Each record runs to the next head; the last one to the end
marker, or to the end of the file (less a last line that is a head or an
end marker).

The plain pass saves every location without an editor: GOTO, RCOPY of the
location itself (which reads it again and marks it changed), SAVE ROOM. No
command marks a mobile or an object changed outside its editor, so they are
saved in the editors pass only: GOTO or SWITCH (and STAT MOBILE, to see
which mobile it reached), EDIT ROOM or EDIT MOBILE, Enter on QUIT, SAVE, y;
for an object EDIT OBJECT, Enter on QUIT, STAT OBJECT, SAVE OBJECT, y. The
objects are read from WORLD.OBJ beside the world file.
"""

import difflib
import os
import re
import sys

LINE_CAP = 255
SHOWN_RECORDS = int(os.environ.get("ROUNDTRIP_SHOW", "5"))
SHOWN_DIFF_LINES = 24
HEAD = re.compile(r"#[ \t\r]*([+-]?[0-9]+)[ \t\r]*")
END_MARKER = re.compile(r"\$~?[ \t\r]*")
PASSES = ("plain", "editors")


def head_number(text):
    """The vnum of a head line, or None when the line is no head."""
    m = HEAD.fullmatch(text)
    if not m:
        return None
    value = int(m.group(1))
    return value if -2 ** 31 <= value < 2 ** 31 else None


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
        if pos == 0 and content.startswith(b"\xef\xbb\xbf"):
            content = content[3:]  # a byte-order mark is no part of the first line
        lines.append((pos, raw, content[:LINE_CAP].decode("latin-1")))
        pos = end
    return lines


class Record:
    def __init__(self, vnum, start, line):
        self.vnum = vnum
        self.start = start
        self.end = start
        self.line = line  # 1-based, its head


def index(data, mobile):
    """The records of a data file, and the offset where its tail begins."""
    lines = split_lines(data)
    records = []
    end = len(data)
    i = 0
    while i < len(lines):
        offset, _, text = lines[i]
        if i + 1 == len(lines):  # the last line never starts a record
            if records and (head_number(text) is not None or END_MARKER.fullmatch(text)):
                end = offset
            break
        vnum = head_number(text)
        if vnum is None:
            i += 1
            continue
        if vnum == -1 or END_MARKER.fullmatch(lines[i + 1][2]):
            end = offset
            break
        records.append(Record(vnum, offset, i + 1))
        i += 1
        if mobile:
            # The keywords: never a head, nor are the lines that go on with
            # keywords without their "~" (up to one that starts with "#").
            while i + 1 < len(lines) and "~" not in lines[i][2] and not lines[i + 1][2].startswith("#"):
                i += 1
            i += 1
    for a, b in zip(records, records[1:]):
        a.end = b.start
    if records:
        records[-1].end = end
    return records, end


def plan(records):
    """The records to visit (the first of each vnum), and the repeats."""
    seen = {}
    chosen, repeats = [], []
    for r in records:
        if r.vnum in seen:
            repeats.append((r, seen[r.vnum]))
        else:
            seen[r.vnum] = r
            chosen.append(r)
    return chosen, repeats


def read(path):
    with open(path, "rb") as f:
        return f.read()


def listed(directory, folder):
    """The files a world directory's folder index lists, in order, as the
    game boots them: words up to the first that begins with "$"."""
    path = os.path.join(directory, folder, "index")
    if not os.path.isfile(path):
        return []
    names = []
    for word in read(path).decode("latin-1").split():
        if word.startswith("$"):
            break
        names.append(os.path.join(directory, folder, word))
    return names


def cmd_joined(directory, folder):
    """The listed files of a folder one after the other (those that are
    there): the world as one file, in the order its lookups see it."""
    for name in listed(directory, folder):
        if os.path.isfile(name):
            sys.stdout.buffer.write(read(name))
    return 0


def objects_beside(world):
    """The object file's bytes beside the world file, b"" when there is none."""
    path = os.path.join(os.path.dirname(world), "WORLD.OBJ")
    return read(path) if os.path.isfile(path) else b""


def cmd_script(which, world, mob, directory=False):
    rooms, _ = plan(index(read(world), False)[0])
    mobs, _ = plan(index(read(mob), True)[0])
    objs, _ = plan(index(objects_beside(world), False)[0])
    keys = [] if directory else ["WORLD.WLD", "MOBILE.MOB"]
    keys += [str(rooms[0].vnum) if rooms else "0"]
    for r in rooms:
        if which == "plain":
            keys += ["goto %d" % r.vnum, "rcopy %d" % r.vnum, "y", "save room", "y"]
        else:
            keys += ["goto %d" % r.vnum, "edit room", "", "save room", "y"]
    if which == "editors":
        for m in mobs:
            keys += ["switch %d" % m.vnum, "stat mobile", "edit mobile", "", "save mobile", "y"]
        for o in objs:
            keys += ["edit object %d" % o.vnum, "", "stat object", "save object", "y"]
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
    return "".join("      " + l for l in out)


def lines_changed(before, after):
    """How many lines of the file an edit script from before to after touches."""
    if before == after:
        return 0
    a, b = before.splitlines(keepends=True), after.splitlines(keepends=True)
    ops = difflib.SequenceMatcher(None, a, b, autojunk=False).get_opcodes()
    return sum(max(i2 - i1, j2 - j1) for tag, i1, i2, j1, j2 in ops if tag != "equal")


def compare(kind, orig, saved, mobile):
    """The records whose bytes changed, paired by vnum and occurrence."""
    o_recs, o_end = index(orig, mobile)
    s_recs, s_end = index(saved, mobile)
    by_key = {}
    counts = {}
    for r in s_recs:
        n = counts.get(r.vnum, 0)
        counts[r.vnum] = n + 1
        by_key[(r.vnum, n)] = r
    changed = []
    counts = {}
    for r in o_recs:
        n = counts.get(r.vnum, 0)
        counts[r.vnum] = n + 1
        s = by_key.pop((r.vnum, n), None)
        before = orig[r.start:r.end]
        after = saved[s.start:s.end] if s else b""
        if before != after:
            changed.append(("%s #%d" % (kind, r.vnum), before, after))
    for s in sorted(by_key.values(), key=lambda r: r.start):
        changed.append(("%s #%d (new)" % (kind, s.vnum), b"", saved[s.start:s.end]))
    first_o = o_recs[0].start if o_recs else o_end
    first_s = s_recs[0].start if s_recs else s_end
    if orig[:first_o] != saved[:first_s]:
        changed.append(("%s lines before the first record" % kind, orig[:first_o], saved[:first_s]))
    if orig[o_end:] != saved[s_end:]:
        changed.append(("%s lines after the last record" % kind, orig[o_end:], saved[s_end:]))
    return changed


def session(path):
    """What each visit said: the output of every command, by its line, and
    the counts of the messages that matter, each with the visit it came in."""
    outputs = []  # [command, lines]
    saves, failures, complaints = 0, [], []
    where = "start-up"
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.rstrip("\n")
            m = re.match(r"> (.*)$", line)
            if m:
                outputs.append([m.group(1), []])
                if re.match(r"(goto|switch|edit object) ", m.group(1)):
                    where = m.group(1)
                continue
            if outputs:
                outputs[-1][1].append(line)
            if line.startswith(("Saving Location ", "Saving Mobile ", "Saving Object ")):
                saves += 1
            if "Save failed" in line:
                failures.append("%s: %s" % (where, line.strip()))
            if line.startswith("Ged - "):
                complaints.append("%s: %s" % (where, line.strip()))
    return outputs, saves, failures, complaints


def reached(outputs, command, proof_command, proof):
    """Whether `command` went to its record: its output (or that of
    `proof_command` right after it) shows `proof`; rows of the transcript
    are joined, as a long line wraps."""
    for k, (cmd, lines) in enumerate(outputs):
        if cmd != command:
            continue
        text = "".join(lines)
        if proof_command and k + 1 < len(outputs) and outputs[k + 1][0] == proof_command:
            text += "".join(outputs[k + 1][1])
        return proof in text
    return False


def cmd_report(world, mob, plain_dir, plain_status, editors_dir, editors_status, obj=None):
    ow, om = read(world), read(mob)
    oo = read(obj) if obj and os.path.isfile(obj) else b""
    rooms_all, _ = index(ow, False)
    mobs_all, _ = index(om, True)
    objs_all, _ = index(oo, False)
    rooms, room_repeats = plan(rooms_all)
    mobs, mob_repeats = plan(mobs_all)
    objs, obj_repeats = plan(objs_all)
    print("rooms: %d, mobiles: %d" % (len(rooms_all), len(mobs_all)))
    if oo:
        print("objects: %d" % len(objs_all))

    ok = True
    unreached = []
    for r, first in room_repeats:
        unreached.append("room #%d (line %d): repeats the number of line %d" % (r.vnum, r.line, first.line))
    for m, first in mob_repeats:
        unreached.append("mobile #%d (line %d): repeats the number of line %d" % (m.vnum, m.line, first.line))
    for o, first in obj_repeats:
        unreached.append("object #%d (line %d): repeats the number of line %d" % (o.vnum, o.line, first.line))
    notes = []
    for which, directory, status in (("plain", plain_dir, plain_status), ("editors", editors_dir, editors_status)):
        sw = read(os.path.join(directory, "WORLD.WLD"))
        sm = read(os.path.join(directory, "MOBILE.MOB"))
        so_path = os.path.join(directory, "WORLD.OBJ")
        so = read(so_path) if oo and os.path.isfile(so_path) else b""
        outputs, saves, failures, complaints = session(os.path.join(directory, "transcript.txt"))
        if which == "editors":
            # Which records the number reached, seen in what the program showed.
            for r in rooms:
                if not reached(outputs, "goto %d" % r.vnum, None, "[%d]" % r.vnum):
                    unreached.append("room #%d (line %d): GOTO %d did not reach it" % (r.vnum, r.line, r.vnum))
            for m in mobs:
                if not reached(outputs, "switch %d" % m.vnum, "stat mobile", "[%d]" % m.vnum):
                    unreached.append("mobile #%d (line %d): SWITCH %d did not reach it" % (m.vnum, m.line, m.vnum))
            for o in objs:
                if not reached(outputs, "edit object %d" % o.vnum, "stat object", "[%d]" % o.vnum):
                    unreached.append("object #%d (line %d): EDIT OBJECT %d did not reach it"
                                     % (o.vnum, o.line, o.vnum))
        changes = compare("room", ow, sw, False) + compare("mobile", om, sm, True) + compare("object", oo, so, False)
        expected = len(rooms) + (len(mobs) + len(objs) if which == "editors" else 0)
        lines = lines_changed(ow, sw) + lines_changed(om, sm) + lines_changed(oo, so)
        print("%s: saves %d of %d, records changed: %d, lines changed: %d"
              % (which, saves, expected, len(changes), lines))
        if status != 0:
            print("  roomkit ended with status %d" % status)
        print('  "Save failed" lines: %d' % len(failures))
        print('  "Ged - " lines: %d' % len(complaints))
        for note in (failures + complaints)[:SHOWN_RECORDS]:
            print("    " + note)
        if changes:
            print("  changed records (first %d):" % min(len(changes), SHOWN_RECORDS))
            for name, before, after in changes[:SHOWN_RECORDS]:
                print("    " + name)
                sys.stdout.write(record_diff(before, after))
        same = ow == sw and om == sm and oo == so
        notes.append("%s: %s" % (which, "yes" if same else "no"))
        ok = ok and same and not failures and saves == expected and status == 0
    print("not reached by their number: %d" % len(unreached))
    for note in unreached[:SHOWN_RECORDS]:
        print("  " + note)
    if len(unreached) > SHOWN_RECORDS:
        print("  ... (%d more)" % (len(unreached) - SHOWN_RECORDS))
    print("files identical: %s" % ", ".join(notes))
    return 0 if ok and not unreached else 1


def main(argv):
    if len(argv) in (5, 6) and argv[1] == "script" and argv[2] in PASSES:
        return cmd_script(argv[2], argv[3], argv[4], len(argv) == 6 and argv[5] == "--directory")
    if len(argv) == 4 and argv[1] == "joined":
        return cmd_joined(argv[2], argv[3])
    if len(argv) in (8, 9) and argv[1] == "report":
        return cmd_report(argv[2], argv[3], argv[4], int(argv[5]), argv[6], int(argv[7]),
                          argv[8] if len(argv) == 9 else None)
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except BrokenPipeError:  # the listing piped into head and the like
        sys.stdout = None
        sys.exit(1)
