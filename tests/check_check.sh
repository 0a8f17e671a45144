#!/usr/bin/env bash
# roomkit --check on the command line: the exit status for a world the
# game does not boot, with information alone, without problems and for bad
# arguments;
# names found as at the file questions; plain text on standard output and
# nothing written, beside the world or anywhere else.
set -u
source "$(dirname "$0")/check_lib.sh" "$@"
mkdir "$work/world" "$work/elsewhere"
cp "$src"/tests/data/check/* "$work/world/"
chmod -R a-w "$work/world"  # a write attempt fails loudly too
listing() { ls -lA --time-style=full-iso "$1"; stat -c %y "$1"; }
before=$(listing "$work/world")
cd "$work/elsewhere"

run() {  # run <expected status> <args...>: stdout to out.txt, stderr to err.txt
  local want=$1; shift
  timeout 10 "$bin" --check "$@" </dev/null >out.txt 2>err.txt
  local got=$?
  check "--check $* exits with $want (got $got; $(head -c 200 err.txt))" test "$got" -eq "$want"
}

run 4 ../world/flawed ../world/flawed
check "the report ends with the counts" \
  test "$(tail -n 1 out.txt)" = "Found: 2 will not boot, 1 disabled at boot, 14 wrong in play; 4 information."
check "nothing on standard error" test ! -s err.txt
check "no escape codes in the report" test -z "$(grep -l $'\e' out.txt)"
run 4 ../world/FLAWED.WLD
check "without a mobile file named, the one beside the world is checked" \
  has "Checked ../world/FLAWED.WLD and ../world/FLAWED.MOB as DikuMUD's world: 10 locations, 4 mobiles." out.txt
run 0 --start 1 ../world/clean ../world/CLEAN
check "a clean world has no findings" test "$(grep -c '^  ' out.txt)" -eq 0
check "and boots" has "DikuMUD will boot this world." out.txt

# One-way exits and levels are information only: counted, and listed with
# --all.
mkdir "$work/info"
printf '%s\n' "#1" "Here~" "A room.~" "0 0 0" "D0" "~" "~" "0 -1 2" "D4" "~" "~" "0 -1 2" "S" \
  "#2" "There~" "Another.~" "0 0 0" "D2" "~" "~" "0 -1 1" "S" "#99999" "$~" > "$work/info/oneway.wld"
printf '%s\n' "#1" "sage~" "the sage~" "~" "~" "0 0 0 S" "40 20 0 1d8+0 1d4+0" "0 0" "8 8 0" "#99999" "$~" \
  > "$work/info/old.mob"
run 0 --start 1 ../info/oneway ../info/old
check "the information is counted" has "Information (2; --all lists it):" out.txt
run 0 --all --start=1 ../info/oneway ../info/old
check "the one-way exit is listed" has "    ../info/ONEWAY.WLD:1: location 1: up leads to 2, which has no exit down back." out.txt

# Bad arguments and files that cannot be read.
run 2
run 2 ../world/flawed ../world/flawed extra
run 2 --start 30x1 ../world/flawed
run 2 ""
run 2 ../world/nosuchworld
check "the missing file is named" grep -q "NOSUCHWORLD.WLD" err.txt
check "nothing on standard output then" test ! -s out.txt
run 2 ../world/flawed ../world/nosuchmobs
mkdir "$work/info/box.wld"
run 2 ../info/box.wld  # a directory

# Nothing written: not beside the world, not in the current directory.
check "the world's directory is unchanged" test "$(listing "$work/world")" = "$before"
check "no MUDDEFS.MUD or BUGS.MUD here" test -z "$(ls | grep -v -e '^out.txt$' -e '^err.txt$')"
chmod -R u+w "$work/world"
exit $fail
