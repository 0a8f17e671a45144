#!/usr/bin/env bash
# tools/roundtrip.sh: the sample world saves back unchanged through roomkit,
# without an editor and through the editors, and every record is reached by
# its number; a change and a record not reached are found and shown;
# records are picked the way roomkit indexes them; a world without a mobile
# file; --keep keeps the sessions; usage errors give status 2; nothing is
# left in the temporary directory. And tools/roundtrip_zones.py: every
# location through the reset editor and SAVE ZONE leaves the zone files.
set -u
source "$(dirname "$0")/check_lib.sh" "$@"
tool=$src/tools/roundtrip.sh
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
tmp_empty() { [ -z "$(ls -A "$TMPDIR")" ]; }
cd "$work"

# ------------------------------------------------------------ sample world
wld=$src/examples/WORK.WLD mob=$src/examples/WORK.MOB
rooms=$(grep -c '^#' "$wld") mobs=$(grep -c '^#' "$mob") objs=$(grep -c '^#' "$src/examples/WORK.OBJ")
sums=$(md5sum "$wld" "$mob")
ROOMKIT=$bin bash "$tool" "$wld" "$mob" >out.txt 2>&1
status=$?
check "sample: status 0 (got $status)" test "$status" -eq 0
check "sample: records" has "rooms: $rooms, mobiles: $mobs" out.txt
check "sample: the objects beside" has "objects: $objs" out.txt
check "sample: plain saves" has "plain: saves $rooms of $rooms, records changed: 0, lines changed: 0" out.txt
check "sample: saves through the editors" \
  has "editors: saves $((rooms + mobs + objs)) of $((rooms + mobs + objs)), records changed: 0, lines changed: 0" out.txt
check "sample: every record reached" has "not reached by their number: 0" out.txt
check "sample: files identical" has "files identical: plain: yes, editors: yes" out.txt
check "sample: no failed save" test "$(grep -c '"Save failed" lines: 0' out.txt)" -eq 2
check "sample: no reader complaint" test "$(grep -c '"Ged - " lines: 0' out.txt)" -eq 2
check "sample: originals untouched" test "$(md5sum "$wld" "$mob")" = "$sums"
check "sample: scratch directory removed" tmp_empty
if [ $fail -ne 0 ]; then echo "--- report ---"; cat out.txt; fi

ROOMKIT=$bin bash "$tool" "$wld" >out1.txt 2>&1
status=$?
check "no mobile file: status 0 (got $status)" test "$status" -eq 0
check "no mobile file: records" has "rooms: $rooms, mobiles: 0" out1.txt
check "no mobile file: saves" \
  has "editors: saves $((rooms + objs)) of $((rooms + objs)), records changed: 0, lines changed: 0" out1.txt

# A world directory opened whole: every file comes back; the number that
# stands in two files is the one record not reached.
zones=$src/tests/data/zones
zsums=$(find "$zones" -type f | sort | xargs md5sum)
ROOMKIT=$bin bash "$tool" "$zones" >outd.txt 2>&1
status=$?
check "directory: status 1 for the repeat (got $status)" test "$status" -eq 1
check "directory: records" has "rooms: 6, mobiles: 2" outd.txt
check "directory: objects" has "objects: 2" outd.txt
check "directory: saves" has "editors: saves 9 of 9, records changed: 0, lines changed: 0" outd.txt
check "directory: files identical" has "files identical: plain: yes, editors: yes" outd.txt
check "directory: the repeat" has "  room #3101 (line 59): repeats the number of line 39" outd.txt
check "directory: originals untouched" test "$(find "$zones" -type f | sort | xargs md5sum)" = "$zsums"

