# Shared by the real-terminal checks:
#   tmux_extra_opts=(...) ; source "$(dirname "$0")/tmux_lib.sh" NAME "$@"
# Skips without tmux, checks the arguments, and sets bin, src, a work
# directory and a private tmux server (T) whose socket lies in the work
# directory; the server and the directory go when the check ends, also on
# failure or a signal, so nothing is left in /tmp. Then the screen helpers;
# they look at the session named by $target (rk unless set).
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux not installed"
  exit 0
fi
check_name=$1
shift
if [ $# -lt 2 ] || [ ! -x "$1" ] || [ ! -d "$2/examples" ]; then
  echo "FAIL: usage: $0 ROOMKIT_BINARY SOURCE_DIR (binary and examples must exist)"
  exit 1
fi

bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
src=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/roomkit-$check_name-XXXXXX")
sock=$work/tmux.sock

T() { tmux -S "$sock" ${tmux_extra_opts[@]+"${tmux_extra_opts[@]}"} "$@"; }
# kill-server until none answers: a server that was still starting, or one
# started while the last one was leaving, may outlive the first kill.
cleanup() {
  local i
  for ((i = 0; i < 20; i++)); do
    T kill-server >/dev/null 2>&1 || break
    sleep 0.05
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# A session that lasts as long as the check: the server stays up while a
# check kills its session and starts the next one (a server whose last
# session ends goes away, and a new session started in that moment fails).
T new-session -d -s keeper -x 80 -y 25 "exec sleep 86400" || {
  echo "FAIL: tmux cannot start its server"
  exit 1
}

screen() { T capture-pane -p -t "${target:-rk}" 2>/dev/null; }
fail() {
  echo "FAIL: $*"
  echo "--- screen:"
  screen
  echo "---"
  exit 1
}
# wait_for FIXED-TEXT [TENTHS], wait_re REGEX [TENTHS]: until the screen
# shows it (10 s by default); wait_gone REGEX [TENTHS]: until it does not.
wait_for() {
  local i
  for ((i = 0; i < ${2:-100}; i++)); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
wait_re() {
  local i
  for ((i = 0; i < ${2:-100}; i++)); do
    screen | grep -qE -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
wait_gone() {
  local i
  for ((i = 0; i < ${2:-100}; i++)); do
    screen | grep -qE -- "$1" || return 0
    sleep 0.1
  done
  return 1
}
# wait_file FILE [TENTHS]: until the file exists and is not empty.
wait_file() {
  local i
  for ((i = 0; i < ${2:-100}; i++)); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
