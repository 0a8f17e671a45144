#!/usr/bin/env python3
"""Terminal output per keystroke in the description editor.

Runs the real roomkit binary on a pseudo-terminal (80x25) in a copy of the
sample world, and counts the bytes it writes to the terminal for one typed
character:

  baseline  a character typed at the plain command prompt (its echo)
  editor    a character typed at the end of the text in the description
            editor (the cell, the position indicator, the cursor)
  insert    a character typed at the start of a line of text in the
            description editor (the rest of the line moves)

Each figure is the average over a number of keystrokes; the editor figures
are printed as a ratio against the baseline of the same run; the last line
is the editor's. The editor figure must stay within 64 bytes (exit status 1
otherwise).

Usage: term_bytes_bench.py [ROOMKIT_BINARY] [EXAMPLES_DIR] [--keys N]
"""

import argparse
import fcntl
import os
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import time

LIMIT = 64
QUIET = 0.15  # seconds without output: the program waits for the next key


def read_until_quiet(fd, quiet=QUIET, limit=10.0):
    out = bytearray()
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], quiet)
        if not ready:
            break
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        out += chunk
    return bytes(out)


def wait_for(fd, text, limit=10.0):
    seen = bytearray()
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            seen += chunk
            if text in seen:
                read_until_quiet(fd)
                return
    raise RuntimeError("the program never showed %r" % text)


def send(fd, data, settle=True):
    os.write(fd, data)
    return read_until_quiet(fd) if settle else b""


def per_key(fd, char, n):
    counts = []
    for _ in range(n):
        counts.append(len(send(fd, char)))
    return sum(counts) / len(counts), min(counts), max(counts)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("binary", nargs="?", default=os.path.join(here, "..", "build", "roomkit"))
    parser.add_argument("examples", nargs="?", default=os.path.join(here, "..", "examples"))
    parser.add_argument("--keys", type=int, default=50)
    args = parser.parse_args()

    binary = os.path.abspath(args.binary)
    if not os.access(binary, os.X_OK):
        print("term_bytes_bench: no roomkit binary at %s" % binary, file=sys.stderr)
        return 2
    work = tempfile.mkdtemp(prefix="roomkit-bytes-")
    for name in os.listdir(args.examples):
        shutil.copy(os.path.join(args.examples, name), work)

    pid, fd = os.forkpty()
    if pid == 0:
        os.chdir(work)
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        os.execve(binary, [binary], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    try:
        wait_for(fd, b"Enter worldfile")
        os.write(fd, b"\r")
        wait_for(fd, b"Enter mobfile")
        os.write(fd, b"\r")
        wait_for(fd, b"At what location")
        os.write(fd, b"\r")
        wait_for(fd, b"Exits:")

        # Baseline: the echo of a character at the command prompt.
        base = per_key(fd, b"a", args.keys)
        send(fd, b"\r")  # "Huh?"
        read_until_quiet(fd, 0.5)

        # The room editor; the bar from QUIT to Description; into the text.
        send(fd, b"edit\r")
        read_until_quiet(fd, 0.5)
        send(fd, b"\x1b[A")
        send(fd, b"\x1b[A")
        send(fd, b"\r")
        read_until_quiet(fd, 0.5)
        # Down to the first empty line after the text: typing at the end.
        for _ in range(4):
            send(fd, b"\x1b[B")
        editor = per_key(fd, b"a", args.keys)
        # To line 1, column 1: typing in front of a line of text.
        for _ in range(4):
            send(fd, b"\x1b[A")
        send(fd, b"\x1b[1;5D")  # Ctrl-Left
        insert = per_key(fd, b"b", min(args.keys, 5))
        send(fd, b"\x1b")
        time.sleep(0.1)
        send(fd, b"\x1b")
        time.sleep(0.1)
        send(fd, b"\x1b")
        read_until_quiet(fd, 0.5)
        send(fd, b"quit\r")
        send(fd, b"y\r")
        send(fd, b"n\r")
    finally:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            os.waitpid(pid, 0)
        except ChildProcessError:
            pass
        os.close(fd)
        shutil.rmtree(work, ignore_errors=True)

    def show(name, fig):
        avg, lo, hi = fig
        print("%-9s %6.1f bytes per key (min %d, max %d)" % (name, avg, lo, hi))

    show("baseline", base)
    show("editor", editor)
    show("insert", insert)
    ok = editor[2] <= LIMIT
    print("%s: at most %d bytes per typed character in the description editor (max %d)"
          % ("PASS" if ok else "FAIL", LIMIT, editor[2]))
    if base[0] > 0:
        print("ratio insert/baseline: %.1f" % (insert[0] / base[0]))
        print("ratio editor/baseline: %.1f" % (editor[0] / base[0]))
        print("ratio: %.1f" % (editor[0] / base[0]))
    else:
        print("ratio: n/a (nothing echoed at the prompt)")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
