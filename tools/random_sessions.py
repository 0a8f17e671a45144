#!/usr/bin/env python3
"""Random sessions: roomkit driven by a seeded generator of commands and editor keys.

  random_sessions.py --roomkit BIN [--sessions N] [--seed S] [--shared DIR]
                     [--examples DIR] [--keep DIR] [--timeout SECONDS] [--quiet]

Each run takes a world into a scratch directory (the sample world of
examples/; when SHARED holds them, the stock world of dikumud-gamma with its
object and zone files beside it, and the world directories of circlemud-3.0
and tbamud-sample; or a world made by `roomkit --new`, of single files or a
directory, a refused name tried first now and then) and plays one to four
sessions on it, one after the other, in transcript mode. A session answers
the start questions, types random commands (moves, GOTO, the quick edits,
SAVE, RESTORE, PURGE, DIG, DOOR, MAP, SWITCH, SHOW OBJECTS, STAT ZONE,
WHERE, CHECK, the object commands, UNDO, REDO, HISTORY, the zone's LOAD,
UNLOAD, DOOR ... CLOSED|LOCKED and SAVE ZONE, ...) with random answers to
whatever they ask,
and drives the full-screen editors of locations, mobiles and objects with
random keys, renumbering records, typing dice good and bad, letters, blanks
and huge numbers into the number fields, and objects' values by name and
by number; and EDIT RESETS with records, wear positions and door states
typed good and bad. The sample world comes with its object and zone files.

Every session ends by UNDO of all its steps, REDO of all of them and UNDO
of all again, before QUIT.

The program is fed one line (or one burst of editor keys) at a time; after
each it runs until it waits for the next (its system call and the empty pipe
tell), so every change of a data file is seen at the step that made it.

Findings:
- a crash, a sanitizer report, an exit status other than 0 (QUIT) or 3
  (input ended), or a step that does not end (a hang);
- a world roomkit cannot open: a session that never reaches the prompt;
- a step that changes more records than it reports saves ("New size:") or
  removes more than it reports purges, or changes the bytes in front of the
  first record or from the end marker on, or whose "Saving Location N" (or
  Mobile, or Object) did not write record N: every record the session did
  not save stays byte-identical (over all the files of a kind in a world
  directory); the indexes, which roomkit only reads, stay as they were,
  and a zone file changes only at a step that saves zone N (SAVE ZONE's
  "Saving Zone N to disk.", or the answer to "Zone N not saved. Save it
  now?") or an UNDO or REDO that says it wrote zone N back or again, and
  then only in zone N;
- a record behind the end marker, where the game never reads it;
- after UNDO of every step, a file not byte-identical to how the session
  found it (the backup files aside), and after REDO of every step, one not
  as the session had left it; an UNDO or a REDO refused;
- `roomkit --check` finding a number used twice, a record not read whole or
  unreadable dice that it did not find before.

Prints the figures (runs, sessions, steps, lines and keys typed, saves,
purges, findings) and exits 0 when nothing was found, 1 when something was,
2 on a usage error. The same --seed plays the same sessions; with --keep,
each finding's world (as it was before the session) and input stay there.
"""

import argparse
import fcntl
import json
import os
import platform
import random
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time

UP, DOWN, RIGHT, LEFT = "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D"
OTHER_KEYS = ["\x1b[3~", "\x1b[H", "\x1b[F", "\x1b[5~", "\x1b[6~", "\x1b[2~", "\x1b[1;5C", "\x1b[1;5D",
              "\x7f", "\x08", "\t", "\x19", "\x03", "\x05", "\x10", "\x18", "\x1bOP"]
ESC, ENTER, CTRL_Y = "\x1b", "\r", "\x19"
DIRECTIONS = ["north", "east", "south", "west", "up", "down"]
WORDS = ["old", "mill", "gate", "dusty", "hall", "of", "the", "tower", "door", "keys", "a", "lamp"]
ODD = ["~", "#", "$", "@", "~#", "$~"]
# The kinds of --check findings that no edit makes. (Lines stepped over are
# not among them: a record copied or renumbered keeps the stray lines it
# was read with.)
DAMAGE_KINDS = ("repeated", "not-whole", "behind-marker", "bad-dice")
# The steps that end a session: every step taken back, put back, taken back.
UNDO_ALL, REDO_ALL = "undo 999999\n", "redo 999999\n"
# What UNDO and REDO say of each record they rewrite (a save's "New size:"
# is said once per file).
REWRITTEN = (" written back to ", " written again to ", " put back into ")
TAKEN_OUT = (" taken out of ", " purged again from ")


# ------------------------------------------------------------------ files

def end_marker(text):
    return text.rstrip(" \t\r") in ("$", "$~")


def head_number(text):
    m = re.fullmatch(r"#(-?\d+)[ \t\r]*", text)
    return int(m.group(1)) if m else None