# ------------------------------------------------ a stand-in for roomkit
# It answers the commands the way roomkit's transcript does (GOTO shows the
# location's number, STAT MOBILE the mobile's, SAVE says so), except for the
# location FAKE_UNKNOWN; when asked to, it changes one line of the saved
# world file (FAKE_EDIT) or object file (FAKE_OBJECT_EDIT), so the
# comparison is tested on its own. It keeps the keys of
# each pass in $work.
cat >fake_roomkit <<FAKE
#!/usr/bin/env bash
cp /dev/stdin keys.txt
cp keys.txt "$work/keys-\$(basename "\$PWD").txt"
awk -v unknown="\${FAKE_UNKNOWN:-}" '
  /^goto / { print "> " \$0; print (\$2 == unknown ? "Unknown Location." : "Room [" \$2 "]"); next }
  /^switch / { print "> " \$0; mobile = \$2; print "Ok, you are now a thing."; next }
  /^stat mobile\$/ { print "> " \$0; print "[" mobile "]"; next }
  /^save room\$/ { print "> " \$0; print "Saving Location 0 to disk."; next }
  /^save mobile\$/ { print "> " \$0; print "Saving Mobile 0 to disk."; next }
  /^edit object / { print "> " \$0; object = \$3; next }
  /^stat object\$/ { print "> " \$0; print "[" object "]"; next }
  /^save object\$/ { print "> " \$0; print "Saving Object 0 to disk."; next }' keys.txt
if [ -n "\${FAKE_EDIT:-}" ]; then sed -i "\$FAKE_EDIT" WORLD.WLD; fi
if [ -n "\${FAKE_OBJECT_EDIT:-}" ]; then sed -i "\$FAKE_OBJECT_EDIT" WORLD.OBJ; fi
FAKE
chmod +x fake_roomkit
export ROOMKIT=$work/fake_roomkit

FAKE_EDIT='s/^The Village Square~/The Village Square~ /' bash "$tool" "$wld" "$mob" >out2.txt 2>&1
status=$?
check "change: status 1 (got $status)" test "$status" -eq 1
check "change: one room changed, plain" has "plain: saves $rooms of $rooms, records changed: 1, lines changed: 1" out2.txt
check "change: one room changed, editors" \
  has "editors: saves $((rooms + mobs + objs)) of $((rooms + mobs + objs)), records changed: 1, lines changed: 1" out2.txt
check "change: files differ" has "files identical: plain: no, editors: no" out2.txt
check "change: the room is named" has "    room #1" out2.txt
check "change: old line in the diff" has '      -The Village Square~\r' out2.txt
check "change: new line shows its blank" has '      +The Village Square~\x20\r' out2.txt
check "change: scratch directory removed" tmp_empty

FAKE_OBJECT_EDIT='s/^10 10 0 0/10 10 1 0/' bash "$tool" "$wld" "$mob" >out5.txt 2>&1
status=$?
check "object change: status 1 (got $status)" test "$status" -eq 1
check "object change: the object is named" has "    object #7012" out5.txt
check "object change: new line in the diff" has '      +10 10 1 0\r' out5.txt

FAKE_UNKNOWN=4 bash "$tool" "$wld" "$mob" >out4.txt 2>&1
status=$?
check "not reached: status 1 (got $status)" test "$status" -eq 1
check "not reached: counted" has "not reached by their number: 1" out4.txt
check "not reached: named" \
  has "  room #4 (line $(grep -nx $'#4\r' "$wld" | cut -d: -f1)): GOTO 4 did not reach it" out4.txt

