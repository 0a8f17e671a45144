#!/usr/bin/env bash
# Start-up, the prompt and QUIT in transcript mode on a copy of the sample world.
set -u
source "$(dirname "$0")/check_lib.sh" "$@"
cp "$src"/examples/WORK.WLD "$src"/examples/WORK.MOB "$src"/examples/HELP.MUD "$work"/
cd "$work"

# A whole session: defaults, an unknown word, a repeat, QUIT refused and confirmed.
printf '\n\n\nxyzzy\n!\nq\n\nq\ny\n' | timeout 10 "$bin" >out.txt 2>err.txt
status=$?
check "session ends with status 0 (got $status)" test "$status" -eq 0
check "world question" has "Enter worldfile to simulate [WORK.WLD]" out.txt
check "mobile question" has "Enter mobfile to use [WORK.MOB]" out.txt
check "Huh? for an unknown word" has "Huh?" out.txt
check "! echoes the repeated line" has "xyzzy" out.txt
check "quit question" has "Do you REALLY want to quit? [y/N]" out.txt
check "two quit questions (the first refused)" test "$(grep -c 'REALLY want to quit' out.txt)" -eq 2
check "settings version line" test "$(head -n1 MUDDEFS.MUD | tr -d '\r')" = "V0.50 Definition file"
check "settings name the world file" grep -q "^DefWorld: WORK.WLD" MUDDEFS.MUD
check "settings name the mobile file" grep -q "^DefMob: WORK.MOB" MUDDEFS.MUD
check "settings use CR LF" grep -q $'\r$' MUDDEFS.MUD

# Bad file names: a directory, a missing file, then a good one (lower case).
mkdir -p adir.wld
printf 'adir.wld\nnothere\nwork\n\n\nq\ny\n' | timeout 10 "$bin" >out2.txt 2>&1
check "File not found twice" test "$(grep -c '^Enter worldfile to simulate \[WORK.WLD\] .*' out2.txt)" -eq 3
check "File not found message" test "$(grep -c 'File not found.' out2.txt)" -eq 2
# A link to nowhere, and (when not root, who reads everything) a file
# without read permission, are not found either.
ln -s nowhere.wld broken.wld
printf 'broken\nwork\n\n\nq\ny\n' | timeout 10 "$bin" >out6.txt 2>&1
check "a broken link is not found" test "$(grep -c 'File not found.' out6.txt)" -eq 1
if [ "$(id -u)" -ne 0 ]; then
  cp WORK.WLD locked.wld && chmod 000 locked.wld
  printf 'locked\nwork\n\n\nq\ny\n' | timeout 10 "$bin" >out7.txt 2>&1
  check "an unreadable file is not found" test "$(grep -c 'File not found.' out7.txt)" -eq 1
fi
printf 'backup\n\n\n\nq\ny\n' | timeout 10 "$bin" >out3.txt 2>&1
check "BACKUP.WLD refused" has "That is NOT a very good idea!!!" out3.txt

# The end of standard input stops at once, with a message and no settings file.
rm -f MUDDEFS.MUD
printf '\n\n\nlook\n' | timeout 10 "$bin" >out4.txt 2>err4.txt
status=$?
check "end of input gives a non-zero status (got $status)" test "$status" -ne 0
check "end of input says so on stderr" test -s err4.txt
check "end of input writes no settings" test ! -e MUDDEFS.MUD

# A missing help file ends start-up before the prompt, writing nothing.
mv HELP.MUD HELP.OLD
printf '\n\n' | HOME="$work" timeout 10 "$bin" >out5.txt 2>err5.txt
status=$?
if [ -e /usr/local/share/roomkit/HELP.MUD ] || [ -e /usr/share/roomkit/HELP.MUD ]; then
  echo "note: an installed HELP.MUD exists; skipping the missing-help check"
else
  check "missing help file is reported" has "HelpFile: HELP.MUD not found." out5.txt
  check "missing help file: on stderr" has "roomkit: HelpFile: HELP.MUD not found." err5.txt
  check "missing help file: the places looked in" \
    grep -q "^roomkit: Looked in: the current directory, .*/share/roomkit\.$" err5.txt
  check "missing help file: status 1 (got $status)" test "$status" -eq 1
  check "missing help file: no prompt" test "$(grep -c '^>' out5.txt)" -eq 0
  check "missing help file: no settings" test ! -e MUDDEFS.MUD
fi
mv HELP.OLD HELP.MUD

# A failed start ends with status 1 and says why on standard error too.
printf 'Notes, but no room.\n$~\n' >NONE.WLD
printf 'none\n\n\n' | timeout 10 "$bin" >out8.txt 2>err8.txt
status=$?
check "too few locations: status 1 (got $status)" test "$status" -eq 1
check "too few locations: on stderr" has "roomkit: Too few locations found." err8.txt
check "too few locations: in the transcript" has "Too few locations found." out8.txt
check "too few locations: how to make a world, on stderr" \
  has "roomkit: A world needs at least one room; roomkit --new makes a starter world." err8.txt
check "too few locations: no settings" test ! -e MUDDEFS.MUD

# Options: --help and --version on standard output with status 0; anything
# else (a world that is not there too) the usage on standard error with status
# 2. None of them starts a run.
for case in "--help|0|Usage: roomkit|out" "--version|0|Roomkit V0.50 Release Version|out" \
            "--bogus|2|Usage: roomkit|err" "-h|2|Usage: roomkit|err" "--help extra|2|Usage: roomkit|err" \
            "NOSUCH.WLD|2|Usage: roomkit|err"; do
  IFS='|' read -r args want text stream <<<"$case"
  # shellcheck disable=SC2086  # the arguments are split on purpose
  timeout 10 "$bin" $args </dev/null >opt.out 2>opt.err
  status=$?
  check "$args: status $want (got $status)" test "$status" -eq "$want"
  check "$args: '$text' on std$stream" grep -qF -- "$text" "opt.$stream"
  other=$([ "$stream" = out ] && echo err || echo out)
  check "$args: nothing on std$other" test ! -s "opt.$other"
done
check "--help lists the exit statuses" grep -q "130 *Ctrl-C" opt.err
check "--help names the transcript mode" grep -q "transcript mode" opt.err
check "options write no settings" test ! -e MUDDEFS.MUD

if [ $fail -ne 0 ]; then
  echo "--- transcript ---"; cat out.txt
  exit 1
fi
echo "shell_check: all passed"