class Snapshot:
    """A data file as the game reads it: the bytes in front of the first
    record, the records (keyed by head line and occurrence), the tail from
    the end marker on, and the heads that stand behind the marker."""

    def __init__(self, data):
        self.data = data
        lines, pos = [], 0
        while pos < len(data):
            lf = data.find(b"\n", pos)
            end = len(data) if lf < 0 else lf + 1
            lines.append((pos, data[pos:end].rstrip(b"\n").decode("latin-1")))
            pos = end
        marker = next((i for i, (_, t) in enumerate(lines) if end_marker(t)), len(lines))
        # A head right in front of the marker (#99999) belongs to the tail.
        tail_line = marker - 1 if marker > 0 and lines[marker - 1][1].startswith("#") else marker
        tail_at = lines[tail_line][0] if tail_line < len(lines) else len(data)
        # A head is "#" and a number alone: tbaMUD's zone 0 has description
        # lines that begin with "##00".
        heads = [i for i in range(tail_line) if head_number(lines[i][1]) is not None]
        self.prefix = data[:lines[heads[0]][0]] if heads else data[:tail_at]
        self.records, self.order, seen = {}, [], {}
        for n, i in enumerate(heads):
            stop = lines[heads[n + 1]][0] if n + 1 < len(heads) else tail_at
            head = lines[i][1].rstrip(" \t\r")
            key = (head, seen.get(head, 0))
            seen[head] = key[1] + 1
            self.records[key] = data[lines[i][0]:stop]
            self.order.append(key)
        self.tail = data[tail_at:]
        self.behind = [t for _, t in lines[marker + 1:] if head_number(t) is not None]

    def vnums(self):
        return [v for v in (head_number(k[0]) for k in self.order) if v is not None]


