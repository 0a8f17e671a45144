#!/usr/bin/env bash
# The full-screen editors in a real terminal: a room and a mobile of the
# sample world are edited under tmux, saved, and found again in the data
# files and on the screen of a second run.
#   $1  the roomkit binary   $2  the source directory
set -u

BIN=$(readlink -f "${1:?roomkit binary}")
SRC=$(readlink -f "${2:?source dir}")

if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed"
  exit 0
fi

WORK=$(mktemp -d)
T="rk"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# The tmux socket lies in the work directory: nothing is left in /tmp.
tm() { tmux -S "$WORK/tmux.sock" -f /dev/null "$@"; }
# kill-server until none answers: a server that was still starting may
# outlive the first kill.
cleanup() {
  local i
  for ((i = 0; i < 20; i++)); do
    tm kill-server >/dev/null 2>&1 || break
    sleep 0.05
  done
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

FAILS=0
fail() {
  echo "FAIL: $*"
  FAILS=$((FAILS + 1))
}

screen() { tm capture-pane -p -t "$T"; }

# Waits until the screen shows the text (a fixed string).
wait_for() {
  local text=$1 i
  for ((i = 0; i < 100; i++)); do
    if screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  fail "the screen never showed: $text"
  echo "----- screen -----"
  screen
  echo "------------------"
  return 1
}

# Keys one at a time with a pause, so that a lone Esc is never read as the
# start of an escape sequence.
keys() {
  local k
  for k in "$@"; do
    tm send-keys -t "$T" "$k"
    sleep 0.12
  done
}
type_text() {
  tm send-keys -t "$T" -l -- "$1"
  sleep 0.2
}
repeat() {
  local n=$1 k=$2 i
  for ((i = 0; i < n; i++)); do keys "$k"; done
}

start_roomkit() {
  tm kill-server >/dev/null 2>&1
  tm new-session -d -x 80 -y 25 -s "$T" "cd '$WORK' && exec '$BIN'" || {
    fail "tmux could not start roomkit"
    exit 1
  }
  tm set-option -t "$T" remain-on-exit on >/dev/null 2>&1
  wait_for "Enter worldfile to simulate" || exit 1
  keys Enter
  wait_for "Enter mobfile to use" || exit 1
  keys Enter
  wait_for "At what location do you wish to start?" || exit 1
  keys Enter
  wait_for "Exits:" || exit 1
}

command_line() {
  type_text "$1"
  keys Enter
}

# The program has ended when the pane's process is gone.
wait_for_exit() {
  local i
  for ((i = 0; i < 100; i++)); do
    if [ "$(tm display-message -p -t "$T" '#{pane_dead}' 2>/dev/null)" = "1" ]; then return 0; fi
    sleep 0.1
  done
  fail "roomkit did not end"
  return 1
}

expect_file_lines() {
  # $1 file, $2 a description, then the lines that must follow each other.
  local file=$1 what=$2
  shift 2
  local pattern text
  pattern=$(printf '%s\n' "$@")
  text=$(tr -d '\r' <"$file")
  if [[ "$text" != *"$pattern"* ]]; then
    fail "$what: $file does not hold the lines:"
    printf '    %s\n' "$@"
  fi
}

cp "$SRC"/examples/WORK.WLD "$SRC"/examples/WORK.MOB "$SRC"/examples/HELP.MUD "$WORK"/

SENTENCE="This workshop has been swept clean and every plan now hangs neatly in frames along the walls."
LINE1="This workshop has been swept clean and every plan now hangs neatly in frames"
LINE2="along the walls."

# ------------------------------------------------------------- the room
start_roomkit
command_line "edit"
wait_for "Room:     0   Zone:  30" || exit 1
wait_for "Edit Extras"

# Name (item 3): up to item 1, down to 3.
repeat 4 Up
keys Down
wait_for "The Builder's Workshop"
keys Enter C-y
type_text "The Tidy Workshop"
keys Enter

# Description (item 5): erase it, then type a sentence that wraps.
keys Down
wait_for "Plans and half-finished maps"
keys C-e Enter
type_text "$SENTENCE"
keys Escape
wait_for "$LINE2"

# Exits (item 7): a new exit south to 5 with a door, keywords and a key.
keys Down
wait_for "Dir     Link  Door  Key"
keys Enter Down Down Enter
type_text "5"
keys Enter Right Space Enter
type_text "hatch wooden"
keys Enter Right Enter
type_text "7003"
keys Enter Escape
wait_for "South       5   ND   7003"

# Extras (item 8): a second extra.
keys Right
wait_for "Extras"
keys Enter Down Enter
type_text "plans maps"
keys Enter
type_text "The plans show a village that does not exist yet."
keys Escape Escape
wait_for "PLANS"

# Leave: Esc to QUIT, Esc out.
keys Escape Escape
wait_for "The Tidy Workshop [0]"
wait_for "Exits: north, (south) and [up]."
command_line "var"
wait_for "RSaved:     FALSE"
command_line "save"
wait_for "Are you sure you want to do this?"
keys Enter
wait_for "Saving Location 0 to disk."

# --------------------------------------------------------------- the mobile
command_line "edit mobile"
wait_for "Mobile:     1   Level:  1" || exit 1
wait_for "Keywords"
# Keywords (item 10).
keys Left
wait_for "APPRENTICE BUILDER"
keys Enter C-y
type_text "smith burly"
keys Enter
# Short name (item 8).
keys Up
wait_for "the builder's apprentice"
keys Enter C-y
type_text "a burly smith"
keys Enter
# Level (item 3), then the fighting defaults of level 10 (item 5).
keys Up Up Left Enter C-y
type_text "10"
keys Enter
wait_for "Level: 10"
keys Down
wait_for "Fighting Abilities"
keys Enter
repeat 5 Down
keys Enter
wait_for "1d12+122"
keys Escape
# Action flags (item 6): Aggressive; affection (item 4): Sanctuary.
keys Right
wait_for "Action Flags"
keys Enter
repeat 4 Down
keys Space Escape Up
wait_for "Affection Flags"
keys Enter Down Down Space Escape
keys Escape Escape
wait_for "The Tidy Workshop [0]"
command_line "save mobile"
wait_for "This will ERASE the old mobile."
wait_for "Are you sure you want to do this?"
keys Enter
wait_for "Saving Mobile 1 to disk."
command_line "quit"
wait_for "Do you REALLY want to quit?"
type_text "y"
keys Enter
wait_for_exit

# ----------------------------------------------------------- the files
W="$WORK/WORK.WLD"
M="$WORK/WORK.MOB"
expect_file_lines "$W" "room name and description" \
  "#0" "The Tidy Workshop~" "$LINE1" "$LINE2" "~" "30 8 0"
expect_file_lines "$W" "new exit" "D2" "~" "hatch wooden~" "1 7003 5"
expect_file_lines "$W" "new extra" "E" "plans maps~" \
  "The plans show a village that does not exist yet." "~" "S"
expect_file_lines "$W" "old exits kept" "D0" \
  "You see the village square through the open doorway." "~" "~" "0 -1 1"
expect_file_lines "$M" "mobile" "#1" "smith burly~" "a burly smith~"
expect_file_lines "$M" "mobile flags and level" "34 128 350 S" "10 11 2 1d12+122 2d6+1" "10 9000"
# Every other record is as it was.
sed -n '/^#1\r$/,$p' "$SRC/examples/WORK.WLD" >"$WORK/rest.orig"
sed -n '/^#1\r$/,$p' "$W" >"$WORK/rest.new"
cmp -s "$WORK/rest.orig" "$WORK/rest.new" || fail "the world file's other records changed"
sed -n '/^#2\r$/,$p' "$SRC/examples/WORK.MOB" >"$WORK/mrest.orig"
sed -n '/^#2\r$/,$p' "$M" >"$WORK/mrest.new"
cmp -s "$WORK/mrest.orig" "$WORK/mrest.new" || fail "the mobile file's other records changed"
[ -f "$WORK/BACKUP.WLD" ] || fail "no BACKUP.WLD after the save"
[ -f "$WORK/BACKUP.MOB" ] || fail "no BACKUP.MOB after the save"

# ------------------------------------------------ the second run's screen
start_roomkit
wait_for "The Tidy Workshop [0]"
wait_for "$LINE1"
wait_for "Exits: north, (south) and [up]."
command_line "look plans"
wait_for "The plans show a village that does not exist yet."
command_line "edit"
wait_for "Room:     0"
keys Up
wait_for "South       5   ND   7003"
keys Right
wait_for "PLANS"
# Leaving without a change still counts the location as not saved.
keys Escape Escape
wait_for "Exits:"
command_line "var"
wait_for "RSaved:     FALSE"
command_line "edit m"
wait_for "Mobile:     1   Level: 10"
keys Left
wait_for "SMITH BURLY"
keys Up Up
wait_for "■  Aggressive"
keys Left
wait_for "Experience        9000"
keys Left
wait_for "■  Sanctuary"
keys Escape Escape
wait_for "Exits:"
command_line "quit"
wait_for "Do you REALLY want to quit?"
type_text "y"
keys Enter
wait_for "Location not saved. Save it now?"
type_text "n"
keys Enter
wait_for "Mobile not saved. Save it now?"
type_text "n"
keys Enter
wait_for_exit

if [ "$FAILS" -ne 0 ]; then
  echo "editors_terminal_check: $FAILS failure(s)"
  exit 1
fi
echo "editors_terminal_check: OK"
exit 0
