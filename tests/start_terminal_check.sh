#!/usr/bin/env bash
# Start-up in a real terminal under tmux: Ctrl-C (and Ctrl-D on an empty
# line) at each start question ends the program at once with status 130,
# writing no settings; Ctrl-C at the prompt asks the quit question; a failed
# start leaves its message on the restored screen and ends with status 1.
#
# Usage: start_terminal_check.sh ROOMKIT_BINARY SOURCE_DIR
set -u

source "$(dirname "$0")/tmux_lib.sh" start "$@"

cat >"$work/run.sh" <<'EOF'
"$ROOMKIT"
echo "STATUS $?"
exec sleep 600
EOF

# start: a fresh session in a fresh copy of the sample world.
start() {
  T kill-session -t rk >/dev/null 2>&1
  rm -rf "$work/run"
  mkdir "$work/run" && cp "$src"/examples/* "$work/run/" || fail "cannot copy the examples"
  printf 'Notes, but no room.\n$~\n' >"$work/run/NONE.WLD"
  T -f /dev/null new-session -d -s rk -x 80 -y 25 -c "$work/run" \
    "ROOMKIT='$bin' sh ../run.sh" || fail "tmux cannot start a session"
  wait_for "Enter worldfile" || fail "no first question on the screen"
}
# ended STATUS WHAT: the program has ended with STATUS and the shell has the
# ordinary screen back.
ended() {
  wait_re "^STATUS [0-9]+$" || fail "$2: the program did not end"
  screen | grep -qx "STATUS $1" || fail "$2: expected status $1"
  [ "$(T display -p -t rk '#{alternate_on}')" = 0 ] || fail "$2: still on the alternate screen"
}
# answer TEXT NEXT: types TEXT and Enter, then waits for NEXT on the screen.
answer() {
  [ -n "$1" ] && T send-keys -t rk -l "$1"
  T send-keys -t rk Enter
  wait_for "$2" || fail "no '$2' after '$1'"
}

# Ctrl-C at each question (after some typing at the last), Ctrl-D on an
# empty line at the first.
for at in world mob location world-ctrl-d; do
  start
  case $at in
    mob) answer "" "Enter mobfile" ;;
    location) answer "" "Enter mobfile" && answer "" "At what location" && T send-keys -t rk -l 3 ;;
  esac
  if [ "$at" = world-ctrl-d ]; then T send-keys -t rk C-d; else T send-keys -t rk C-c; fi
  ended 130 "break at the $at question"
  [ -e "$work/run/MUDDEFS.MUD" ] && fail "break at the $at question: settings written"
done

# Ctrl-C at the prompt asks the quit question; no goes on, yes quits.
start
answer "" "Enter mobfile"
answer "" "At what location"
answer "" "Exits:"
T send-keys -t rk -l xyzzy
T send-keys -t rk C-c
wait_for "Do you REALLY want to quit?" || fail "Ctrl-C at the prompt: no quit question"
screen | grep -q "Huh?" && fail "Ctrl-C at the prompt ran the line typed"
T send-keys -t rk Enter
wait_re "^> ?$" || fail "quit refused: no prompt again"
T send-keys -t rk C-c
for ((i = 0; i < 100; i++)); do
  [ "$(screen | grep -c 'REALLY want to quit')" -ge 2 ] && break
  sleep 0.1
done
[ "$i" -lt 100 ] || fail "a second Ctrl-C at the prompt: no quit question"
answer y "STATUS"
ended 0 "quit after Ctrl-C"
[ -e "$work/run/MUDDEFS.MUD" ] || fail "quit after Ctrl-C: no settings written"

# A failed start: the message is on the screen the terminal gets back.
start
answer none "Enter mobfile"
T send-keys -t rk Enter
ended 1 "failed start"
screen | grep -qx "roomkit: Too few locations found." ||
  fail "failed start: the message is not on the restored screen"
screen | grep -q "roomkit --new makes a starter world" ||
  fail "failed start: the way to a first world is not on the restored screen"

echo "start terminal check passed"
exit 0
