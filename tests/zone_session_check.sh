#!/usr/bin/env bash
# Building with the zone's resets in transcript mode, on a copy of the stock
# CircleMUD world: one session DIGs two locations, LOADs an object into the
# first and a mobile into the second, equips the mobile in EDIT RESETS, locks
# the door between them with an existing key and saves the zone; a second
# session shows through LOOK and STAT ZONE that they are there. The zone
# file's diff is the new commands and nothing else.
# Set ZONE_SESSION_OUT to a folder to keep both transcripts and the diff there.
set -u
source "$(dirname "$0")/check_lib.sh" "$@"
stock=$src/../shared/worlds/circlemud-3.0
if [ ! -d "$stock" ]; then
  echo "SKIP: $stock is absent"
  exit 0
fi
cp -r "$stock" "$work/world"
chmod -R u+w "$work/world"
cp "$src"/examples/HELP.MUD "$work"/
cd "$work"

# The lines right after the first line that is exactly $1, up to the next prompt.
after() { awk -v l="$1" 'found && /^> / { exit } found { print } $0 == l { found = 1 }' "$2"; }

esc=$'\x1b'
first=(
  3001
  "dig up" "dig north"
  "load mobile 3060 2"
  # The cityguard wields a long sword: E on the bar's mobile, the object,
  # the position by name, a max above the copies the zone loads before it.
  "edit resets" "e3022" "wield" "100" "$esc"
  south "load object 3011 5"
  "door north gate 3005 locked"
  "save zone" y
  quit y
)
second=(3034 look "goto 3035" look "stat zone" "where 3060" quit y)
printf '%s\n' "${first[@]}" | timeout 30 "$bin" world >first.txt 2>&1
check "the first session ends with status 0 (got $?)" test $? -eq 0
printf '%s\n' "${second[@]}" | timeout 30 "$bin" world >second.txt 2>&1
check "the second session ends with status 0 (got $?)" test $? -eq 0
diff "$stock/zon/30.zon" world/zon/30.zon >zone.diff

for line in \
  "Ok. New location 3034 lies up, the way back leads down." \
  "Ok. New location 3035 lies north, the way back leads south." \
  "Ok, zone 30 loads mobile the cityguard (3060) here: 1 of max 2 at boot." \
  "Ok, zone 30 loads object a danish pastry (3011) here: 2 of max 5 at boot." \
  "Ok, the door north starts locked on both sides." \
  "Saving Zone 30 to disk."; do
  check "first session: '$line'" has "$line" first.txt
done
check "second session: LOOK shows the pastry in 3034 behind the locked door" \
  test "$(after "> look" second.txt)" = " [3034]
This room is not yet described.

Exits: (north) and down.
A nice looking delicious danish pastry has been placed here."
check "second session: the cityguard stands in 3035" \
  test "$(after "> goto 3035" second.txt | tail -2)" = "A cityguard stands here."
check "second session: STAT ZONE's tree holds the new commands, the sword worn" \
  test "$(sed -n '/^In  (3034):$/,/^   55: /p' second.txt)" = "In  (3034):
   51: load a danish pastry (3011), 2 of max 5
   52: set the door north closed and locked
In  (3035):
   53: load the cityguard (3060), 1 of max 2
   54:   then equip it with a long sword (3022) wielded, at most 100
   55: set the door south closed and locked"
check "second session: WHERE finds the new cityguard" \
  has "  zone 30 line 53 (M): in  (3035), max 2: loaded one" second.txt
check "the zone file's diff is only the new commands" test "$(cat zone.diff)" = "50a51,55
> O 0 3011 5 3034
> D 0 3034 0 2
> M 0 3060 2 3035
> E 1 3022 100 16
> D 0 3035 2 2"
if [ -n "${ZONE_SESSION_OUT:-}" ]; then cp first.txt second.txt zone.diff "$ZONE_SESSION_OUT"/; fi
exit $fail
