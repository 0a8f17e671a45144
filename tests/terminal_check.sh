#!/usr/bin/env bash
# Runs roomkit in a real 80x25 terminal under tmux: start-up questions, a
# command, Ctrl-C as a key (not a signal), a resize below 80x25 and back, and
# quitting; then SIGTERM, SIGHUP and a crash signal. Every way out must give
# the terminal back: tty modes as before, alternate screen left, cursor shown.
#
# Usage: terminal_check.sh ROOMKIT_BINARY SOURCE_DIR
set -u

source "$(dirname "$0")/tmux_lib.sh" term "$@"

pane() { T display -p -t rk "$1"; }

# The program runs under a small shell that records the tty modes before
# and after, the program's process id and its exit status.
cat >"$work/run.sh" <<'EOF'
stty -g >stty.before
sh -c 'echo $$ >pid; exec "$0"' "$ROOMKIT"
echo $? >status
stty -g >stty.after
echo "SHELL IS BACK"
exec sleep 600
EOF

# start [TERM]: a fresh session in a fresh copy of the sample world.
sanitized=0
grep -qa "__asan_init" "$bin" 2>/dev/null && sanitized=1

start() {
  T kill-session -t rk >/dev/null 2>&1
  rm -rf "$work/run"
  mkdir "$work/run" && cp "$src"/examples/* "$work/run/" || fail "cannot copy the examples"
  local term=${1:-}
  T -f /dev/null new-session -d -s rk -x 80 -y 25 -c "$work/run" \
    "ROOMKIT='$bin' ${term:+TERM=$term} sh ../run.sh" || fail "tmux cannot start a session"
  wait_re "Enter worldfile" || fail "no first question on the screen"
  [ "$(pane '#{alternate_on}')" = 1 ] || fail "the program is not in full-screen mode"
}

# finished EXPECTED_STATUS WHAT: the program has ended with that status
# (any status of a signal death for "signal") and the terminal is restored.
finished() {
  wait_file "$work/run/status" || fail "$2: the program did not end"
  local status
  status=$(cat "$work/run/status")
  if [ "$1" = signal ] && [ "$sanitized" = 1 ]; then
    # The sanitizer runtime catches the crash and exits with its own status.
    [ "$status" -ne 0 ] || fail "$2: exit status 0 after a crash"
  elif [ "$1" = signal ]; then
    [ "$status" -gt 128 ] || fail "$2: exit status $status, expected a signal's"
  else
    [ "$status" = "$1" ] || fail "$2: exit status $status, expected $1"
  fi
  wait_re "SHELL IS BACK" 50 || fail "$2: the shell did not come back"
  [ "$(pane '#{alternate_on}')" = 0 ] || fail "$2: still on the alternate screen"
  [ "$(pane '#{cursor_flag}')" = 1 ] || fail "$2: cursor left hidden"
  cmp -s "$work/run/stty.before" "$work/run/stty.after" ||
    fail "$2: tty modes not restored ($(cat "$work/run/stty.before") -> $(cat "$work/run/stty.after"))"
}

# A whole short session.
start
# Palette 1: the banner in yellow on cyan, ordinary text in white.
colours=$(T capture-pane -e -p -t rk)
grep -q $'\e\[46m' <<<"$colours" || fail "the screen background is not cyan"
grep -q $'\e\[93m *Roomkit V0.50 Release Version' <<<"$colours" || fail "the banner is not yellow"
grep -q $'^Enter worldfile to simulate \[\e\[93mWORK.WLD\e\[97m\]' <<<"$colours" ||
  fail "the default file name is not picked out in yellow"
T send-keys -t rk Enter
wait_re "Enter mobfile" || fail "no question for the mobile file"
T send-keys -t rk Enter
wait_re "At what location|^> ?$" || fail "files not opened"
if screen | grep -q "At what location"; then
  T send-keys -t rk Enter
fi
wait_re "^> ?$" || fail "no command prompt"
# Ctrl-C reaches the program as a key, not as a signal: it asks the quit
# question, and the default answer lets the program go on.
T send-keys -t rk C-c
wait_re "REALLY want to quit" || fail "no quit question after Ctrl-C"
T send-keys -t rk Enter
T send-keys -t rk -l look
T send-keys -t rk Enter
wait_re "^> look" || fail "typed command not shown"
grep -q $'\e\[93m> \e\[34mlook' <<<"$(T capture-pane -e -p -t rk)" ||
  fail "the prompt is not yellow or the typed text not blue"
# Up recalls the last line typed.
T send-keys -t rk Up
recalled=0
for _ in $(seq 50); do
  [ "$(screen | grep -c '^> look')" -ge 2 ] && { recalled=1; break; }
  sleep 0.1
done
[ $recalled = 1 ] || fail "Up does not recall the last line"
T send-keys -t rk Enter
[ -e "$work/run/status" ] && fail "the program ended on Ctrl-C"

T resize-window -t rk -x 70 -y 20
wait_re "at least 80x25" || fail "no notice in a terminal smaller than 80x25"
T resize-window -t rk -x 80 -y 25
wait_gone "at least 80x25" || fail "notice stays after the terminal is large enough"
wait_re "^> look" || fail "screen not redrawn after the resize"

T send-keys -t rk q Enter
wait_re "REALLY want to quit" || fail "no quit question"
T send-keys -t rk y Enter
finished 0 "quit"

# Signals that end the program, and a crash.
for sig in TERM HUP SEGV; do
  start
  wait_file "$work/run/pid" || fail "no process id"
  kill -s "$sig" "$(cat "$work/run/pid")"
  case $sig in
    TERM) finished 143 "SIGTERM" ;;
    HUP) finished 129 "SIGHUP" ;;
    *) finished signal "SIG$sig" ;;
  esac
done

# An eight-colour terminal type starts and quits cleanly as well.
start screen
T send-keys -t rk Enter
wait_re "Enter mobfile" || fail "screen: no question for the mobile file"
kill -s TERM "$(cat "$work/run/pid")"
finished 143 "screen: SIGTERM"

echo "terminal check passed"
exit 0
