#!/usr/bin/env bash
# Objects and zone resets through the program, in transcript mode: a world
# with its object and zone files beside it (found by its base name in any
# case) in each of the three layouts, walked with LOOK, STAT, SHOW and the
# doors, and checked with CHECK and --check; a world without them as
# before; and, when ../shared/worlds is there, the stock DikuMUD world.
set -u
source "$(dirname "$0")/check_lib.sh" "$@"

# The lines right after the first line that is exactly $1, up to the next prompt.
after() { awk -v l="$1" 'found && /^> / { exit } found { print } $0 == l { found = 1 }' "$2"; }
# CHECK's report with the lines it broke to fit the screen joined again: a
# piece goes two blanks deeper than its line (a finding's, at four blanks,
# or an opening line's, at none).
unbroken() {
  awk '{ n = match($0, /[^ ]/) - 1 }
       NR > 1 && ((n == 6 && p == 4) || (n == 2 && p == 0 && last !~ /:$/)) { last = last " " substr($0, n + 1); next }
       NR > 1 { print last } { last = $0; p = n } END { if (NR) print last }'
}

session=(
  harbour harbour 101
  look "look barrel" "look gull" "look net" stat west "open gate" "unlock gate" "open gate" west
  "goto 101" stat "stat zone" "stat zone 7" "goto 100" look "look master" stat
  "stat object 152" "stat object 151" "stat object 999" "show objects" "show objects herring"
  "switch 11" "stat mobile" "switch 12" "stat mobile" "where 152" "where mobile 12" "check all"
  q y
)
run() {  # run <layout>: the harbour world with the layout's files, in $work/<layout>
  mkdir "$work/$1"
  cp "$src"/tests/data/world/harbour.wld "$src"/tests/data/world/harbour.mob "$src"/examples/HELP.MUD \
     "$src"/tests/data/resets/"$1"/* "$work/$1"/
  (cd "$work/$1" && printf '%s\n' "${session[@]}" | timeout 20 "$bin" >out.txt 2>err.txt; echo $? >status)
  (cd "$work/$1" && timeout 20 "$bin" --check --all harbour harbour >check.txt 2>&1; echo $? >check.status)
}

for layout in diku circle tba; do
  run $layout
  out=$work/$layout/out.txt
  check "$layout: ends with status 0 (got $(cat "$work/$layout/status"))" test "$(cat "$work/$layout/status")" -eq 0
  check "$layout: the object file's row" grep -qE '^HARBOUR.OBJ +[36] +15[35] ' "$out"
  check "$layout: the zone file's row" grep -qE '^HARBOUR.ZON +1 +1 +0 ' "$out"
  # What the resets place on the quay, below the exits, objects first.
  check "$layout: LOOK lists the barrel and the gull below the exits" \
    test "$(after "> look" "$out" | sed -n '6,8p')" = "Exits: east, south and (west).
A tar barrel stands by the bollards.
A grey gull screams at you from a mooring post."
  check "$layout: arriving on the quay shows them as LOOK does" \
    test "$(after "> goto 101" "$out")" = "$(after "> look" "$out")"
  for line in \
    "It reeks of tar and old fish." \
    "It has a mean look in its beady eye." \
    "Door [150], Type [2] Door is closed and locked." \
    "Placed here by the resets:" \
    "Object [152] a tar barrel" \
    "  holds [153] a herring" \
    "Mobile [10] a harbour gull" \
    "Sorry, it's locked." \
    "Ok, you unlock it!" \
    "Ok, you open it!" \
    "The Customs Shed [103]" \
    "Door [150], Type [2] Door is open." \
    "Zone [1] The Harbour" \
    "File [HARBOUR.ZON], Line [1]" \
    "Unknown zone." \
    "The harbour master is here, counting coins." \
    "A weathered man with a pipe and a ledger." \
    "Door [-1], Type [1] Door is open." \
    "Mobile [11] the harbour master" \
    "  wears [151] a leather coat, on its body" \
    "Short Name: a tar barrel" \
    "Type [CONTAINER], Weight [50], Cost [5], Rent [0]." \
    "Values [100 0 -1 0]." \
    "Capacity [100], Locks [NONE], Key [-1], Corpse [no]." \
    "Affect [ARMOR] by [-1]." \
    "Worn on its body by the harbour master (11) in The Harbour Master's Office" \
    "Unknown object." \
    "152: BARREL TAR (CONTAINER)" \
    "153: FISH HERRING (FOOD)" \
    "1 object found." \
    "Loaded by the resets:" \
    "No reset loads this mobile." \
    "    HARBOUR.MOB:23: mobile 12: no reset loads it ($([ $layout = diku ] && echo "zone 1" || echo "no zone"))."; do
    check "$layout: shows '$line'" has "$line" "$out"
  done
  check "$layout: the player sees the door as they left it" \
    test "$(grep -c 'Door \[150\], Type \[2\] Door is closed and locked.' "$out")" -eq 1
done

# Only DikuMUD's layout numbers a zone's commands from line 5 (a comment
# line before them), gives the key, names missing records and D resets on
# exits without a door, and removes the net again.
d=$work/diku/out.txt
for line in \
  "Key [150] an iron key" \
  "In The Quay (101), zone 1 line 9" \
  "Rooms [0] to [199], Lifespan [20], Reset mode [2]." \
  "  carries [150] an iron key" \
  "Look at WHAT???" \
  "  Reset commands DikuMUD stops on (1):" \
  "    HARBOUR.ZON:18: zone 1: M names mobile 13, which does not exist." \
  "    HARBOUR.ZON:19: zone 1: O names object 199, which does not exist." \
  "    HARBOUR.ZON:20: zone 1: O names location 170, which does not exist." \
  "    HARBOUR.ZON:17: zone 1: D location 104 has no exit south." \
  "  D resets of exits without a door (1):" \
  "    HARBOUR.ZON:21: zone 1: D state 7 is not 0, 1 or 2; it sets nothing." \
  "    HARBOUR.OBJ:47: object 155: no reset loads it (zone 1)." \
  "Found: 5 will not boot, 0 disabled at boot, 3 wrong in play; 2 information."; do
  check "diku: shows '$line'" has "$line" "$d"
done
check "diku: WHERE lists both loads of the barrel, and what the boot made of each" \
  test "$(after "> where 152" "$d")" = "Object [152] a tar barrel: 2 commands, 1 copy in the world after a boot.
  zone 1 line 9 (O): in The Quay (101), max 1: loaded one
  zone 1 line 20 (O): in (no such location) (170), max 1: none: it fails"
check "diku: WHERE of a mobile no reset loads" \
  test "$(after "> where mobile 12" "$d")" = "Mobile [12] a wharf rat: no reset loads it."
check "diku: every key names an object" test "$(grep -c 'Door keys that name no object' "$d")" -eq 0
check "diku: the net is not on the quay" test "$(grep -c 'A fishing net is spread out to dry.' "$d")" -eq 0
# CircleMUD's files here lack the key object.
c=$work/circle/out.txt
for line in \
  "Key [150] (no such object)" \
  "In The Quay (101), zone 1 line 7" \
  "Rooms [100] to [199], Lifespan [20], Reset mode [2]." \
  "  Doors the resets lock that no key opens (1):" \
  "    HARBOUR.WLD:65: location 103: east: key 150 names no object." \
  "Found: 1 will not boot, 2 disabled at boot, 1 wrong in play; 2 information."; do
  check "circle: shows '$line'" has "$line" "$c"
done
# tbaMUD's builders line, triggers and variables.
t=$work/tba/out.txt
for line in \
  "Builders: Harbour Builder" \
  "In The Quay (101), zone 1 line 10" \
  "Level [0], Timer [0]." \
  "Wear [TAKE BODY]." \
  "Perm Affects [NONE]." \
  "Found: 1 will not boot, 2 disabled at boot, 1 wrong in play; 2 information."; do
  check "tba: shows '$line'" has "$line" "$t"
done

# STAT ZONE's tree: each M with the G and E behind it, the barrel with the
# herring put into it, under the room each run of commands acts in, with the
# "if" flags as read ("then") and the copies a boot leaves beside each max.
tree() { after "> stat zone" "$1" | sed -n '/^In /,$p' | sed '/^$/d'; }
check "diku: STAT ZONE's tree" test "$(tree "$d")" = "In The Harbour Master's Office (100):
    5: load the harbour master (11), 1 of max 1
    6:   then give it an iron key (150), at most 2
    7:   then equip it with a leather coat (151) on its body, at most 5
In The Quay (101):
    8: load a harbour gull (10), 1 of max 3
    9: load a tar barrel (152), 1 of max 1
   10:   then put a herring (153) in a tar barrel (152), at most 5
   11: load a fishing net (154), 1 of max 1
   12: remove a fishing net (154)
   13: set the door west closed and locked
In The Customs Shed (103):
   14: set the door east closed and locked
In The Harbour Master's Office (100):
   15: set the door east open
In The Quay (101):
   16: set the door east closed
In The End of the Pier (104):
   17: set the door south closed
In The Store Room (102):
   18: load (no such mobile) (13), 0 of max 1 (fails)
   19: load (no such object) (199), 0 of max 1 (fails)
In (no such location) (170):
   20: load a tar barrel (152), 1 of max 1 (fails)
In The Store Room (102):
   21: set the door west to state 7"
check "circle: STAT ZONE's tree" test "$(tree "$c")" = "In The Harbour Master's Office (100):
    4: load the harbour master (11), 1 of max 1
    5:   then equip it with a leather coat (151) on its body, at most 5
In The Quay (101):
    6: load a harbour gull (10), 1 of max 3
    7: load a tar barrel (152), 1 of max 1
    8:   then put a herring (153) in a tar barrel (152), at most 5
    9: set the door west closed and locked
In The Harbour Master's Office (100):
   10: set the door east open"
check "tba: STAT ZONE's tree" test "$(tree "$t")" = "In The Harbour Master's Office (100):
    5: load the harbour master (11), 1 of max 1
    6:   then attach trigger 9000 to the mobile before
    7:   then set variable mood to \"grumpy\"
    8:   then equip it with a leather coat (151) on its body, at most 5
In The Quay (101):
    9: load a harbour gull (10), 1 of max 3
   10: load a tar barrel (152), 1 of max 1
   11:   then put a herring (153) in a tar barrel (152), at most 5
   12: set the door west closed and locked
In The Harbour Master's Office (100):
   13: set the door east open"

# --check finds the same files as start-up and tells what CHECK tells.
check "--check: the game does not boot it, status 4 (got $(cat "$work/diku/check.status"))" \
  test "$(cat "$work/diku/check.status")" -eq 4
check "--check: the report is CHECK's" \
  diff <(after "> check all" "$d" | unbroken) <(cat "$work/diku/check.txt"; echo)

# A world without the files: the table says so, and the reports are as before.
mkdir "$work/none"
cp "$src"/tests/data/world/harbour.wld "$src"/tests/data/world/harbour.mob "$src"/examples/HELP.MUD "$work/none"/
(cd "$work/none" && printf '%s\n' harbour harbour 101 look stat check q y | timeout 20 "$bin" >out.txt 2>&1;
 timeout 20 "$bin" --check harbour harbour >check.txt 2>&1)
n=$work/none/out.txt
check "none: no object file" has "No object file found." "$n"
check "none: no zone file" has "No zone file found." "$n"
check "none: the key stays a number" test "$(grep -c '^Key \[' "$n")" -eq 0
check "none: nothing placed" test "$(grep -c 'Placed here by the resets:' "$n")" -eq 0
check "none: the door starts closed" has "Door [150], Type [2] Door is closed and unlocked." "$n"
check "none: --check says so" \
  has "No zone file: the resets and the zones' order are not checked." "$work/none/check.txt"
check "none: no zone findings in --check" \
  test "$(grep -c '^  .*\(esets\|Door keys\|no reset loads\)' "$work/none/check.txt")" -eq 0

# ---------------------------------------------------------------- the stock DikuMUD world
gamma=$src/../shared/worlds/dikumud-gamma
if [ ! -d "$gamma" ]; then
  echo "SKIP: $gamma is absent"
  exit $fail
fi
mkdir "$work/gamma"
cp "$gamma"/* "$src"/examples/HELP.MUD "$work/gamma"/
chmod u+w "$work/gamma"/*
(cd "$work/gamma" && printf '%s\n' tinyworld tinyworld 3001 look "goto 3005" look "goto 3014" look "goto 3009" look \
   "look baker" "goto 3110" stat q y | timeout 20 "$bin" >out.txt 2>&1)
g=$work/gamma/out.txt
for line in \
  "TINYWORLD.OBJ  253        8901      57374       58510" \
  "TINYWORLD.ZON   23          89      25597       26150" \
  "A large bulletin board is mounted on a wall here." \
  "A cityguard stands here." \
  "The Baker looks at you calmly, wiping flour from his face with one hand." \
  "A fat, nice looking baker. But you can see that he has many scars on his" \
  "Door [3120], Type [1] Door is closed and locked." \
  "Key [3120] a key"; do
  check "gamma: shows '$line'" has "$line" "$g"
done
# The stock zones load nothing on the Temple Square itself: LOOK ends at its exits.
check "gamma: the Temple Square as its zone leaves it" \
  test "$(after "> look" <(sed -n '/^> goto 3005/,$p' "$g") | tail -2 | head -1)" = "Exits: north, east, south and west."
exit $fail
