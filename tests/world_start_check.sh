#!/usr/bin/env bash
# The ways to start on a world in transcript mode: roomkit DIR, roomkit
# started inside a world directory, the settings remembering a directory,
# and roomkit WORLD.WLD [MOBILES.MOB] without the file questions.
set -u
source "$(dirname "$0")/check_lib.sh" "$@"
cd "$work" || exit 1
cp -r "$src"/tests/data/zones world
cp "$src"/examples/WORK.WLD "$src"/examples/WORK.MOB "$src"/examples/HELP.MUD .

printf '\nquit\ny\n' | timeout 10 "$bin" world >out1.txt 2>err1.txt
check "roomkit DIR: status 0" test $? -eq 0
check "roomkit DIR: no world question" test "$(grep -c 'Enter worldfile' out1.txt)" -eq 0
check "roomkit DIR: the missing file named" has "wld/32.wld is listed in wld/index but not found." out1.txt
check "roomkit DIR: the first location offered" grep -qF "At what location do you wish to start? [3000]" out1.txt
check "settings remember the directory" grep -q "^DefWorld: world.$" MUDDEFS.MUD

# The directory remembered is offered, and taken without the mobile question.
printf '\n\nquit\ny\n' | timeout 10 "$bin" >out2.txt 2>&1
check "the remembered directory offered" grep -qF "Enter worldfile to simulate [world]" out2.txt
check "no mobile question for a directory" test "$(grep -c 'Enter mobfile' out2.txt)" -eq 0
check "it opens" grep -qF "The North Gate [3000]" out2.txt

# Inside a world directory, the directory itself is offered.
cp HELP.MUD world/
(cd world && printf '\n\nquit\ny\n' | timeout 10 "$bin" >../out3.txt 2>&1)
check "inside a world directory: . offered" grep -qF "Enter worldfile to simulate [.]" out3.txt
check "inside a world directory: it opens" grep -qF "The North Gate [3000]" out3.txt

# Single files without questions; the mobile file beside it when left out.
for args in "WORK.WLD WORK.MOB" "WORK.WLD"; do
  # shellcheck disable=SC2086  # the arguments are split on purpose
  printf '\nquit\ny\n' | timeout 10 "$bin" $args >out4.txt 2>&1
  check "roomkit $args: status 0" test $? -eq 0
  check "roomkit $args: no file question" test "$(grep -c 'Enter worldfile\|Enter mobfile' out4.txt)" -eq 0
  check "roomkit $args: started" grep -qF "At what location do you wish to start? [0]" out4.txt
done
check "settings name the world file" grep -q "^DefWorld: WORK.WLD.$" MUDDEFS.MUD

mkdir plain
for args in "plain" "NOSUCH.WLD" "WORK.WLD NOSUCH.MOB" "WORK.WLD WORK.WLD"; do
  # shellcheck disable=SC2086
  timeout 10 "$bin" $args </dev/null >out5.txt 2>err5.txt
  check "roomkit $args: status 2" test $? -eq 2
  check "roomkit $args: why, on stderr" grep -q "^roomkit: " err5.txt
done

if [ $fail -ne 0 ]; then
  cat out1.txt
  exit 1
fi
echo "world_start_check: all passed"
