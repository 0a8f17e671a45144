#!/usr/bin/env bash
# The editor screen and the two text widgets in a real 80x25 UTF-8 terminal
# under tmux: the frames draw with box characters, the keys of the field
# editor and the description editor (arrows, Ctrl-Left, Ctrl-Right, Del,
# Backspace, Enter, Esc and the control keys) reach them, Esc acts at once,
# and leaving the editor gives back the prompt on a cleared screen.
#
# Usage: editor_terminal_check.sh ROOMKIT_BINARY SOURCE_DIR
set -u
export LANG=C.UTF-8 LC_ALL=C.UTF-8

tmux_extra_opts=(-u -f /dev/null)
source "$(dirname "$0")/tmux_lib.sh" editor "$@"

row() { screen | sed -n "${1}p"; }
# Keys one at a time, with a pause, so that no two arrive as one sequence.
keys() {
  local k
  for k in "$@"; do
    T send-keys -t rk "$k"
    sleep 0.12
  done
}
typed() {
  T send-keys -t rk -l -- "$1"
  sleep 0.3
}
# The status field: row 25, columns 3 to 10.
status_is() {
  local want=$1 what=$2 i r
  for ((i = 0; i < 50; i++)); do
    r=$(row 25)
    r="${r}          "
    [ "${r:2:8}" = "$want" ] && return 0
    sleep 0.1
  done
  fail "$what: status field '${r:2:8}', expected '$want'"
}
# The EditLine: row 14, columns 2 to 79.
edit_line_is() {
  local want=$1 what=$2 i r
  for ((i = 0; i < 50; i++)); do
    r=$(row 14)
    r=${r:1:78}
    r="${r%"${r##*[! ]}"}"
    [ "$r" = "$want" ] && return 0
    sleep 0.1
  done
  fail "$what: edit line '$r', expected '$want'"
}
# A row of the TextWindow (1..7 = screen rows 17..23).
text_row_is() {
  local n=$1 want=$2 what=$3 i r
  for ((i = 0; i < 50; i++)); do
    r=$(row $((16 + n)))
    [ "$r" = "$want" ] && return 0
    sleep 0.1
  done
  fail "$what: text row $n '$r', expected '$want'"
}
# esc_at_once CHECK-COMMAND...: Esc, then the command must succeed soon.
esc_at_once() {
  local start end i
  start=$(date +%s%N)
  T send-keys -t rk Escape
  for ((i = 0; i < 200; i++)); do
    if "$@"; then
      end=$(date +%s%N)
      local ms=$(((end - start) / 1000000))
      echo "Esc took effect after ${ms} ms"
      [ "$ms" -le 800 ] || fail "Esc took ${ms} ms"
      sleep 0.12
      return 0
    fi
    sleep 0.01
  done
  fail "Esc had no effect"
}
status_blank() {
  local r
  r=$(row 25)
  r="${r}          "
  [ "${r:2:8}" = "        " ]
}

repeat() {
  local n=$1 s="" i
  for ((i = 0; i < n; i++)); do s+=$2; done
  printf '%s' "$s"
}

mkdir "$work/run" && cp "$src"/examples/* "$work/run/" || fail "cannot copy the examples"
T new-session -d -s rk -x 80 -y 25 -c "$work/run" \
  "env LANG=C.UTF-8 LC_ALL=C.UTF-8 '$bin'; echo \"STATUS \$?\"; sleep 600" ||
  fail "tmux cannot start a session"

wait_for "Enter worldfile" || fail "no first question"
keys Enter
wait_for "Enter mobfile" || fail "no question for the mobile file"
keys Enter
wait_for "At what location" || fail "files not opened"
keys Enter
wait_for "Exits:" || fail "no location shown"
typed "edit"
keys Enter
wait_for "Room:" || fail "the room editor did not open"

# ---------------------------------------------------------------- the frame
H45=$(repeat 45 "═")
H31=$(repeat 31 "═")
H78=$(repeat 78 "═")
H80=$(repeat 80 "═")
[ "$(row 1)" = "╒${H45}╕╒${H31}╕" ] || fail "row 1 is not the top frame"
[ "$(row 12)" = "╘${H45}╛╘${H31}╛" ] || fail "row 12 is not the bottom frame"
[ "$(row 13)" = "╒${H78}╕" ] || fail "row 13 is not the EditLine's top frame"
[ "$(row 15)" = "╘${H78}╛" ] || fail "row 15 is not the EditLine's bottom frame"
[ "$(row 16)" = "$H80" ] || fail "row 16 is not a double line"
[ "$(row 24)" = "$H80" ] || fail "row 24 is not a double line"
for r in 2 3 4 5 6 7 8 9 10 11; do
  line=$(row $r)
  line="${line}$(repeat 80 " ")"
  [ "${line:0:1}${line:46:1}${line:47:1}${line:79:1}" = "││││" ] ||
    fail "row $r: the vertical frame lines are not at columns 1, 47, 48 and 80"
done
line=$(row 14)
[ "${line:0:1}" = "│" ] && [ "${line:79:1}" = "│" ] || fail "row 14: no frame around the EditLine"
line=$(row 25)
[ "${line:22:40}" = " Roomkit V0.50 by the Roomkit developers" ] || fail "no credit line at column 23"
echo "frame: box characters in place"

# ---------------------------------------------------------------- the field editor
keys Up Up Up  # QUIT -> 7 -> 5 -> 3, the name
edit_line_is "The Builder's Workshop" "name preview"
keys Enter
status_is " 1:22   " "field editor start"
keys C-Right
status_is "23:22   " "Ctrl-Right"
typed "ZZ"
status_is "25:24   " "typing"
keys BSpace
status_is "24:23   " "Backspace"
keys C-Left
status_is " 1:23   " "Ctrl-Left"
keys DC DC DC DC
edit_line_is "Builder's WorkshopZ" "Del"
status_is " 1:19   " "Del"
keys Right Right Right Right Right Right Right Right Right Right Left
status_is "10:19   " "Right and Left"
typed " Big"
edit_line_is "Builder's Big WorkshopZ" "typing inside"
esc_at_once status_blank
edit_line_is "Builder's Big WorkshopZ" "Esc keeps the change"
keys Enter
status_is " 1:23   " "field editor again"
keys C-y
edit_line_is "" "Ctrl-Y"
status_is " 1: 0   " "Ctrl-Y"
typed "The Big Workshop"
keys Enter
status_blank || fail "Enter left the status field"
edit_line_is "The Big Workshop" "Enter"
echo "field editor: keys reach it"

# ---------------------------------------------------------------- the description editor
keys Down  # 3 -> 5, the description
text_row_is 1 "Plans and half-finished maps cover every wall of this cluttered workshop." "preview"
keys Enter
status_is " 1, 1:73" "description editor start"
keys Down Down
status_is " 1, 3:72" "Down"
keys C-Right
status_is "73, 3:72" "Ctrl-Right"
keys Enter
status_is " 1, 4: 0" "Enter"
text_row_is 5 "A door to the north leads out into the village." "Enter splits"
typed "New line here."
status_is "15, 4:14" "typing"
keys C-y
status_is "15, 4:47" "Ctrl-Y"
keys Up Up Up
status_is "15, 1:73" "Up"
keys C-u
status_is "15, 1:14" "Ctrl-U"
text_row_is 1 "New line here." "Ctrl-U"
text_row_is 2 "Plans and half-finished maps cover every wall of this cluttered workshop." "Ctrl-U"
keys C-Left
status_is " 1, 1:14" "Ctrl-Left"
keys DC
status_is " 1, 1:13" "Del"
keys BSpace
status_is " 1, 1:13" "Backspace in column 1 of line 1"
keys Right Right Right
keys C-e
status_is " 4, 1: 3" "Ctrl-E"
typed "X"
text_row_is 1 "ew X" "Ctrl-E and typing"
keys Down Left
status_is " 4, 2:73" "Down and Left"
keys C-Right
typed " more words"
status_is " 6, 3:77" "typing wraps"
text_row_is 2 "Plans and half-finished maps cover every wall of this cluttered workshop. more" "wrap"
text_row_is 3 "words A sturdy workbench stands in the middle of the room, and a ladder leans" "wrap"
# Enter on line 20 is refused: the status row says so and the bell rings.
[ "$(T display -p -t rk '#{window_bell_flag}')" = 0 ] || fail "a bell before any refused key"
T send-keys -t rk $(printf 'Down %.0s' {1..17})
status_is " 6,20: 0" "Down to line 20"
keys Enter
for _ in $(seq 50); do row 25 | grep -q "^  Text full: 20 lines " && break; sleep 0.1; done
row 25 | grep -q "^  Text full: 20 lines " || fail "no notice of a full text: '$(row 25)'"
[ "$(T display -p -t rk '#{window_bell_flag}')" = 1 ] || fail "no bell on a refused Enter"
T send-keys -t rk $(printf 'Up %.0s' {1..19})
status_is " 6, 1: 4" "Up to line 1"
row 25 | grep -q "lines" && fail "the notice stays after the next key"
esc_at_once status_blank
text_row_is 1 "ew X" "stored"
text_row_is 3 "words A sturdy workbench stands in the middle of the room, and a ladder leans" "stored"
echo "description editor: keys reach it"

# ---------------------------------------------------------------- leaving
keys Escape  # the bar to QUIT
sleep 0.3
keys Escape  # and out
wait_re "^> ?$" || fail "no prompt after the editor"
wait_for "The Big Workshop" || fail "the new name is not shown"
sleep 0.3
if screen | grep -qE '[═│╒╕╘╛]'; then fail "the editor screen was not cleared"; fi
wait_for "words A sturdy workbench" || fail "the new description is not shown"
echo "leaving: prompt back on a cleared screen"

typed "quit"
keys Enter
wait_for "REALLY" || fail "no quit question"
typed "y"
keys Enter
wait_for "Save it now?" || fail "the changed location was not offered for saving"
typed "n"
keys Enter
wait_for "STATUS 0" || fail "the program did not end normally"
echo "PASS"
exit 0
