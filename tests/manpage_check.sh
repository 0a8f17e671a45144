#!/usr/bin/env bash
# The manual page that the build writes (roomkit.1 beside the program):
# it renders without a warning, names every option and exit status of
# --help and every command of HELP in the group HELP puts it in, carries
# the program's version, and its examples run as shown.
set -u
source "$(dirname "$0")/check_lib.sh" "$@"
page=$(dirname "$bin")/roomkit.1
if [ ! -f "$page" ]; then
  echo "FAIL: no manual page at $page"
  exit 1
fi
export LC_ALL=C.UTF-8
# Hyphens and quotes as typed, whichever glyphs the formatter chose.
plain() { sed -e 's/\xe2\x80\x90/-/g; s/\xe2\x80\x91/-/g; s/\xe2\x88\x92/-/g; s/\xe2\x80[\x98\x99]/'"'"'/g'; }
if command -v man >/dev/null 2>&1; then
  MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$work/warnings"
  MANWIDTH=200 man -E UTF-8 -l "$page" 2>>"$work/warnings" | plain >"$work/page.txt"
elif command -v groff >/dev/null 2>&1; then
  groff -man -ww -z "$page" 2>"$work/warnings"
  groff -man -Tutf8 -rLL=200n -P-cbou "$page" 2>>"$work/warnings" | plain >"$work/page.txt"
else
  echo "SKIP: neither man nor groff is installed"
  exit 0
fi
check "the page renders without a warning (got: $(head -c 400 "$work/warnings"))" test ! -s "$work/warnings"
check "the page renders" grep -q "^NAME" "$work/page.txt"

# The text of one section (a heading at the margin) or subsection (indented
# by three), without its heading.
section() {
  awk -v want="$1" '
    /^[^ ]/ { inside = ($0 == want); next }
    inside' "$work/page.txt"
}
subsection() {
  awk -v want="$1" '
    /^[^ ]/ { inside = 0; next }
    /^   [^ ]/ { inside = ($0 == "   " want); next }
    inside' "$work/page.txt"
}
# The tags of a list (.TP) in a section: lines indented by seven.
tags() { grep -E '^       [^ ]' | sed 's/^ *//'; }
has_word() { grep -qE "(^|[^A-Za-z0-9-])$1([^A-Za-z0-9-]|$)"; }

"$bin" --help >"$work/help.txt"
options=$(grep -oE '^  --[a-z-]+' "$work/help.txt" | sed 's/^ *//')
check "--help names options" test -n "$options"
for o in $options; do
  check "the synopsis shows $o" has_word "$o" < <(section SYNOPSIS)
  check "the options describe $o" has_word "$o" < <(section OPTIONS | tags | grep -E "^$o( |$)")
done
statuses=$(sed -n '/^Exit status:/,$p' "$work/help.txt" | grep -oE '^  [^ ]+' | sed 's/^ *//')
check "--help names exit statuses" test -n "$statuses"
for s in $statuses; do
  check "the exit statuses hold $s" grep -qxF "$s" < <(section "EXIT STATUS" | tags | awk '{print $1}')
done
version=$("$bin" --version | grep -oE 'V[0-9][0-9.]*' | head -n1)
check "the page carries the version ${version#V} (footer: $(tail -n1 "$work/page.txt"))" \
  grep -qE "^Roomkit ${version#V} " < <(tail -n1 "$work/page.txt")

# HELP's list: the commands with a line of their own, then one line of names
# for each further group.
world=$work/world
mkdir -p "$world"
cp "$src"/examples/WORK.WLD "$src"/examples/WORK.MOB "$src"/examples/HELP.MUD "$world"/
(cd "$world" && printf '\n\n\nhelp\nquit\ny\n' | timeout 10 "$bin" >help-list.txt 2>&1)
listed=$(awk '/^The following commands are available:/ { on = 1; next }
              on && /^[A-Z]+ +- / { print $1; seen = 1; next }
              on && seen { exit }' "$world/help-list.txt")
check "HELP lists commands" test -n "$listed"
for c in $listed; do
  check "the page describes $c among the commands" has_word "$c" < <(subsection Commands | tags)
done
group_line() { grep -A1 -F "$1" "$world/help-list.txt" | tail -n1 | tr -d ' ' | tr '-' ' '; }
for group in "quick commandline editing:=Quick command-line editing" \
             "modifying the display:=Display" "Further commands=Further commands"; do
  words=$(group_line "${group%%=*}")
  check "HELP has the group ${group#*=}" test -n "$words"
  for c in $words; do
    check "the page describes $c under ${group#*=}" has_word "$c" < <(subsection "${group#*=}" | tags)
  done
done

# The examples, run in order in one directory with an installed-like
# roomkit on the PATH: each command must end with status 0 and print the
# lines shown under it ("..." stands for lines left out). The keys are
# the answers shown after the questions and the commands after ">".
prefix=$work/prefix
mkdir -p "$prefix/bin" "$prefix/share/roomkit" "$work/examples"
cp "$bin" "$prefix/bin/roomkit"
cp "$src/examples/HELP.MUD" "$prefix/share/roomkit/"
section EXAMPLES | awk -v dir="$work/examples" '
  function flush() { if (cmd != "") { print cmd > (dir "/" n ".cmd"); close(dir "/" n ".cmd") } cmd = "" }
  /^           / || (/^$/ && inblock) {
    inblock = 1
    line = substr($0, 12)
    if (joining) { cmd = cmd "\n" line; joining = (line ~ / \\$/); next }
    if (line ~ /^\$ /) {
      flush(); n++; cmd = substr(line, 3); joining = (line ~ / \\$/)
      printf "" > (dir "/" n ".out")
      next
    }
    if (n) print line >> (dir "/" n ".out")
    next
  }
  { inblock = 0 }
  END { flush() }'
commands=$(find "$work/examples" -name '*.cmd' | sort -V)
check "the page has examples" test -n "$commands"
echo "$work/examples" >"$work/cwd"
for cmd in $commands; do
  shown=${cmd%.cmd}.out got=${cmd%.cmd}.got
  # Blank lines at the end of an example only space the page.
  sed -i -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$shown"
  keys=$(grep -E '^> |^(Enter .*|.*\?) \[[^]]*\]( |$)' "$shown" | sed -E 's/^> //; t; s/^.*\] ?//')
  (cd "$(cat "$work/cwd")" && { [ -z "$keys" ] || printf '%s\n' "$keys"; } |
     PATH="$prefix/bin:$PATH" timeout 20 bash -c "$(cat "$cmd")"'
s=$?; pwd >"'"$work/cwd"'"; exit $s' >"$got" 2>"$got.err")
  status=$?
  what="example '$(head -n1 "$cmd")'"
  check "$what: status 0 (got $status; $(head -c 300 "$got.err"))" test "$status" -eq 0
  # Each run of lines between two "..." is printed as shown, in order.
  missing=$(awk -v gotfile="$got" '
    BEGIN { while ((getline line < gotfile) > 0) got[++m] = line; pos = 1 }
    function place(  k, j) {
      if (r == 0) return 1
      for (k = pos; k + r - 1 <= m; k++) {
        for (j = 1; j <= r && got[k + j - 1] == run[j]; j++) {}
        if (j > r) { pos = k + r; r = 0; return 1 }
      }
      return 0
    }
    $0 == "..." { if (!place()) { print run[1]; failed = 1; exit } next }
    { run[++r] = $0 }
    END { if (!failed && !place()) print run[1] }' "$shown")
  check "$what: prints the lines shown (from: '$missing')" test -z "$missing"
done

[ $fail -ne 0 ] && exit 1
echo "manpage_check: all passed"
