#!/usr/bin/env bash
# tools/roundtrip.sh: the sample world saves back unchanged through roomkit;
# a change is found and shown; records are picked the way roomkit indexes
# them; --keep keeps the session; usage errors give status 2; nothing is left
# in the temporary directory.
set -u
source "$(dirname "$0")/check_lib.sh" "$@"
tool=$src/tools/roundtrip.sh
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
tmp_empty() { [ -z "$(ls -A "$TMPDIR")" ]; }
cd "$work"

# ------------------------------------------------------------ sample world
wld=$src/examples/WORK.WLD mob=$src/examples/WORK.MOB
rooms=$(grep -c '^#' "$wld") mobs=$(grep -c '^#' "$mob")
sums=$(md5sum "$wld" "$mob")
ROOMKIT=$bin bash "$tool" "$wld" "$mob" >out.txt 2>&1
status=$?
check "sample: status 0 (got $status)" test "$status" -eq 0
check "sample: rooms" has "rooms: $rooms, changed: 0" out.txt
check "sample: mobiles" has "mobiles: $mobs, changed: 0" out.txt
check "sample: files identical" has "files identical: yes" out.txt
check "sample: every record saved" has "saves: $((rooms + mobs)) of $((rooms + mobs))" out.txt
check "sample: no failed save" has '"Save failed" lines: 0' out.txt
check "sample: no reader complaint" has '"Ged - " lines: 0' out.txt
check "sample: originals untouched" test "$(md5sum "$wld" "$mob")" = "$sums"
check "sample: scratch directory removed" tmp_empty
if [ $fail -ne 0 ]; then echo "--- report ---"; cat out.txt; fi

# ------------------------------------------------ a stand-in for roomkit
# It answers every SAVE the way roomkit's transcript does and, when asked to,
# changes one line of the saved world file, so the comparison is tested on
# its own.
cat >fake_roomkit <<EOF
#!/usr/bin/env bash
cp /dev/stdin "$work/keys.txt"
awk '/^save room\$/ { print "Saving Location 0 to disk." }
     /^save mobile\$/ { print "Saving Mobile 0 to disk." }' "$work/keys.txt"
if [ -n "\${FAKE_EDIT:-}" ]; then sed -i "\$FAKE_EDIT" WORLD.WLD; fi
EOF
chmod +x fake_roomkit
export ROOMKIT=$work/fake_roomkit

FAKE_EDIT='s/^The Village Square~/The Village Square~ /' bash "$tool" "$wld" "$mob" >out2.txt 2>&1
status=$?
check "change: status 1 (got $status)" test "$status" -eq 1
check "change: one room changed" has "rooms: $rooms, changed: 1" out2.txt
check "change: no mobile changed" has "mobiles: $mobs, changed: 0" out2.txt
check "change: world file differs" has "world file identical: no" out2.txt
check "change: mobile file same" has "mobile file identical: yes" out2.txt
check "change: files differ" has "files identical: no" out2.txt
check "change: the room is named" has "  room #1" out2.txt
check "change: old line in the diff" has '    -The Village Square~\r' out2.txt
check "change: new line shows its blank" has '    +The Village Square~\x20\r' out2.txt
check "change: scratch directory removed" tmp_empty

# ------------------------------------------------ which records are visited
# Lines before the first head; a repeated vnum; vnums that are not 16-bit
# numbers; a negative vnum; a "$" name line that ends the records, with a
# head behind it. In the mobile file the line after a head is its name, even
# when it starts with "#"; the last line never starts a record.
room() { printf '#%s\nRoom %s~\n~\n0 0 0\nS\n' "$1" "$1"; }
{
  echo "A note before the first record."
  room 5; room 5; room 70000; room "7x"; room -7
  printf '#99\n$~\n'
  room 6
} >odd.wld
mobile() { printf '#%s\n%s~\nthing~\n~\n~\n0 0 0 S\n1 20 10 1d1+1 1d1+0\n0 0\n8 8 0\n' "$1" "$2"; }
{ mobile 1 "#hash"; mobile 2 thing; echo "#3"; } >odd.mob
bash "$tool" odd.wld odd.mob --keep kept >out3.txt 2>&1
status=$?
check "odd: status 0 (got $status)" test "$status" -eq 0
check "odd: room records" has "rooms: 5, changed: 0" out3.txt
check "odd: mobile records" has "mobiles: 2, changed: 0" out3.txt
check "odd: rooms not edited" \
  has "rooms not edited: 2 with a vnum that is not a 16-bit number, 1 repeated vnums" out3.txt
expected=$(printf '%s\n' WORLD.WLD MOBILE.MOB 5 \
  "goto 5" "edit room" "" "save room" y "goto -7" "edit room" "" "save room" y \
  "switch 1" "edit mobile" "" "save mobile" y "switch 2" "edit mobile" "" "save mobile" y \
  quit y)
check "odd: the keys sent" test "$(cat keys.txt)" = "$expected"
for f in WORLD.WLD MOBILE.MOB HELP.MUD input.txt transcript.txt; do
  check "keep: $f kept" test -f "kept/$f"
done
check "keep: says where" has "kept: $work/kept" out3.txt
check "keep: nothing in the temporary directory" tmp_empty

# ------------------------------------------------------------ usage errors
usage() {  # usage <description> <arguments...>
  local what=$1; shift
  bash "$tool" "$@" >/dev/null 2>&1
  local status=$?
  check "usage: $what gives status 2 (got $status)" test "$status" -eq 2
}
usage "no arguments"
usage "one file" "$wld"
usage "three files" "$wld" "$mob" "$mob"
usage "--keep without a directory" "$wld" "$mob" --keep
usage "an unknown option" "$wld" "$mob" --fast
usage "a missing file" "$wld" nothere.mob
usage "a directory for a file" "$wld" "$work"
usage "--keep into a directory that is not empty" "$wld" "$mob" --keep kept
ROOMKIT=$work/nothere usage "a missing roomkit" "$wld" "$mob"
check "usage: nothing in the temporary directory" tmp_empty

if [ $fail -ne 0 ]; then
  for f in out2.txt out3.txt; do echo "--- $f ---"; cat "$f"; done
  exit 1
fi
echo "roundtrip_check: all passed"
