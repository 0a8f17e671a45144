#!/usr/bin/env python3
"""Lists the mutable global state of the sources and fails on any that is not
allowed below.

What counts: variables at namespace scope that are not const or constexpr,
static data members that are not, and function-local statics and
thread_locals that are not. A pointer counts as const only when the pointer
itself is (`const char* const`). References, `extern` declarations (their
definition is what counts), functions, types and aliases do not count.

The scanner reads the sources as tokens (comments, strings and the
preprocessor's lines dropped) and follows the braces: namespaces, class
bodies, function bodies and initializers. It is not a compiler, but the code
of this project keeps to the plain forms it knows.

Usage: scripts/check-globals.py [SOURCE_DIR]   (default: src/ of this checkout)
Prints every mutable global not allowed as "file:line: name (where)" and
exits 1 when there is one.
"""

import os
import re
import sys

# The state that must stay, file by file: name -> why.
ALLOWED = {
    "platform/console.cpp": {
        "gScreen": "the console model: the screen's cells, window and cursor are the terminal's state",
        "gFrontend": "the console model: the front end that delivers keys and shows the model",
        "gPushedBack": "the console model: keys taken by a look-ahead, still to be read",
        "gHistory": "the console model: the lines typed at the prompt, for Up and Down",
        "gColorsShown": "the console's active palette: whether colours are shown",
        "BackColor": "the console's active palette: its colour slots",
        "NormalColor": "the console's active palette: its colour slots",
        "HighColor": "the console's active palette: its colour slots",
        "InputColor": "the console's active palette: its colour slots",
        "BarColor": "the console's active palette: its colour slots",
    },
    "formats/record_words.cpp": {
        "words": "a per-thread scratch buffer of the trigger-line reader, kept as a cache",
    },
    "platform/terminal.cpp": {
        "gOldActions": "the terminal front end's state: the signal actions to give back",
        "gInstalled": "the terminal front end's state: which signal handlers are in place",
        "gResizePending": "a signal flag: set by the SIGWINCH handler",
        "gEndSignal": "a signal flag: set by the handler of the signals that end the program",
        "gRestoreOnCrash": "a signal flag: read by the crash handler",
        "gWakeRead": "the terminal front end's self-pipe, written by the signal handlers",
        "gWakeWrite": "the terminal front end's self-pipe, written by the signal handlers",
        "gSavedTermios": "the terminal front end's state: the modes to give back",
        "gHaveSavedTermios": "the terminal front end's state: the modes to give back",
        "gResetSeq": "the terminal front end's state: what the crash handler writes",
        "gResetLen": "the terminal front end's state: what the crash handler writes",
        "gTerm": "the terminal front end's state: ncurses, colours and the pending input",
    },
    "platform/transcript.cpp": {
        "buffered": "the transcript front end's state: standard output's buffer is set once",
        "outBuffer": "the transcript front end's state: standard output's buffer",
        "text": "the transcript front end's scratch buffer for a row, kept as a cache",
    },
    "platform/clock.cpp": {
        "gRandom": "the platform's random source, which SECRET and the dice draw from",
        "gClock": "the platform's clock, which tests replace as they replace the front end",
        "gSeed": "the platform's seed source, which tests replace as they replace the front end",
    },
    "platform/atomic_file.cpp": {
        "counter": "a process-wide counter that keeps temporary names apart",
        "gHardLinksDisabled": "a switch of the platform's file layer that tests throw (no hard links)",
        "gKernelCopyDisabled": "a switch of the platform's file layer that tests throw (no kernel copy)",
    },
}

KEYWORDS_NOT_TYPES = {
    "return", "if", "else", "for", "while", "do", "switch", "case", "default", "break",
    "continue", "goto", "throw", "try", "catch", "delete", "new", "co_return", "co_yield",
}


def tokens(text):
    """(kind, value, line): kind is 'id', 'num', 'str', 'op'."""
    out = []
    i, n, line = 0, len(text), 1
    at_line_start = True
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
            at_line_start = True
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if at_line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    line += 1
                    i += 1
                i += 1
            continue
        at_line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += text.count("\n", i, j)
            i = j
            continue
        m = re.match(r'(u8|u|U|L)?R"([^(\s]*)\(', text[i:])
        if m:
            end = text.find(")" + m.group(2) + '"', i + m.end())
            end = n if end < 0 else end + len(m.group(2)) + 2
            line += text.count("\n", i, end)
            out.append(("str", "", line))
            i = end
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                if text[j] == "\\":
                    j += 1
                j += 1
            out.append(("str", "", line))
            i = j + 1
            continue
        if c.isalpha() or c == "_":
            j = i
            while j < n and (text[j].isalnum() or text[j] == "_"):
                j += 1
            word = text[i:j]
            if j < n and text[j] in "\"'" and word in ("u8", "u", "U", "L"):
                i = j  # a prefixed literal: the literal follows
                continue
            out.append(("id", word, line))
            i = j
            continue
        if c.isdigit():
            j = i
            while j < n and (text[j].isalnum() or text[j] in "._'" or
                             (text[j] in "+-" and text[j - 1] in "eEpP")):
                j += 1
            out.append(("num", text[i:j], line))
            i = j
            continue
        for op in ("::", "->", "==", "!=", "<=", ">=", "&&", "||", "+=", "-=", "*=", "/=",
                   "%=", "&=", "|=", "^=", "<<", ">>", "++", "--", "..."):
            if text.startswith(op, i):
                out.append(("op", op, line))
                i += len(op)
                break
        else:
            out.append(("op", c, line))
            i += 1
    return out


