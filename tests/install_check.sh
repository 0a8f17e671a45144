#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program
# from a directory without HELP.MUD: it takes the help file installed beside
# it, prefers one in the current directory, and without either names the
# places it looked in.
set -u
source "$(dirname "$0")/check_lib.sh" "$@"
build=$(dirname "$bin")
prefix=$(readlink -f "$work")/prefix
world=$work/world
mkdir -p "$world"
cp "$src"/examples/WORK.WLD "$src"/examples/WORK.MOB "$world"/

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { echo "FAIL: cmake --install"; cat "$work/install.log"; exit 1; }
installed=$prefix/bin/roomkit
data=$prefix/share/roomkit
check "the program is installed" test -x "$installed"
check "the help file is installed" test -f "$data/HELP.MUD"
check "the manual page is installed" test -f "$prefix/share/man/man1/roomkit.1.gz" -o -f "$prefix/share/man/man1/roomkit.1"

# help ? lists the topics of the help file in use; a topic of its own tells
# the copies apart.
mark() { printf '#%s\r\nWhere this help comes from.\r\n#\r\n' "$1" >>"$2"; }
run() { (cd "$world" && printf '\n\n\nhelp ?\nquit\ny\n' | timeout 10 "$installed" >out.txt 2>err.txt; echo $? >status); }

mark FROMPREFIX "$data/HELP.MUD"
run
check "beside the program: status 0 (got $(cat "$world/status"); $(cat "$world/err.txt"))" \
  test "$(cat "$world/status")" -eq 0
check "beside the program: its help file is used" grep -q "^  FROMPREFIX$" "$world/out.txt"

cp "$src/examples/HELP.MUD" "$world/help.mud"
mark FROMHERE "$world/help.mud"
run
check "the current directory's help file comes first" grep -q "^  FROMHERE$" "$world/out.txt"
check "... and the installed one is not read" test "$(grep -c FROMPREFIX "$world/out.txt")" -eq 0
rm "$world/help.mud" "$world/MUDDEFS.MUD"

rm "$data/HELP.MUD"
run
configured=$(grep -a -o 'Looked in: the current directory, .*' "$world/err.txt" | sed 's/.*, //; s/\.$//')
if [ "$(cat "$world/status")" -eq 0 ]; then
  echo "note: a help file in the configured data directory was found; skipping the not-found check"
else
  check "no help file: status 1" test "$(cat "$world/status")" -eq 1
  check "no help file: the message" has "roomkit: HelpFile: HELP.MUD not found." "$world/err.txt"
  check "no help file: the places, in order (got: $(tail -n1 "$world/err.txt"))" \
    grep -qxF "roomkit: Looked in: the current directory, $data, $configured." "$world/err.txt"
  check "no help file: the configured place is not the prefix" test "$configured" != "$data"
  check "no help file: no settings" test ! -e "$world/MUDDEFS.MUD"
fi

[ $fail -ne 0 ] && exit 1
echo "install_check: all passed"
