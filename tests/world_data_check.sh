#!/usr/bin/env bash
# Start-up and the world data commands in transcript mode: the indexing table,
# the start question and the first location on the sample world; a world in
# the traditional layout (LF line ends, an end-marker record, no mobile 1)
# walked with LOOK and STAT, in both line-end styles; and damaged or odd data
# files, which must never crash or hang start-up.
set -u
source "$(dirname "$0")/check_lib.sh" "$@"

# The byte offset of the first line that is exactly $2 (LF or CR LF) in file $1.
offset_of() { grep -abm1 -E "^$2"$'\r?$' "$1" | cut -d: -f1; }
# A row of the indexing table as start-up writes it.
table_row() { printf '%-13s%5d%12d%11d%12d' "$1" "$2" "$3" "$4" "$5"; }

# ---------------------------------------------------------------- sample world
mkdir "$work/sample"
cp "$src"/examples/WORK.WLD "$src"/examples/WORK.MOB "$src"/examples/HELP.MUD "$work/sample"/
cd "$work/sample"
printf '\n\n\nq\ny\n' | timeout 20 "$bin" >out.txt 2>err.txt
status=$?
check "sample: ends with status 0 (got $status; $(cat err.txt))" test "$status" -eq 0
check "sample: table header" has "File:       Number:   V-Number:   FilePos:   FileSize:" out.txt
check "sample: table rule" has "------------------------------------------------------" out.txt
row=$(table_row WORK.WLD 12 11 "$(offset_of WORK.WLD '#11')" "$(stat -c %s WORK.WLD)")
check "sample: world row '$row'" has "$row" out.txt
row=$(table_row WORK.MOB 5 5 "$(offset_of WORK.MOB '#5')" "$(stat -c %s WORK.MOB)")
check "sample: mobile row '$row'" has "$row" out.txt
# The numbers stand right-aligned under the labels: each ends one column
# before its label's colon.
header=$(grep -m1 '^File:' out.txt)
wrow=$(grep -m1 '^WORK.WLD' out.txt)
for label in "Number:" "V-Number:" "FilePos:" "FileSize:"; do
  prefix=${header%%"$label"*}
  end=$(( ${#prefix} + ${#label} - 1 ))  # column of the colon, 1-based
  digit=${wrow:end-1:1} after=${wrow:end:1}
  check "sample: a number ends under '$label'" \
    test -n "$digit" -a "$digit" != " " -a "${after:- }" = " "
done
check "sample: start question" has "At what location do you wish to start? [0]" out.txt
# The first location right after the question.
expected=$(cat <<'EOF'
The Builder's Workshop [0]
Plans and half-finished maps cover every wall of this cluttered workshop.
A sturdy workbench stands in the middle of the room, and a ladder leans
against a hatch in the ceiling that nobody has built anything above yet.
A door to the north leads out into the village.

Exits: north and [up].
EOF
)
got=$(sed -n '/^At what location/,$p' out.txt | sed -n '3,9p')
check "sample: first location shown (got: $got)" test "$got" = "$expected"

# ---------------------------------------------------------------- traditional layout
session=(
  harbour harbour 100
  look "look desk" "look at the ledger." "look east" "look d" "look u" "look vase"
  stat "stat w" "stat m" "stat 104" "look" "stat 105" "stat 42" "stat quartz" "stat 3"
  q y
)
run_harbour() {  # run_harbour <dir> <crlf: 0|1>
  mkdir "$1"
  if [ "$2" = 1 ]; then
    sed 's/$/\r/' "$src/tests/data/world/harbour.wld" >"$1/harbour.wld"
    sed 's/$/\r/' "$src/tests/data/world/harbour.mob" >"$1/harbour.mob"
  else
    cp "$src"/tests/data/world/harbour.wld "$src"/tests/data/world/harbour.mob "$1"/
  fi
  cp "$src/examples/HELP.MUD" "$1"/
  (cd "$1" && printf '%s\n' "${session[@]}" | timeout 20 "$bin" >out.txt 2>err.txt; echo $? >status)
}
run_harbour "$work/lf" 0
run_harbour "$work/crlf" 1
cd "$work/lf"
check "harbour: ends with status 0 (got $(cat status); $(cat err.txt))" test "$(cat status)" -eq 0
check "harbour: the files are LF only" test "$(grep -c $'\r' harbour.wld)" -eq 0
row=$(table_row HARBOUR.WLD 6 105 "$(offset_of harbour.wld '#105')" "$(stat -c %s harbour.wld)")
check "harbour: world row '$row' (the end-marker record is not indexed)" has "$row" out.txt
row=$(table_row HARBOUR.MOB 3 12 "$(offset_of harbour.mob '#12')" "$(stat -c %s harbour.mob)")
check "harbour: mobile row '$row'" has "$row" out.txt
for line in \
  "The Harbour Master's Office [100]" \
  "Exits: north, (east) and [down]." \
  "The desk is covered in ledgers, tide tables and a half-eaten apple." \
  "Columns of figures: ships in, ships out, and the fees they paid." \
  "You look east but you see nothing interesting" \
  "You look down but you see nothing interesting" \
  "Hey, there's no exit in that direction!" \
  "Look at WHAT???" \
  "Room [100], Zone [1], Flags [8], Type [Inside]." \
  "EAST: 102 DOOR BLUE" \
  "Door [-1], Type [1] Door is closed and unlocked." \
  "DOWN: -1" \
  "WorldFile: HARBOUR.WLD" \
  "MobFile: HARBOUR.MOB" \
  "The world has 6 locations." \
  "The locations range from 100 to 105" \
  "The WorldFile is $(stat -c %s harbour.wld) bytes long." \
  "[10]" \
  "Key Words: GULL HARBOUR" \
  "Pos [Standing], DefPos [Standing], Action [72], Affection [0]." \
  "The End of the Pier [104]" \
  "UP: -1 HATCH" \
  "Exits: north, west and [up]." \
  "Room [105], Zone [1], Flags [8], Type [Inside]." \
  "FEATHER" \
  "Unknown Location." \
  "Stat what???"; do
  check "harbour: shows '$line'" has "$line" out.txt
done
check "harbour: no record lost its end line" test "$(grep -c 'not found' out.txt)" -eq 0
check "harbour: the seventh extra is listed after the sixth" \
  test "$(grep -xA2 'MASK' out.txt | tail -1)" = "FEATHER"
# CR LF copy: the same session after the table.
after_table() { sed -n '/^At what location/,$p' "$1"; }
check "harbour: CR LF copy ends with status 0" test "$(cat "$work/crlf/status")" -eq 0
check "harbour: CR LF copy gives the same session" \
  diff <(after_table "$work/lf/out.txt" | grep -v 'bytes long') <(after_table "$work/crlf/out.txt" | grep -v 'bytes long')

# ---------------------------------------------------------------- bad input
# Each case: start-up either says "Too few locations found." (a failed
# start, status 1) or reaches the prompt; LOOK and STAT run; the program
# never crashes or hangs.
bad_case() {  # bad_case <name> (files BAD.WLD and BAD.MOB already in $work/bad/<name>)
  local dir="$work/bad/$1"
  cp "$src/examples/HELP.MUD" "$dir"/
  (cd "$dir" && printf 'bad\nbad\n\n\nlook\nstat\nstat w\nstat m\nq\ny\n' |
     timeout 20 "$bin" >out.txt 2>err.txt; echo $? >status)
  local st
  st=$(cat "$dir/status")
  check "bad $1: no crash or hang (status $st; $(head -c 300 "$dir/err.txt"))" \
    test "$st" -eq 0 -o "$st" -eq 1 -o "$st" -eq 3
  check "bad $1: start-up goes on or stops cleanly" \
    grep -qE '^(Too few locations found\.|> .*)$' "$dir/out.txt"
}
new_case() { mkdir -p "$work/bad/$1"; cd "$work/bad/$1"; }
good_mob() { cp "$src/examples/WORK.MOB" BAD.MOB; }

new_case empty; : >BAD.WLD; : >BAD.MOB; bad_case empty
check "bad empty: too few locations" has "Too few locations found." out.txt

new_case single; printf '#0\nOnly~\n~\n0 0 0\nS\n' >BAD.WLD; good_mob; bad_case single
check "bad single: a world of one room opens" grep -q '^> look' out.txt

new_case junk
LC_ALL=C awk 'BEGIN { srand(7); for (i = 0; i < 40000; i++) printf "%c", int(rand() * 256) }' >junk.bin
{ head -c 15000 junk.bin; printf '\n#0\nJunk~\n'; head -c 10000 junk.bin; printf '\n#1\n'; tail -c 15000 junk.bin; } >BAD.WLD
{ head -c 5000 junk.bin; printf '\n#1\n'; tail -c 5000 junk.bin; } >BAD.MOB
bad_case junk
check "bad junk: reaches the prompt" grep -q '^> look' out.txt

new_case junk-only; head -c 20000 "$work/bad/junk/junk.bin" >BAD.WLD; cp BAD.WLD BAD.MOB; bad_case junk-only

new_case no-last-line-end
head -c -2 "$src/examples/WORK.WLD" >BAD.WLD  # ends "S" without CR LF
head -c -2 "$src/examples/WORK.MOB" >BAD.MOB
printf 'bad\nbad\n\nstat 11\nstat 11\nswitch 5\nstat m\nq\ny\n' >keys
cp "$src/examples/HELP.MUD" .
timeout 20 "$bin" <keys >out.txt 2>err.txt
st=$?
check "bad no-last-line-end: status 0 (got $st)" test "$st" -eq 0
check "bad no-last-line-end: the last location reads whole" has "The Graveyard [11]" out.txt
check "bad no-last-line-end: no message about a missing S" test "$(grep -c 'not found' out.txt)" -eq 0
check "bad no-last-line-end: the last mobile reads whole" has "Pos [Standing], DefPos [Standing], Action [2], Affection [128]." out.txt

new_case long-lines
long=$(head -c 100000 /dev/zero | tr '\0' 'x')
{ echo "$long"; printf '#0\n%s~\n%s\n~\n0 0 0\nD0\n~\n%s~\n0 -1 1\nS\n#1\nB~\n~\n0 0 0\nS\n' "$long" "$long" "$long"; } >BAD.WLD
good_mob; bad_case long-lines
# 80 characters fill the row; the vnum wraps onto the next one.
check "bad long-lines: the name is cut to 80 characters" \
  test "$(grep -m1 -xA1 -- "$(head -c 80 <<<"$long")" out.txt | tail -1)" = " [0]"

new_case vnum-99999
printf '#0\nZero~\n~\n0 0 0\nS\n#99999\nBig~\n~\n0 0 0\nS\n#99999\n$~\n' >BAD.WLD; good_mob; bad_case vnum-99999
check "bad vnum-99999: two locations, the marker not indexed" grep -q '^BAD.WLD  *2  *99999 ' out.txt

new_case no-tilde
printf '#0\nA\nno end line\n#2\nB\n' >BAD.WLD; printf '#1\nx\n' >BAD.MOB; bad_case no-tilde

check "bad no-tilde: the description stops where the next record begins" \
  test "$(grep -m1 -xA3 "A \[0\]" out.txt | tr '\n' '|')" = "A [0]|no end line||Exits: none.|"

exit $fail