def strip_template_heads(toks):
    """Drops `template <...>` in front of a declaration."""
    while len(toks) >= 2 and toks[0][1] == "template" and toks[1][1] == "<":
        depth, k = 0, 1
        while k < len(toks):
            if toks[k][1] == "<":
                depth += 1
            elif toks[k][1] == ">":
                depth -= 1
                if depth == 0:
                    break
            elif toks[k][1] == ">>":
                depth -= 2
                if depth <= 0:
                    break
            k += 1
        toks = toks[k + 1:]
    return toks


def with_depth(toks):
    """Each token with the depth of brackets it stands in (angle brackets
    behind a name count as brackets); a closing bracket stands outside."""
    depth = 0
    prev = None
    for kind, v, line in toks:
        if v in "([{":
            yield kind, v, depth
            depth += 1
        elif v in ")]}":
            depth -= 1
            yield kind, v, depth
        elif v == "<" and prev is not None and prev[0] == "id":
            yield kind, v, depth
            depth += 1
        elif v == ">" and depth > 0:
            depth -= 1
            yield kind, v, depth
        else:
            yield kind, v, depth
        prev = (kind, v)


def open_brackets(toks):
    """How many round, square and curly brackets stand open at the end."""
    n = 0
    for _, v, _ in toks:
        if v in "([{":
            n += 1
        elif v in ")]}":
            n -= 1
    return n


def top_level(toks, value):
    """True when `value` stands outside all brackets (an operator's name aside)."""
    prev = None
    for kind, v, depth in with_depth(toks):
        if depth == 0 and v == value and not (prev is not None and prev[1] == "operator"):
            return True
        prev = (kind, v)
    return False


def declared_name(toks):
    """The declarator's name: the last identifier before a top-level `=`,
    `{`, `[`, `,` or `(` of an initializer, or the statement's end."""
    name = None
    for kind, v, depth in with_depth(toks):
        if depth == 0 and v in ("=", "{", "[", ",", "(") and name is not None:
            break
        if depth == 0 and kind == "id" and v not in ("const", "constexpr", "static", "inline",
                                                     "thread_local", "volatile", "mutable",
                                                     "unsigned", "signed", "struct", "class"):
            name = v
    return name


def is_const(toks):
    """Whether the declared object itself cannot change."""
    if any(v == "constexpr" for _, v, _ in toks):
        return True
    # The part in front of the initializer, outside brackets.
    head = []
    for kind, v, depth in with_depth(toks):
        if depth == 0 and v in ("=", "{"):
            break
        if depth == 0 and v not in "([<)]>":
            head.append(v)
    if "&" in head or "&&" in head:
        return True  # a reference: not itself state
    stars = [i for i, v in enumerate(head) if v == "*"]
    if stars:
        return "const" in head[stars[-1] + 1:]
    return "const" in head


def is_function_declaration(toks):
    """`T f(args) ...;` rather than a variable: a top-level `(` in front of
    any `=` or `{`, right behind the declarator's name (direct
    initialization, `T name(3)`, is not used in this project)."""
    prev = None
    for kind, v, depth in with_depth(toks):
        if depth == 0 and v in ("=", "{"):
            return False
        if depth == 0 and v == "(":
            return prev is not None and (prev[0] == "id" or prev[1] == ")")
        prev = (kind, v)
    return False


