#!/usr/bin/env bash
# Lays out an area from nothing in a real 80x25 terminal under tmux:
# roomkit --new in a directory without a world, four locations dug from the
# starter location, one door, SAVE and QUIT. The files then hold every
# location, exit and door, and a second run's MAP draws the area.
#
# Usage: dig_terminal_check.sh ROOMKIT_BINARY SOURCE_DIR
set -u

tmux_extra_opts=(-f /dev/null)
source "$(dirname "$0")/tmux_lib.sh" dig "$@"

mkdir "$work/run"
# HELP.MUD comes with an installed program; the build tree installs none.
cp "$src/examples/HELP.MUD" "$work/run/"
cat >"$work/run.sh" <<'EOF'
"$ROOMKIT" "$@"
echo $? >status
echo "SHELL IS BACK"
exec sleep 600
EOF

# run [ARGS]: a fresh session running roomkit with those arguments.
run() {
  T kill-session -t rk >/dev/null 2>&1
  rm -f "$work/run/status"
  T new-session -d -s rk -x 80 -y 25 -c "$work/run" "ROOMKIT='$bin' sh ../run.sh $*" ||
    fail "tmux cannot start a session"
}
# cmd LINE EXPECTED: types a line at the prompt and waits for a text.
cmd() {
  T send-keys -t rk -l -- "$1"
  T send-keys -t rk Enter
  wait_for "$2" || fail "'$1': no '$2'"
}
ended() {
  local i
  for ((i = 0; i < 100; i++)); do
    [ -s "$work/run/status" ] && break
    sleep 0.1
  done
  [ "$(cat "$work/run/status" 2>/dev/null)" = 0 ] || fail "$1: exit status $(cat "$work/run/status" 2>/dev/null)"
}
start_at_1() {
  wait_for "Enter worldfile to simulate [WORK.WLD]" || fail "the new world is not offered"
  T send-keys -t rk Enter
  wait_for "Enter mobfile to use [WORK.MOB]" || fail "the new mobile file is not offered"
  T send-keys -t rk Enter
  wait_for "At what location" || fail "no start question"
  cmd 1 "A New Beginning [1]"
}

run --new
start_at_1
cmd "dig north" "Ok. New location 2 lies north, the way back leads south."
cmd "dig east" "Ok. New location 3 lies east, the way back leads west."
cmd "dig south" "Ok. New location 4 lies south, the way back leads north."
cmd "dig west 1" "Ok. Location 1 lies west, the way back leads east."
cmd "dig south" "Ok. New location 5 lies south, the way back leads north."
cmd "door north gate 7" "Ok, the door north is made on both sides."
cmd "save" "No need to save. You haven't changed this location."
cmd "quit" "REALLY want to quit"
T send-keys -t rk y Enter
ended "first run"

# Every exit of the file as "location direction keywords door key target",
# sorted (a block added to a room goes behind its other blocks).
exits=$(tr -d '\r' <"$work/run/WORK.WLD" | awk '
  /^#[0-9]+$/ { room = substr($0, 2); next }
  /^D[0-5]$/ { d = substr($0, 2); state = 1; next }
  state == 1 && /^~/ { state = 2; next }
  state == 2 { kw = $0; sub(/~$/, "", kw); if (kw == "") kw = "-"; state = 3; next }
  state == 3 { print room, d, kw, $0; state = 0 }' | sort)
expected="0 5 - 0 -1 1
1 0 - 0 -1 2
1 1 - 0 -1 4
1 2 gate 1 7 5
1 4 - 0 -1 0
2 1 - 0 -1 3
2 2 - 0 -1 1
3 2 - 0 -1 4
3 3 - 0 -1 2
4 0 - 0 -1 3
4 3 - 0 -1 1
5 0 gate 1 7 1"
[ "$exits" = "$expected" ] || fail "exits in WORK.WLD:
$exits"
[ "$(grep -c '^#[0-9]' "$work/run/WORK.WLD")" = 6 ] || fail "WORK.WLD does not hold six locations"
[ "$(tail -n 1 "$work/run/WORK.WLD" | tr -d '\r')" = '$~' ] || fail "WORK.WLD lost its end marker"

# A second run on the same files: the map of the area around location 1.
run
start_at_1
cmd "map" "@ you  # room"
map=$(screen | grep -B5 -F "@ you  # room" | head -n 5)
[ "$map" = "#-#
| |
@-#
+
#" ] || fail "the map:
$map"
grep -q $'\e\\[93m@' <<<"$(T capture-pane -e -p -t rk)" || fail "the current location is not highlighted"
cmd "quit" "REALLY want to quit"
T send-keys -t rk y Enter
ended "second run"

echo "dig terminal check passed"
exit 0
