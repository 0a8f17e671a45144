#!/usr/bin/env bash
# roomkit --diff on the command line (the exit status of diff(1), nothing
# printed for the same records, trouble on standard error), and roomkit as
# git's diff command for world files in a small repository.
set -u
source "$(dirname "$0")/check_lib.sh" "$@"
cd "$work"
printf '%s\n' "#3001" "The Temple~" "A hall.~" "30 8 0" "D0" "~" "~" "0 -1 3005" "S" "\$~" > a.wld
sed 's/0 -1 3005/0 -1 3014/' a.wld > b.wld
printf '%s\n' "#30" "Midgaard~" "3000 3099 15 2" "S" "\$" > a.zon
printf '%s\n' "#30" "Midgaard~" "3000 3099 15 2" "M 0 3062 2 3014" "S" "\$" > b.zon

run() {  # run <expected status> <args...>: stdout to out.txt, stderr to err.txt
  local want=$1; shift
  timeout 10 "$bin" --diff "$@" </dev/null >out.txt 2>err.txt
  local got=$?
  check "--diff $* exits with $want (got $got; $(head -c 200 err.txt))" test "$got" -eq "$want"
}
run 0 a.wld a.wld
check "the same records print nothing" test ! -s out.txt
run 1 a.wld b.wld
check "the exit that changed" test "$(cat out.txt)" = "3001 north exit: to 3014 (was 3005)"
run 1 a.zon b.zon
check "the command added" test "$(cat out.txt)" = "zone 30 command 1: M 0 3062 2 3014 added"
run 2 a.wld b.zon
check "a kind mismatch is said" grep -q "a zone file" err.txt
run 2 a.wld missing.wld
check "a missing file is said" grep -q "missing.wld" err.txt
check "trouble prints no difference" test ! -s out.txt

# git, with roomkit as the diff command of world files.
if ! command -v git >/dev/null; then echo "SKIP: git is not installed"; exit $fail; fi
mkdir repo && cd repo
export GIT_CONFIG_NOSYSTEM=1 HOME=$work
git init -q . && git config user.email b@example.org && git config user.name builder
git config diff.roomkit.command "$bin --git-diff"
printf '*.wld diff=roomkit\n*.mob diff=roomkit\n*.obj diff=roomkit\n*.zon diff=roomkit\n' > .gitattributes
mkdir zon && cp ../a.wld 30.wld && cp ../a.zon zon/30.zon
git add . && git commit -qm start
cp ../b.wld 30.wld && cp ../b.zon zon/30.zon
git diff > diff.txt 2> err.txt
check "git diff runs the driver (status $?; $(head -c 200 err.txt))" test ! -s err.txt
check "git diff: the head line of the location file" has "roomkit --diff a/30.wld b/30.wld" diff.txt
check "git diff: the exit" has "3001 north exit: to 3014 (was 3005)" diff.txt
check "git diff: the zone command" has "zone 30 command 1: M 0 3062 2 3014 added" diff.txt
git add . && git commit -qm change
git log -p --ext-diff -1 > log.txt 2>&1
check "git log -p --ext-diff shows records too" has "3001 north exit: to 3014 (was 3005)" log.txt
printf '%s\n' "#3002" "The Square~" "Busy.~" "30 0 1" "S" "\$~" > 31.wld
git add 31.wld
git diff --cached > new.txt 2> err.txt
check "a new file: every record added" has "3002 added: The Square" new.txt
check "nothing on standard error" test ! -s err.txt
sed -i 's/$/\r/' 30.wld
git diff -- 30.wld > same.txt
check "bytes that no reader sees: no record line" test -z "$(grep -v '^roomkit --diff' same.txt)"
[ "$fail" = 0 ] && echo "diff_check: all passed"
exit $fail
