#!/usr/bin/env bash
# Walking the sample world in transcript mode: every exit, doors from both
# sides, track mode laying out new locations, GOTO with an offset, the mobile
# commands, HELP and BUG.
set -u
source "$(dirname "$0")/check_lib.sh" "$@"
cp "$src"/examples/WORK.WLD "$src"/examples/WORK.MOB "$src"/examples/HELP.MUD "$work"/
cd "$work"

# Start with the defaults at location 0. Answers to the save questions are
# "y": the new locations are written to the (temporary) world file.
input=(
  "" "" ""
  # Every exit of the sample world, doors included.
  u n e "open gate" e "open gate" "close gate" w "open gate" w
  n e w n e d "open grate" d "open grate" u s s w u n "open door" n "open door"
  s d e e n e e w s w s
  # Track mode: east to a new blank 20, north to 21 cloned from 3, up to a
  # new blank 22; then back down the way they were linked.
  track
  e 20 y "" y
  n 21 y 3 y
  u 22 y "" y
  d y s w
  track
  # GOTO without and with an offset, and a bug report on the way.
  "goto 5" "offset 1" "goto 9" "bug Gate in the chapel sticks" "goto 0" "offset 0"
  # The mobiles.
  show "show guard" "show gua" "switch 3" "switch cat" "switch nobody"
  "help open" "bug"
  q y
)
printf '%s\n' "${input[@]}" | timeout 20 "$bin" >out.txt 2>err.txt
status=$?
check "session ends with status 0 (got $status; $(cat err.txt))" test "$status" -eq 0

# The name lines, in the order the locations were shown.
visited=$(grep -v '^At what location' out.txt | grep -oE '\[[0-9]+\]$' | tr -d '[]' | tr '\n' ' ')
expected="0 1 3 1 2 9 2 4 6 4 2 1 5 7 8 7 5 1 3 10 11 10 3 1 0 20 21 22 21 20 0 5 10 0 "
check "locations visited in order (got: $visited)" test "$visited" = "$expected"

check "undefined exits, up from 0 and east from 11" \
  test "$(count "Sorry, that is an undifined exit." out.txt)" -eq 2
check "closed gate, grate and door each block once, the gate from both sides" \
  test "$(count "Something seems to block your way." out.txt)" -eq 4
check "doors opened from one side are open on the other" \
  test "$(count "It's already open!" out.txt)" -eq 3
check "no exit east of 4 in the walk" has "You can't go that way." out.txt

# Track mode: each new location is linked back to the one it was made from.
check "track on" has "Track on." out.txt
check "exit question" has "Exit EAST from 0 to what location? [none] 20" out.txt
check "new location question" has "Location: 20 does not exist. Want to make a new location? [Y/n] y" out.txt
check "clone question" has "Clone what room? [none] 3" out.txt
check "blank 20 leads back west" has "Exits: west." out.txt
check "21, a copy of 3, leads back south" has "The Walled Garden [21]" out.txt
check "21 first shows only the way back" has "Exits: south." out.txt
check "blank 22 leads back down" has "Exits: down." out.txt
check "21 again, with the exit up" has "Exits: south and up." out.txt
check "20 again, with the exit north" has "Exits: north and west." out.txt
check "0 with its new exit east" has "Exits: north, east and [up]." out.txt
record() { tr -d '\r' <WORK.WLD | awk -v h="#$1" '$0==h{on=1} on{print} on&&$0=="S"{exit}'; }
check "20 saved with its exits west and north" \
  test "$(record 20 | grep -cE '^D[03]$')" -eq 2
check "21 saved as a copy of the garden" test "$(record 21 | sed -n 2p)" = "The Walled Garden~"
check "22 saved with its exit down" test "$(record 22 | grep -c '^D5$')" -eq 1

check "offset set" has "OffSet is now 1." out.txt
check "offset back to 0" has "OffSet is now 0." out.txt

for row in "1: APPRENTICE BUILDER" "2: CITYGUARD GUARD" "3: INNKEEPER KEEPER" "4: CAT BLACK" \
           "5: PRIEST OLD"; do
  check "SHOW lists '$row'" test "$(count "$row" out.txt)" -ge 1
done
check "SHOW GUARD finds one" has "1 mobile found." out.txt
check "SHOW GUA finds none" has "No matching mobiles." out.txt
check "SWITCH by number" has "Ok, you are now the innkeeper." out.txt
check "SWITCH by name" has "Ok, you are now a black cat." out.txt
check "SWITCH to a missing mobile" has "Unknown mobile." out.txt

check "HELP topic line" has "OPEN CLOSE LOCK UNLOCK PICK" out.txt
check "HELP topic text" has "OPEN <keyword> [direction], CLOSE, LOCK, UNLOCK and PICK work on the" out.txt
check "bugs reported" test "$(count "Bug reported." out.txt)" -eq 2
check "BUGS.MUD holds both reports, CR LF" \
  test "$(cat -v BUGS.MUD)" = "$(printf '10: Gate in the chapel sticks^M\n0^M')"

if [ "$fail" -ne 0 ]; then
  echo "--- transcript"; cat out.txt
fi
exit "$fail"
