#!/usr/bin/env bash
# One transcript session over every command of the command table on the
# sample world (tests/data/sessions/every_command.keys), its output and the
# files it leaves compared with the goldens beside it. What depends on the
# clock or the dice (TIME, SECRET, SCORE's hit points) is normalised first.
# Usage: every_command_check.sh ROOMKIT_BINARY SOURCE_DIR [--update]
set -u
source "$(dirname "$0")/check_lib.sh" "$@"
data=$src/tests/data/sessions
cp "$src"/examples/WORK.WLD "$src"/examples/WORK.MOB "$src"/examples/WORK.OBJ "$src"/examples/WORK.ZON \
   "$src"/examples/HELP.MUD "$work"/
cd "$work"

# The keys file made into the bytes the program reads.
sed -e '/^\/\//d' \
    -e 's/<up>/\x1b[A/g' -e 's/<down>/\x1b[B/g' -e 's/<right>/\x1b[C/g' -e 's/<left>/\x1b[D/g' \
    -e 's/<del>/\x1b[3~/g' -e 's/<esc>/\x1b/g' \
    -e 's/<ctrl-c>/\x03/g' -e 's/<ctrl-e>/\x05/g' -e 's/<ctrl-p>/\x10/g' -e 's/<ctrl-x>/\x18/g' \
    -e 's/<ctrl-y>/\x19/g' \
    "$data/every_command.keys" > input.bin
timeout 60 "$bin" < input.bin > raw.txt 2> err.txt
status=$?
check "the session ends with status 0 (got $status; $(cat err.txt))" test "$status" -eq 0

# The clock and the dice.
sed -E -e 's/^(Current time: )[0-9]{2}:[0-9]{2}:[0-9]{2}$/\1HH:MM:SS/' \
       -e 's/^You have -?[0-9]+\(/You have N(/' raw.txt |
  awk 'secret { $0 = "<a secret>"; secret = 0 } /^> secret$/ { secret = 1 } { print }' > out.txt

if [ "${3:-}" = "--update" ]; then
  cp out.txt "$data/every_command.out"
  for f in WORK.WLD WORK.MOB WORK.OBJ MUDDEFS.MUD BUGS.MUD BACKUP.WLD BACKUP.MOB BACKUP.OBJ; do cp "$f" "$data/every_command.$f"; done
  echo "goldens written to $data"
  exit 0
fi

check "the transcript is the golden one" diff -u "$data/every_command.out" out.txt
for f in WORK.WLD WORK.MOB WORK.OBJ MUDDEFS.MUD BUGS.MUD BACKUP.WLD BACKUP.MOB BACKUP.OBJ; do
  check "$f is the golden one" cmp "$data/every_command.$f" "$f"
done
exit $fail
