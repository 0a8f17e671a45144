#!/usr/bin/env bash
# A listing of several screens paged in a real 80x25 terminal under tmux:
# CHECK on a world of 120 locations, each with an exit to a location that
# does not exist, lists the 120 exits (over five screens). Forward a screen
# and a line, back, a search into the rows still to come and one into rows
# already seen, then Q, and the prompt comes back below what was shown. HELP, a short listing, waits for nothing.
#
# Usage: pager_terminal_check.sh ROOMKIT_BINARY SOURCE_DIR
set -u

tmux_extra_opts=(-f /dev/null)
source "$(dirname "$0")/tmux_lib.sh" pager "$@"

mkdir "$work/run"
cp "$src/examples/HELP.MUD" "$src/examples/WORK.MOB" "$work/run/"
for n in $(seq 1 120); do
  printf '#%d\r\nPlace %d~\r\nA place of the test.~\r\n0 0 0\r\nD0\r\n~\r\n~\r\n0 -1 %d\r\nS\r\n' "$n" "$n" $((1000 + n))
done >"$work/run/WORK.WLD"
printf '$~\r\n' >>"$work/run/WORK.WLD"
cat >"$work/run.sh" <<'EOF'
"$ROOMKIT" WORK.WLD WORK.MOB
echo $? >status
echo "SHELL IS BACK"
exec sleep 600
EOF
T new-session -d -s rk -x 80 -y 25 -c "$work/run" "ROOMKIT='$bin' sh ../run.sh" || fail "tmux cannot start a session"
wait_for "At what location" || fail "no start question"
T send-keys -t rk 1 Enter
wait_re "^> ?$" || fail "no prompt"

# row N: the text of screen row N (1-based).
row() { screen | sed -n "${1}p"; }
# item N: the report's line of location N's exit (each location 9 lines).
item() { echo "    WORK.WLD:$((($1 - 1) * 9 + 1)): location $1: north leads to $((1000 + $1)), which does not exist."; }
# page TOP: the screen shows the exit of location TOP on row 1 and the
# "-- More --" line on row 25.
page() {
  local i
  for ((i = 0; i < 50; i++)); do
    [ "$(row 1)" = "$(item "$1")" ] && [[ "$(row 25)" == "-- More --"* ]] && return 0
    sleep 0.1
  done
  fail "$2: the page does not start with location $1"
}

T send-keys -t rk -l check
T send-keys -t rk Enter
# The first screen: the report's head and the first exits.
wait_for "-- More --" || fail "CHECK does not wait at -- More --"
[ "$(row 1)" = "Checked WORK.WLD and WORK.MOB as DikuMUD's world: 120 locations, 5 mobiles." ] ||
  fail "the first screen does not start with the report"
[ "$(row 12)" = "  Exits to locations that do not exist (120):" ] || fail "the first screen lacks the heading"
[ "$(row 24)" = "$(item 12)" ] || fail "the first screen does not end with location 12"
T send-keys -t rk Space
page 13 "Space"
[ "$(row 24)" = "$(item 36)" ] || fail "Space: the screen does not end with location 36"
T send-keys -t rk Enter
page 14 "Enter"
# B: a screen back; Up a line back, and once more: the command that asked
# for the report stands above it.
T send-keys -t rk b
wait_re '^Start locations: ' || fail "B: the report's head is not back"
[ "$(row 11)" = "  Exits to locations that do not exist (120):" ] || fail "B: the heading is not back"
T send-keys -t rk Up
T send-keys -t rk Up
wait_re '^> check$' || fail "Up: the command is not shown above the report"
[ "$(row 1)" = "> check" ] || fail "Up: the command is not on the first row"
T send-keys -t rk PageDown
page 12 "PgDn"
# A search into the rows still to come: the page starts with the row found.
T send-keys -t rk -l "/location 77:"
wait_re '^/location 77:$' || fail "the search text is not shown on the bottom row"
T send-keys -t rk Enter
page 77 "/location 77:"
# One into the rows kept, from a screen back.
T send-keys -t rk PageUp
page 53 "PgUp"
T send-keys -t rk -l "/location 60:"
T send-keys -t rk Enter
page 60 "/location 60:"
# Q: the listing stops where it is, and the prompt follows.
T send-keys -t rk q
wait_re "^> ?$" || fail "no prompt after Q"
screen | grep -q -- "-- More --" && fail "the -- More -- line stays after Q"
screen | grep -q "^Found: " && fail "the counts are shown after Q"
# The page seen last stays above it (the empty line before the prompt
# moves it up a row).
[ "$(row 23)" = "$(item 83)" ] || fail "Q: the page seen last does not stay"

# A listing that fits the screen waits for nothing.
T send-keys -t rk -l "help map"
T send-keys -t rk Enter
wait_for "MAP NUMBERS ON makes MAP draw the" || fail "HELP MAP is not shown"
wait_re "^> ?$" || fail "no prompt after HELP MAP"
screen | grep -q -- "-- More --" && fail "HELP MAP waits at -- More --"

T send-keys -t rk -l quit
T send-keys -t rk Enter
wait_for "REALLY want to quit" || fail "no quit question"
T send-keys -t rk y Enter
wait_file "$work/run/status" || fail "the program did not end"
[ "$(cat "$work/run/status")" = 0 ] || fail "exit status $(cat "$work/run/status")"
echo "pager terminal check passed"
exit 0