class Scanner:
    def __init__(self, path, rel):
        self.rel = rel
        with open(path, encoding="utf-8", errors="replace") as f:
            self.toks = tokens(f.read())
        self.pos = 0
        self.found = []  # (line, name, where)

    def peek(self, k=0):
        i = self.pos + k
        return self.toks[i] if i < len(self.toks) else ("eof", "", 0)

    def skip_braces(self):
        """At a `{`: to behind its `}`."""
        depth = 0
        while self.pos < len(self.toks):
            v = self.toks[self.pos][1]
            self.pos += 1
            if v == "{":
                depth += 1
            elif v == "}":
                depth -= 1
                if depth == 0:
                    return

    def report(self, stmt, where):
        name = declared_name(stmt) or "?"
        line = stmt[0][2]
        self.found.append((line, name, where))

    def scope(self, kind):
        """Reads declarations up to the `}` that closes this scope (or the
        end). kind: 'namespace' or 'class'."""
        stmt = []
        while self.pos < len(self.toks):
            tok = self.toks[self.pos]
            v = tok[1]
            if v == "}":
                self.pos += 1
                return
            if v == ";":
                self.pos += 1
                self.declaration(stmt, kind)
                stmt = []
                continue
            if v == ":" and kind == "class" and len(stmt) == 1 and stmt[0][1] in ("public", "private", "protected"):
                self.pos += 1
                stmt = []
                continue
            if v == "{":
                body = strip_template_heads(stmt)
                ids = [t[1] for t in body]
                if ids[:1] == ["namespace"] or ids[:2] == ["inline", "namespace"] or \
                        (ids[:1] == ["extern"] and len(body) == 2 and body[1][0] == "str"):
                    self.pos += 1
                    self.scope("namespace")
                    stmt = []
                    continue
                if ids and any(k in ids[:4] for k in ("struct", "class", "union", "enum")) and \
                        not top_level(body, "=") and not top_level(body, "("):
                    self.pos += 1
                    is_enum = "enum" in ids[:4]
                    if is_enum:
                        self.pos -= 1
                        self.skip_braces()
                    else:
                        self.scope("class")
                    # What follows the body up to ";" declares variables of
                    # that type, if anything: `struct {...} x;`.
                    stmt = [("id", "struct", body[0][2] if body else 0), ("id", "_", 0)]
                    continue
                if top_level(body, "=") or open_brackets(body) > 0 or not self.function_head(body):
                    # An initializer: part of the statement.
                    self.skip_braces()
                    stmt.append(("op", "{", tok[2]))
                    stmt.append(("op", "}", tok[2]))
                    continue
                # A function body.
                self.pos += 1
                self.function_body()
                stmt = []
                continue
            stmt.append(tok)
            self.pos += 1

    def function_head(self, body):
        """True when the tokens in front of a `{` end a function's head."""
        if not body:
            return False
        ids = [t[1] for t in body]
        if "(" not in ids:
            return False
        if ids[-1] in (")", "const", "noexcept", "override", "final", "try", "mutable"):
            return True
        # `-> type`, a constructor's initializer list, requires-clauses: a
        # parenthesis met at the top level before any `=`.
        return top_level(body, "(") or top_level(body, "->")

    def declaration(self, stmt, kind):
        stmt = strip_template_heads(stmt)
        if not stmt:
            return
        ids = [t[1] for t in stmt]
        first = ids[0]
        if first in ("using", "typedef", "friend", "static_assert", "namespace", "extern",
                     "public", "private", "protected", "return", "enum", "concept"):
            return
        if stmt[0][1] == "struct" and len(stmt) >= 2 and stmt[1][1] == "_":
            # Behind a type's body: `struct {...} x;` declares x, which in a
            # class body is an ordinary member.
            rest = stmt[2:]
            if kind == "namespace" and rest and rest[0][0] == "id" and not is_const(rest):
                self.report(rest, "namespace scope")
            return
        if ids[:2] in (["struct", ids[1] if len(ids) > 1 else ""], ["class", ids[1] if len(ids) > 1 else ""]) \
                and len(ids) == 2:
            return  # a forward declaration
        if is_function_declaration(stmt):
            return
        if "operator" in ids:
            return
        if kind == "namespace":
            if not is_const(stmt):
                self.report(stmt, "namespace scope")
        else:
            if ("static" in ids or "thread_local" in ids) and not is_const(stmt):
                self.report(stmt, "static data member")

    def function_body(self):
        """Inside a function body, to its closing `}`: finds the statements
        that start with static or thread_local."""
        depth = 1
        stmt = []
        while self.pos < len(self.toks):
            tok = self.toks[self.pos]
            v = tok[1]
            self.pos += 1
            if v == "{":
                if stmt and stmt[0][1] in ("static", "thread_local") and top_level(stmt, "="):
                    stmt.append(tok)  # an initializer of the static
                    inner = 1
                    while self.pos < len(self.toks) and inner > 0:
                        w = self.toks[self.pos][1]
                        if w == "{":
                            inner += 1
                        elif w == "}":
                            inner -= 1
                        self.pos += 1
                    stmt.append(("op", "}", tok[2]))
                    continue
                depth += 1
                stmt = []
                continue
            if v == "}":
                depth -= 1
                stmt = []
                if depth == 0:
                    return
                continue
            if v == ";":
                self.local(stmt)
                stmt = []
                continue
            if v == ":" and len(stmt) <= 2 and stmt and stmt[0][1] in ("case", "default", "public", "private"):
                stmt = []
                continue
            stmt.append(tok)

    def local(self, stmt):
        if not stmt or stmt[0][1] not in ("static", "thread_local"):
            return
        if is_const(stmt):
            return
        if is_function_declaration(stmt):
            return
        self.report(stmt, "function-local static")

    def run(self):
        self.scope("namespace")
        return self.found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src")
    src = os.path.normpath(src)
    bad = 0
    for root, _, files in sorted(os.walk(src)):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            allowed = ALLOWED.get(rel, {})
            for line, var, where in Scanner(path, rel).run():
                if var in allowed:
                    continue
                print(f"{rel}:{line}: {var} ({where}) is mutable global state")
                bad = 1
    return bad


if __name__ == "__main__":
    sys.exit(main())