# ------------------------------------------------ which records are visited
# Lines before the first head; a repeated vnum; a vnum beyond 16 bits; a
# line that begins with "#" and is no head, which belongs to the record in
# front of it; a negative vnum; a head followed by "$~", which ends the
# records, with a head behind it. In the mobile file the line after a head
# is its keywords, even when it is a head's shape; the last line never
# starts a record.
room() { printf '#%s\nRoom %s~\n~\n0 0 0\nS\n' "$1" "$1"; }
{
  echo "A note before the first record."
  room 5; room 5; room 70000; room "7x"; room -7
  printf '#99\n$~\n'
  room 6
} >odd.wld
mobile() { printf '#%s\n%s~\nthing~\n~\n~\n0 0 0 S\n1 20 10 1d1+1 1d1+0\n0 0\n8 8 0\n' "$1" "$2"; }
{ mobile 1 "#2"; mobile 2 thing; echo "#3"; } >odd.mob
bash "$tool" odd.wld odd.mob --keep kept >out3.txt 2>&1
status=$?
check "odd: status 1, a record not reached (got $status)" test "$status" -eq 1
check "odd: records" has "rooms: 4, mobiles: 2" out3.txt
check "odd: the repeat is not reached" has "  room #5 (line 7): repeats the number of line 2" out3.txt
check "odd: nothing else unreached" has "not reached by their number: 1" out3.txt
expected=$(printf '%s\n' WORLD.WLD MOBILE.MOB 5 \
  "goto 5" "rcopy 5" y "save room" y "goto 70000" "rcopy 70000" y "save room" y \
  "goto -7" "rcopy -7" y "save room" y quit y)
check "odd: the keys of the plain pass" test "$(cat keys-plain.txt)" = "$expected"
expected=$(printf '%s\n' WORLD.WLD MOBILE.MOB 5 \
  "goto 5" "edit room" "" "save room" y "goto 70000" "edit room" "" "save room" y \
  "goto -7" "edit room" "" "save room" y \
  "switch 1" "stat mobile" "edit mobile" "" "save mobile" y \
  "switch 2" "stat mobile" "edit mobile" "" "save mobile" y quit y)
check "odd: the keys of the editors pass" test "$(cat keys-editors.txt)" = "$expected"
for f in plain/WORLD.WLD plain/MOBILE.MOB plain/HELP.MUD plain/input.txt plain/transcript.txt \
  editors/WORLD.WLD editors/transcript.txt; do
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
usage "three files" "$wld" "$mob" "$mob"
usage "--keep without a directory" "$wld" "$mob" --keep
usage "an unknown option" "$wld" "$mob" --fast
usage "a missing file" "$wld" nothere.mob
usage "a directory for a file" "$wld" "$work"
usage "--keep into a directory that is not empty" "$wld" "$mob" --keep kept
ROOMKIT=$work/nothere usage "a missing roomkit" "$wld" "$mob"
check "usage: nothing in the temporary directory" tmp_empty

# ------------------------------------------------------------ the zones
# Every location through GOTO, EDIT RESETS, leave, SAVE ZONE: no zone file
# changes, in the sample world, the harbour's three layouts (a comment and
# a command naming a record not built among them) and a world directory.
zones_round() {  # zones_round <what> <world> [<mob>]
  local what=$1; shift
  python3 "$src/tools/roundtrip_zones.py" "$bin" "$@" >zones.txt 2>&1
  local status=$?
  check "zones, $what: status 0 (got $status: $(head -c 300 zones.txt))" test "$status" -eq 0
  check "zones, $what: every location saved its zone, none changed" \
    grep -qE '^locations: ([0-9]+), not reached: 0, zone saves: \1, zone files: [1-9][0-9]*, changed: 0$' zones.txt
}
zones_round sample "$wld" "$mob"
for layout in diku circle tba; do
  mkdir "harbour-$layout"
  cp "$src"/tests/data/world/harbour.wld "$src"/tests/data/world/harbour.mob "$src"/tests/data/resets/$layout/* \
    "harbour-$layout"/
  zones_round "harbour $layout" "harbour-$layout/harbour.wld" "harbour-$layout/harbour.mob"
done
zones_round "a world directory" "$src/tests/data/zones"
check "zones: nothing in the temporary directory" tmp_empty

if [ $fail -ne 0 ]; then
  for f in out1.txt out2.txt out3.txt out4.txt; do echo "--- $f ---"; cat "$f"; done
  exit 1
fi
echo "roundtrip_check: all passed"