def read_bytes(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return b""


def file_state(path):
    try:
        st = os.stat(path)
        return (st.st_ino, st.st_size, st.st_mtime_ns)
    except FileNotFoundError:
        return None


def check_items(roomkit, cwd, names):
    """The findings of the damage kinds of `roomkit --check --json` (on WORLD
    MOB, or on a world directory), line numbers left out."""
    out = subprocess.run([roomkit, "--check", "--json"] + list(names), cwd=cwd, capture_output=True, text=True,
                         errors="replace", timeout=600)
    items = []
    for line in out.stdout.splitlines():
        try:
            f = json.loads(line)
        except ValueError:
            continue
        if f.get("kind") in DAMAGE_KINDS:
            items.append("%s: %s %s: %s" % (f["kind"], f["file"], f["record"],
                                            re.sub(r"line \d+", "line N", f["text"])))
    return items, out.returncode


def index_names(path):
    """The files an index lists, up to its line "$"."""
    names = []
    for line in read_bytes(path).decode("latin-1").splitlines():
        line = line.strip()
        if line == "$":
            break
        if line:
            names.append(line)
    return names


# The folders of a world directory and the kind of their files.
FOLDERS = (("wld", "Location"), ("mob", "Mobile"), ("obj", "Object"), ("zon", "Zone"))
# The kinds that saves and purges write; the others roomkit only reads.
WRITTEN = ("Location", "Mobile", "Object")


class World:
    """The world of a run: two single files (named at the file questions),
    perhaps with object and zone files beside them, or a world directory
    (given as the argument)."""

    def __init__(self, work, names=None, directory=None, beside=()):
        self.work, self.names, self.directory, self.beside = work, names, directory, beside

    def files(self):
        """(kind, path) of each data file: Location and Mobile files, and the
        Object, Zone and Index files that roomkit only reads."""
        if self.directory:
            out = []
            for folder, kind in FOLDERS:
                index = os.path.join(self.work, self.directory, folder, "index")
                if os.path.exists(index):
                    out.append(("Index", index))
                    out += [(kind, os.path.join(os.path.dirname(index), n)) for n in index_names(index)]
            return out
        world, mob = self.names
        out = [("Location", resolve(os.path.join(self.work, world + ".WLD"))),
               ("Mobile", resolve(os.path.join(self.work, mob + ".MOB")))]
        return out + [(kind, resolve(os.path.join(self.work, world + ext))) for kind, ext in self.beside]

    def arguments(self):
        """What --check and a session are given."""
        return [self.directory] if self.directory else list(self.names)

    def vnums(self, kind):
        return [v for k, p in self.files() if k == kind for v in Snapshot(read_bytes(p)).vnums()]


# ------------------------------------------------------------- generator

# What a number field is typed: letters, blanks, nothing, numbers beyond the
# field or beyond 32 bits, and now and then a fair one.
NUMBER_JUNK = ["X", "abc", "", "  ", "12 b", "1251", "-1", "-3", "65535", "70000", "4294967297",
               "99999999999", "-2147483649", "$ffff", "$", "-", "0", "1", "127", "-1000", "3000000000"]


class Generator:
    def __init__(self, rng, rooms, mobs, objects=(), zones=()):
        self.rng = rng
        self.rooms = rooms or [0]
        self.mobs = mobs or [1]
        self.objects = list(objects) or [1]
        self.zones = list(zones) or [0]
        self.loaded = []  # (kind, number) of the LOADs typed, for UNLOAD

    def pick(self, *weighted):
        total = sum(w for w, _ in weighted)
        x = self.rng.uniform(0, total)
        for w, f in weighted:
            x -= w
            if x <= 0:
                return f()
        return weighted[-1][1]()

    def room(self):
        r = self.rng
        return str(self.pick((8, lambda: r.choice(self.rooms)), (1, lambda: r.randint(0, 40000)),
                             (1, lambda: r.choice([-1, -2, 0, 32767, 99999]))))

    def mob(self):
        return str(self.rng.choice(self.mobs) if self.rng.random() < 0.85 else self.rng.randint(0, 500))

    def object(self):
        r = self.rng
        return str(self.pick((8, lambda: r.choice(self.objects)), (1, lambda: r.randint(0, 40000)),
                             (1, lambda: r.choice(["x", "-1", "4294967297", ""]))))

    def zone(self):
        r = self.rng
        return str(self.pick((8, lambda: r.choice(self.zones)), (1, lambda: r.randint(0, 700)),
                             (1, lambda: r.choice(["x", "-1", "99999"]))))

    def number_text(self):
        r = self.rng
        return self.pick((4, lambda: r.choice(NUMBER_JUNK)), (1, lambda: self.room()),
                         (1, lambda: str(r.randint(-50000, 100000))))

    def text(self, most=4):
        r = self.rng
        words = [r.choice(WORDS) for _ in range(r.randint(1, most))]
        if r.random() < 0.15:
            words.insert(r.randint(0, len(words)), r.choice(ODD))
        return " ".join(words)

    def dice(self):
        r = self.rng
        good = "%dd%d+%d" % (r.randint(0, 30), r.randint(1, 100), r.randint(-50, 900))
        return self.pick((5, lambda: good), (1, lambda: "x" + good), (1, lambda: "7$" + good),
                         (1, lambda: good.split("+")[0]), (1, lambda: good.replace("d", "D")),
                         (1, lambda: good.replace("+", "-")), (1, lambda: " " + good + " "),
                         (1, lambda: "1d8+" + "9" * r.randint(10, 18)), (1, lambda: ""))

    def answers(self):
        return [self.rng.choice(["y", "n", "", "y", ""]) for _ in range(self.rng.choice([0, 0, 1, 1, 2, 3]))]

    def keys(self, count):
        r = self.rng
        out = []
        for _ in range(count):
            out.append(self.pick((6, lambda: r.choice([UP, DOWN, LEFT, RIGHT])), (3, lambda: ENTER),
                                 (1, lambda: ESC + ESC), (2, lambda: r.choice(OTHER_KEYS)),
                                 (3, lambda: self.text(2)), (1, lambda: r.choice(["1", "-3", "$ff", "99999"])),
                                 (1, lambda: r.choice(NUMBER_JUNK))))
        return "".join(out)

    def editor(self):
        """EDIT ROOM or EDIT MOBILE and its keys, ending back at the prompt."""
        r = self.rng
        mobile = r.random() < 0.45
        to = lambda item: UP * 6 + RIGHT * (item - 1)
        parts = ["edit mobile\n" if mobile else "edit room\n"]
        # After a number of another record the editor asks; any key answers,
        # or is no answer.
        answer = lambda: r.choice(["y", "n", ENTER, ESC, "x", "Y", "N"])
        typed = lambda: CTRL_Y + self.number_text() + ENTER
        exit_cell = lambda: DOWN * r.randint(0, 5) + RIGHT * r.randint(0, 3)
        for _ in range(r.randint(1, 4)):
            parts.append(self.pick(
                # the record's number, often that of another record
                (3, lambda: to(1) + ENTER + CTRL_Y + (self.mob() if mobile else self.room()) + ENTER + answer()),
                # letters, blanks and huge numbers into the number fields
                (3, lambda: to(1) + ENTER + typed() + answer()),
                (2, lambda: to(2 if not mobile else 3) + ENTER + typed()),
                (0 if mobile else 2, lambda: to(7) + ENTER + exit_cell() + ENTER + typed() + ESC),
                (2 if mobile else 0, lambda: to(2) + ENTER + DOWN * r.randint(0, 1) + ENTER + typed() + ESC),
                (2 if mobile else 0, lambda: to(5) + ENTER + DOWN * r.randint(2, 4) + ENTER + typed() + ESC),
                # dice, good and bad
                (4 if mobile else 0, lambda: to(5) + ENTER + DOWN * r.randint(0, 1) + ENTER + CTRL_Y +
                 self.dice() + ENTER + ESC),
                (6, lambda: self.keys(r.randint(3, 25))),
            ))
        parts.append(ESC * 6)
        return "".join(parts)

    def object_editor(self):
        """EDIT OBJECT [n] and its keys, ending back at the prompt: values
        typed by name or number, good and bad, the type and flags from their
        lists, weight and cost, affects typed."""
        r = self.rng
        to = lambda item: UP * 8 + RIGHT * (item - 1)
        value = lambda: r.choice(["fireball", "water", "slash", "coke", "clear water", "none", "heal", "-1", "0",
                                  "3", "15", "52", "201", "99999", "x", ""] + NUMBER_JUNK)
        parts = ["edit object" + (" " + self.object() if r.random() < 0.5 else "") + "\n"]
        for _ in range(r.randint(1, 4)):
            parts.append(self.pick(
                (2, lambda: to(1) + ENTER + CTRL_Y + self.object() + ENTER),
                (2, lambda: to(2) + ENTER + DOWN * r.randint(0, 25) + ENTER + ESC),
                (2, lambda: to(r.choice([3, 4, 13])) + ENTER + DOWN * r.randint(0, 20) + ENTER + ESC),
                (5, lambda: to(5) + ENTER + DOWN * r.randint(0, 3) + ENTER + CTRL_Y + value() + ENTER + ESC * 2),
                (2, lambda: to(6) + ENTER + DOWN * r.randint(0, 4) + ENTER + CTRL_Y + self.number_text() + ENTER +
                 ESC),
                (2, lambda: to(7) + ENTER + DOWN * r.randint(0, 6) + ENTER + CTRL_Y +
                 r.choice(["HITROLL 2", "str -1", "7 0", "DAMROLL 200", "", "x y"]) + ENTER + ESC),
                (1, lambda: to(14) + ENTER + DOWN * r.randint(0, 3) + ENTER + CTRL_Y + self.number_text() + ENTER +
                 ESC),
                (5, lambda: self.keys(r.randint(3, 25))),
            ))
        parts.append(ESC * 6)
        return "".join(parts)

    def reset_editor(self):
        """EDIT RESETS and its keys, ending back at the prompt: records by
        number and by words, good and bad; wear positions and door states by
        name, good and bad; maxes, deletes answered both ways, moves."""
        r = self.rng
        thing = lambda: r.choice([self.mob(), self.object(), "cityguard", "sword", "x y", "99999"] + NUMBER_JUNK)
        position = lambda: r.choice(["wield", "hold", "body", "head", "neck", "17", "18", "-1", "x", ""])
        bar = lambda: DOWN * r.randint(0, 4)
        parts = ["edit resets\n"]
        for _ in range(r.randint(1, 5)):
            parts.append(self.pick(
                (3, lambda: r.choice("mo") + thing() + ENTER + self.number_text() + ENTER),
                (3, lambda: bar() + r.choice("gp") + thing() + ENTER + self.number_text() + ENTER),
                (3, lambda: bar() + "e" + thing() + ENTER + position() + ENTER + self.number_text() + ENTER),
                (2, lambda: "d" + r.choice(DIRECTIONS + ["x", ""]) + ENTER +
                 r.choice(["open", "closed", "locked", "ajar", ""]) + ENTER),
                (1, lambda: "r" + thing() + ENTER),
                (2, lambda: bar() + ENTER + CTRL_Y + self.number_text() + ENTER),
                (2, lambda: bar() + "x" + r.choice("yn")),
                (2, lambda: bar() + r.choice("-+")),
                (2, lambda: self.keys(r.randint(3, 15))),
            ))
        parts.append(ESC * 2)
        return "".join(parts)

    def command(self):
        r, d = self.rng, self.rng.choice(DIRECTIONS)
        return self.pick(
            (14, lambda: r.choice(["n", "e", "s", "w", "u", "d", "go " + d, "look", "l " + d])),
            (6, lambda: "goto " + self.room()),
            (3, lambda: "rname " + self.text()),
            (2, lambda: r.choice(["zone", "area", "rflags"]) + " " + str(r.choice([0, 1, 3, 30, 400, -1, 70000]))),
            (4, lambda: "link " + d + " " + self.room()),
            (2, lambda: "rcopy " + self.room()),
            (2, lambda: "rcreate " + self.room()),
            (5, lambda: r.choice(["save", "save room", "save mobile", "save r", "save m", "save x"])),
            (2, lambda: r.choice(["restore", "restore room", "restore mobile"])),
            (2, lambda: r.choice(["purge", "purge room", "purge mobile"])),
            (5, lambda: "dig " + d + ("" if r.random() < 0.6 else " " + self.room())),
            (4, lambda: "door " + d + " " + r.choice(["gate", "oak door 3001", "none", "hatch 5 pickproof", "",
                                                      "gate " + self.object(), "grate x", "door 4294967297"])),
            (2, lambda: "map" + r.choice(["", "", " 1", " 2", " 5", " 0", " -1", " x", " 99999"])),
            (2, lambda: r.choice(["show objects", "show objects " + r.choice(WORDS), "sh objects",
                                  "stat object " + self.object()])),
            (2, lambda: r.choice(["stat zone", "stat zone " + self.zone(), "stat zone " + self.zone()])),
            (2, lambda: r.choice(["where " + self.mob(), "where " + self.object(), "where object " + self.object(),
                                  "where mobile " + self.mob(), "where", "where x"])),
            (3, self.reset_editor),
            (2, lambda: "switch " + self.mob()),
            (2, lambda: r.choice(["stat", "stat room", "stat mobile", "stat world", "stat " + self.room()])),
            (1, lambda: r.choice(["show", "check", "track", "brief", "compact", "exits",
                                  "default room", "default mobile", "version", "help dig", "!", "xyzzy",
                                  "open door", "close gate " + d, "offset " + str(r.choice([0, 0, 100]))])),
            (6, self.editor),
            (3, lambda: r.choice(["switch object " + self.object(), "stat object", "ocreate",
                                  "ocreate " + self.object(), "ocopy " + self.object(),
                                  "ocopy " + self.object() + " " + self.object(), "default object",
                                  "save object", "save o", "restore object", "purge object"])),
            (4, self.object_editor),
            (8, self.zone_command),
            (3, lambda: r.choice(["undo", "undo", "undo 2", "redo", "redo 3", "history", "undo x"])),
        )

    def zone_command(self):
        """The zone's quick forms: LOAD, UNLOAD (most often of what was
        loaded), a door's starting state, SAVE ZONE."""
        r, d = self.rng, self.rng.choice(DIRECTIONS)
        most = lambda: self.pick((6, lambda: r.choice(["", " 1", " 2", " 5"])),
                                 (1, lambda: r.choice([" 0", " -1", " x", " 4294967297", " 3 4"])))
        loaded = self.loaded

        def load(kind, number):
            loaded.append((kind, number))
            return "load %s %s%s" % (kind, number, most())

        def unload():
            kind, number = r.choice(loaded) if loaded and r.random() < 0.7 else (
                r.choice(["mobile", "object"]), r.choice([self.mob(), self.object()]))
            return "unload " + r.choice(["", kind + " ", kind[0] + " "]) + number

        return self.pick(
            (4, lambda: load("mobile", self.mob())),
            (4, lambda: load("object", self.object())),
            (1, lambda: r.choice(["load", "load x 1", "load mobile", "load m 1 2 3", "unload", "unload x"])),
            (4, unload),
            (4, lambda: "door " + d + " " + r.choice(["open", "closed", "locked"])),
            (2, lambda: "door " + d + " " + r.choice(["gate", "oak door 3001", "hatch 5 pickproof"]) + " " +
             r.choice(["closed", "locked", "open"])),
            (3, lambda: r.choice(["save zone", "save zone", "save z"])),
        )

    def session(self, start):
        """The steps of one session: the start answers, commands and their
        answers, then QUIT with answers for its questions."""
        steps = start[:]
        for _ in range(self.rng.randint(5, 70)):
            c = self.command()
            steps.append(c if c.endswith("\n") or "\x1b" in c else c + "\n")
            steps += [a + "\n" for a in self.answers()]
        # Back to the start, forward to the end and back again: the files
        # as the session found them, as it left them, as it found them.
        # (REDO first: steps undone on the way are then in effect again.)
        steps += ["offset 0\n", REDO_ALL, UNDO_ALL, REDO_ALL, UNDO_ALL]
        steps += ["quit\n", "y\n"] + [self.rng.choice(["y", "n", ""]) + "\n" for _ in range(8)]
        return steps


# ------------------------------------------------------------------ driver

# The number of the read system call, where /proc/PID/syscall tells it.
READ_CALL = {"x86_64": "0", "aarch64": "63"}.get(platform.machine())


def reading_stdin(pid):
    """True while the process waits in a read of its standard input."""
    try:
        with open("/proc/%d/syscall" % pid) as f:
            call = f.read().split()
        if READ_CALL and call and call[0] != "running":
            return call[0] == READ_CALL and call[1] == "0x0"
    except OSError:
        pass
    try:
        with open("/proc/%d/wchan" % pid) as f:
            wchan = f.read()
        return "pipe_read" in wchan or "pipe_wait" in wchan
    except OSError:
        return False


def unread(fd):
    buf = fcntl.ioctl(fd, termios.FIONREAD, struct.pack("i", 0))
    return struct.unpack("i", buf)[0]


class Session:
    """One run of roomkit in transcript mode, fed step by step."""

    def __init__(self, argv, cwd, timeout):
        self.timeout = timeout
        r, self.w = os.pipe()
        self.r = r
        out_r, out_w = os.pipe()
        self.err = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(argv, cwd=cwd, stdin=r, stdout=out_w, stderr=self.err, close_fds=True)
        os.close(out_w)
        self.out = out_r
        os.set_blocking(self.out, False)
        self.transcript = []

    def drain(self):
        while True:
            try:
                chunk = os.read(self.out, 65536)
            except BlockingIOError:
                return
            if not chunk:
                return
            self.transcript.append(chunk)

    def settle(self):
        """Waits until the program wants more input or has ended: 'waiting',
        'ended' or 'hang'."""
        deadline = time.monotonic() + self.timeout
        quiet = 0
        while True:
            self.drain()
            if self.proc.poll() is not None:
                self.drain()
                return "ended"
            if unread(self.r) == 0 and reading_stdin(self.proc.pid):
                quiet += 1
                if quiet >= 2:
                    self.drain()
                    return "waiting"
            else:
                quiet = 0
            if time.monotonic() > deadline:
                return "hang"
            select.select([self.out], [], [], 0.0005)

    def feed(self, text):
        try:
            os.write(self.w, text.encode("latin-1"))
            return True
        except BrokenPipeError:
            return False

    def finish(self):
        for fd in (self.w, self.r):
            try:
                os.close(fd)
            except OSError:
                pass
        try:
            self.proc.wait(timeout=self.timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.drain()
        os.close(self.out)
        self.err.seek(0)
        return self.proc.returncode, self.err.read().decode("latin-1", "replace")

    def text(self):
        return b"".join(self.transcript).decode("latin-1", "replace")


class Runner:
    def __init__(self, args):
        self.args = args
        self.figures = dict(runs=0, sessions=0, steps=0, lines=0, keys=0, saves=0, purges=0, undone=0, redone=0,
                            findings=0)
        self.zone_figures = dict(loads=0, unloads=0, starts=0, saved=0, back=0, again=0)
        self.notes = []
        self.args_now = []  # the options of the session being played

    def finding(self, where, what, world_dir=None, steps=None):
        """Counts and tells a finding; with --keep, the world as it was before
        the session and its input go to a directory of their own."""
        self.figures["findings"] += 1
        self.notes.append("%s: %s" % (where, what))
        if not self.args.quiet:
            print("FINDING %s: %s" % (where, what), flush=True)
        if self.args.keep and world_dir and steps is not None:
            dest = os.path.join(self.args.keep, "finding-%d" % self.figures["findings"])
            shutil.copytree(world_dir, dest)
            with open(os.path.join(dest, "input.txt"), "w", encoding="latin-1") as f:
                f.write("".join(steps))
            with open(os.path.join(dest, "note.txt"), "w") as f:
                f.write("%s: %s\nplayed again by: roomkit %s < input.txt\n" % (where, what, " ".join(self.args_now)))

    @staticmethod
    def step_changes(before, after):
        """What one step did to one data file: problems, and the keys of the
        records changed, added and removed."""
        problems = []
        if after.prefix != before.prefix:
            problems.append("the bytes in front of the first record changed")
        if after.tail != before.tail:
            problems.append("the end marker or what follows it changed")
        changed = [k for k in after.records if k in before.records and after.records[k] != before.records[k]]
        added = [k for k in after.records if k not in before.records]
        removed = [k for k in before.records if k not in after.records]
        return problems, changed, added, removed

    def play(self, run, index, world, steps, new_args):
        """Plays one session; True when it reached the prompt."""
        a = self.args
        where = "run %d session %d" % (run, index)
        saved_world = tempfile.mkdtemp(prefix="rk-before-")
        shutil.copytree(world.work, saved_world, dirs_exist_ok=True)
        try:
            # A world --new makes is clean, and is made only when the session starts.
            base_items = check_items(a.roomkit, world.work, world.arguments())[0] if not new_args else []
            args = new_args or (world.arguments() if world.directory else [])
            self.args_now = args
            s = Session([a.roomkit] + args, world.work, a.timeout)
            state = s.settle()
            files = world.files()
            snaps = [Snapshot(read_bytes(p)) for _, p in files]
            states = [file_state(p) for _, p in files]
            found = [read_bytes(p) for _, p in files]
            left = None
            fed = []
            for n, step in enumerate(steps):
                if state != "waiting":
                    break
                if step == REDO_ALL and left is None:
                    # A question or an editor still open is answered until
                    # the prompt is back: an empty line at the prompt comes
                    # out as the prompt alone (the prompt is written with
                    # the line typed at it).
                    prompt = False
                    for i in range(40):
                        answer = "\n" if i % 2 == 0 else ["n\n", "none\n", ESC * 3 + "\n"][i // 2 % 3]
                        mark = len(s.transcript)
                        s.feed(answer)
                        fed.append(answer)
                        state = s.settle()
                        if state != "waiting":
                            break
                        if i % 2 == 0 and b"".join(s.transcript[mark:]).lstrip(b"\n").startswith(b">"):
                            prompt = True
                            break
                    if state != "waiting":
                        break
                    snaps = [Snapshot(read_bytes(p)) for _, p in files]
                    states = [file_state(p) for _, p in files]
                    if prompt:
                        left = False  # the REDO of the steps undone on the way comes first
                elif step == UNDO_ALL and left is False:
                    left = [read_bytes(p) for _, p in files]
                if not s.feed(step):
                    break
                fed.append(step)
                self.figures["steps"] += 1
                self.figures["lines"] += step.count("\n")
                self.figures["keys"] += len(step) - step.count("\n")
                mark = len(s.transcript)
                state = s.settle()
                said = b"".join(s.transcript[mark:]).decode("latin-1", "replace")
                # (A full zone of a world directory is a fair refusal.)
                if "There is no free location number left: every one" in said:
                    rooms = sum(len(x.records) for (k, _), x in zip(files, snaps) if k == "Location")
                    self.finding(where, "DIG found no free number in a world of %d rooms" % rooms, saved_world, fed)
                if step in (UNDO_ALL, REDO_ALL) and state == "waiting" and left:
                    self.check_walk(where, step, files, found if step == UNDO_ALL else left, said, saved_world, fed)
                now = [file_state(p) for _, p in files]
                if now != states:
                    self.check_step("%s step %d (%r)" % (where, n, step[:40]), files, snaps, said,
                                    saved_world, fed)
                    snaps = [Snapshot(read_bytes(p)) for _, p in files]
                    states = now
            if state == "hang":
                s.proc.kill()
                self.finding(where, "step %d did not end: %r" % (len(fed) - 1, fed[-1][:60] if fed else ""),
                             saved_world, fed)
            status, err = s.finish()
            text = s.text()
            if status < 0 or status not in (0, 3) or "Sanitizer" in err or "runtime error" in err:
                self.finding(where, "exit status %d; %s" % (status, err.strip()[-400:]), saved_world, fed)
            reached = re.search(r"^> ", text, re.M) is not None
            if not reached:
                self.finding(where, "the world could not be opened: " + text.strip()[-300:].replace("\n", " | "),
                             saved_world, fed)
            for kind, p in world.files():
                snap = Snapshot(read_bytes(p))
                if kind in WRITTEN and snap.behind:
                    self.finding(where, "%s: records behind the end marker: %s" % (os.path.basename(p),
                                                                                   snap.behind[:5]),
                                 saved_world, fed)
            items, _ = check_items(a.roomkit, world.work, world.arguments())
            new_items = list(items)
            for i in base_items:
                if i in new_items:
                    new_items.remove(i)
            if new_items:
                self.finding(where, "--check finds what it did not find before: %s" % new_items[:4],
                             saved_world, fed)
            self.figures["saves"] += text.count("New size: ")
            self.figures["purges"] += text.count(" purged.\n")
            self.count_zone_work(text)
            return reached
        finally:
            shutil.rmtree(saved_world, ignore_errors=True)

    def check_walk(self, where, step, files, expected, said, saved_world, fed):
        """After UNDO of every step every file is byte for byte as the session
        found it; after REDO of every step, as the session had left it."""
        if " refused: " in said:
            self.finding(where, "%s refused: %s" % (step.strip(), said.split(" refused: ")[1][:200]), saved_world, fed)
        for (kind, p), data in zip(files, expected):
            if read_bytes(p) != data:
                if os.environ.get("RK_DEBUG"):
                    open("/tmp/dbg_now", "wb").write(read_bytes(p)); open("/tmp/dbg_exp", "wb").write(data)
                self.finding(where, "after %s, %s differs from the files %s" % (
                    step.strip(), os.path.basename(p), "found" if step == UNDO_ALL else "left"), saved_world, fed)
        self.figures["undone" if step == UNDO_ALL else "redone"] += 1

    def check_step(self, where, files, snaps, said, saved_world, fed):
        """A step that changed a data file wrote no more records than it
        reported saves, removed no more than it reported purges, and wrote the
        record a "Saving ... N to disk." names (each kind over all its files);
        the files roomkit only reads stay as they were."""
        # (A zone UNDO or REDO writes back is no record of the kinds counted.)
        zone_rewrites = re.findall(r"^Zone (-?\d+) written (?:back|again) to ", said, re.M)
        saves = said.count("New size: ") + sum(said.count(w) for w in REWRITTEN) - len(zone_rewrites)
        purges = said.count("Room purged.") + said.count("Mobile purged.") + said.count("Object purged.")
        purges += sum(said.count(w) for w in TAKEN_OUT)
        # The zones this step may write: SAVE ZONE's, and the one a question
        # (of this step or the one before) offered to save.
        asked = [int(m.group(1)) for m in re.finditer(r"Zone (-?\d+) not saved\. Save it now\?", said)]
        zones = {int(m.group(1)) for m in re.finditer(r"Saving Zone (-?\d+) to disk\.", said)}
        zones |= set(asked) | set(getattr(self, "zone_asked", [])) | {int(z) for z in zone_rewrites}
        self.zone_asked = asked[-1:]
        written, removed, problems = 0, 0, []
        heads = {kind: set() for kind in WRITTEN}
        kept = {kind: set() for kind in WRITTEN}  # saved in the bytes they had
        for (kind, p), before in zip(files, snaps):
            data = read_bytes(p)
            if kind not in WRITTEN:
                if data != before.data:
                    problems += self.zone_changes(kind, p, before, Snapshot(data), zones)
                continue
            after = Snapshot(data)
            bad, changed, added, gone = self.step_changes(before, after)
            problems += ["%s: %s" % (os.path.basename(p), b) for b in bad]
            written += len(changed) + len(added)
            removed += len(gone)
            heads[kind] |= {head_number(k[0]) for k in changed + added}
            kept[kind] |= {head_number(k[0]) for k, r in after.records.items() if before.records.get(k) == r}
        for kind in WRITTEN:
            # (A save that failed says so behind its line, and writes nothing.)
            for m in re.finditer(r"Saving %s (-?\d+) to disk\.(?!\s*Save failed)" % kind, said):
                v = int(m.group(1))
                # An UNDO or REDO later in the same step may take the save back.
                if re.search(r"(Undoing|Redoing): ", said[m.end():]):
                    continue
                if v not in heads[kind] and v not in kept[kind]:
                    problems.append("%s %d saved, but %s written" % (kind, v, sorted(heads[kind])))
        if written > saves:
            problems.append("%d records written, %d saves reported" % (written, saves))
        if removed > purges:
            problems.append("%d records removed, %d purges reported" % (removed, purges))
        for problem in problems:
            self.finding(where, problem, saved_world, fed)

    def count_zone_work(self, text):
        """What a session did to the zones, as it said so."""
        z = self.zone_figures
        z["loads"] += len(re.findall(r"^Ok, zone -?\d+ loads ", text, re.M))
        z["unloads"] += len(re.findall(r"^Ok, zone -?\d+ no longer loads ", text, re.M))
        z["starts"] += len(re.findall(r"^Ok, the door \w+ starts ", text, re.M))
        z["saved"] += text.count("Saving Zone ")
        z["back"] += len(re.findall(r"^Zone -?\d+ written back to ", text, re.M))
        z["again"] += len(re.findall(r"^Zone -?\d+ written again to ", text, re.M))

    @staticmethod
    def zone_changes(kind, path, before, after, saved):
        """A file roomkit only reads changed: fair for a zone file at a step
        that saves zones (`saved`), where only those change and the rest of
        the file keeps its bytes."""
        name = "%s/%s" % (os.path.basename(os.path.dirname(path)), os.path.basename(path))
        if kind != "Zone" or not saved:
            return ["%s changed, which roomkit only reads" % name]
        problems = []
        if after.prefix != before.prefix or after.tail != before.tail:
            problems.append("%s: the bytes around its zones changed" % name)
        for key in set(before.records) | set(after.records):
            if head_number(key[0]) not in saved and before.records.get(key) != after.records.get(key):
                problems.append("%s: zone %s changed, but zones %s were saved" % (name, key[0], sorted(saved)))
        return problems

    @staticmethod
    def start_steps(g, world, rooms, new_world):
        """The answers to the file questions (none for a world directory) and
        the start question."""
        if world.directory:
            answers = []
        elif new_world:
            answers = ["\n", "\n"]
        else:
            answers = [world.names[0].lower() + "\n", world.names[1].lower() + "\n"]
        # A start number that OFFSET leaves alone first, then two others in
        # case it is refused.
        firm = [v for v in rooms if v == 0 or v >= 1000] or rooms or [0]
        return answers + [str(g.rng.choice(firm)) + "\n"] + [str(g.rng.choice(rooms or [0])) + "\n"
                                                             for _ in range(2)]

    def run(self, run):
        a = self.args
        rng = random.Random("%d/%d" % (a.seed, run))
        kinds = ["sample", "new", "new directory"] + [k for k, d in (("stock", a.stock), ("circle", a.circle),
                                                                     ("tba", a.tba)) if os.path.isdir(d)]
        kind = kinds[run % len(kinds)]
        work = tempfile.mkdtemp(prefix="rk-sessions-")
        try:
            shutil.copy(os.path.join(a.examples, "HELP.MUD"), work)
            new_args = []
            if kind == "sample":
                for f in ("WORK.WLD", "WORK.MOB", "WORK.OBJ", "WORK.ZON"):
                    shutil.copy(os.path.join(a.examples, f), work)
                world = World(work, names=("WORK", "WORK"), beside=(("Object", ".OBJ"), ("Zone", ".ZON")))
            elif kind == "stock":
                for f in ("tinyworld.wld", "tinyworld.mob", "tinyworld.obj", "tinyworld.zon"):
                    shutil.copy(os.path.join(a.stock, f), work)
                world = World(work, names=("TINYWORLD", "TINYWORLD"), beside=(("Object", ".OBJ"), ("Zone", ".ZON")))
            elif kind in ("circle", "tba"):
                shutil.copytree(a.circle if kind == "circle" else a.tba, os.path.join(work, "world"))
                world = World(work, directory="world")
            elif kind == "new directory":
                new_args = ["--new", "world/"]
                world = World(work, directory="world")
            else:
                name = rng.choice(["", "castle", "Keep.wld", "town"])
                refused = rng.choice([None, None, "BACKUP", "backup.mob", "sub/x", "A" * 77])
                if refused is not None:
                    self.try_refused_new(run, work, refused)
                new_args = ["--new"] + ([name] if name else [])
                base = (name or "WORK").upper()
                base = base[:-4] if base.endswith((".WLD", ".MOB")) else base
                world = World(work, names=(base, base))
            self.figures["runs"] += 1
            for index in range(rng.randint(1, 4)):
                if self.figures["sessions"] >= a.sessions:
                    break
                self.figures["sessions"] += 1
                zones = [v for k, p in world.files() if k == "Zone" for v in Snapshot(read_bytes(p)).vnums()]
                g = Generator(rng, world.vnums("Location"), world.vnums("Mobile"), world.vnums("Object"), zones)
                steps = g.session(self.start_steps(g, world, world.vnums("Location"), bool(new_args)))
                if not self.play(run, index, world, steps, new_args):
                    break
                new_args = []
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def try_refused_new(self, run, work, name):
        """--new with a name the file questions refuse: status 2, nothing made."""
        before = sorted(os.listdir(work))
        out = subprocess.run([self.args.roomkit, "--new", name], cwd=work, stdin=subprocess.DEVNULL,
                             capture_output=True, timeout=self.args.timeout)
        if out.returncode != 2 or sorted(os.listdir(work)) != before:
            self.finding("run %d" % run, "--new %s: status %d, files %s" % (name, out.returncode,
                                                                            sorted(os.listdir(work))))
            for f in os.listdir(work):
                if f not in before:
                    p = os.path.join(work, f)
                    shutil.rmtree(p) if os.path.isdir(p) else os.remove(p)


def resolve(path):
    """The file as roomkit finds it: the name ignoring case."""
    d, name = os.path.split(path)
    if os.path.exists(path):
        return path
    for f in os.listdir(d or "."):
        if f.upper() == name.upper():
            return os.path.join(d, f)
    return path


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.dirname(here)
    p = argparse.ArgumentParser(description="Random roomkit sessions in transcript mode.")
    p.add_argument("--roomkit", default=os.path.join(repo, "build", "default", "roomkit"))
    p.add_argument("--sessions", type=int, default=20)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--first-run", type=int, default=0, help="the run to start at (to play one again)")
    p.add_argument("--shared", default=os.path.join(os.path.dirname(repo), "shared", "worlds"))
    p.add_argument("--examples", default=os.path.join(repo, "examples"))
    p.add_argument("--keep", help="a directory for the worlds and input of findings")
    p.add_argument("--timeout", type=float, default=30.0, help="seconds a step may take")
    p.add_argument("--quiet", action="store_true")
    a = p.parse_args(argv)
    a.roomkit = os.path.abspath(a.roomkit)
    a.stock = os.path.join(a.shared, "dikumud-gamma")
    a.circle = os.path.join(a.shared, "circlemud-3.0")
    a.tba = os.path.join(a.shared, "tbamud-sample")
    if not os.access(a.roomkit, os.X_OK):
        print("random_sessions: no roomkit at %s" % a.roomkit, file=sys.stderr)
        return 2
    if a.keep:
        os.makedirs(a.keep, exist_ok=True)
    r = Runner(a)
    started = time.monotonic()
    run = a.first_run
    while r.figures["sessions"] < a.sessions:
        r.run(run)
        run += 1
    f = r.figures
    print("random sessions (seed %d, runs %d to %d): %d runs, %d sessions, %d steps, %d lines and %d keys "
          "typed, %d saves, %d purges, %d walks back to the start checked, %d forward to the end, %d findings, %.1f s"
          % (a.seed, a.first_run, run - 1, f["runs"], f["sessions"], f["steps"], f["lines"], f["keys"],
             f["saves"], f["purges"], f["undone"], f["redone"], f["findings"], time.monotonic() - started))
    z = r.zone_figures
    print("zones: %d loads, %d unloads, %d door starts, %d SAVE ZONE; UNDO wrote a zone back %d times, REDO "
          "again %d" % (z["loads"], z["unloads"], z["starts"], z["saved"], z["back"], z["again"]))
    for d in (a.stock, a.circle, a.tba):
        if not os.path.isdir(d):
            print("note: %s is absent; its world was left out" % d)
    for note in r.notes[:20]:
        print("  " + note)
    return 1 if f["findings"] else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
