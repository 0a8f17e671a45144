# Shared by the transcript checks: `source "$(dirname "$0")/check_lib.sh" "$@"`.
# Sets bin and src from the arguments, a work directory removed on exit, and
# the check helpers.
bin=$(readlink -f "$1") src=$(readlink -f "$2")
fail=0
check() {  # check <description> <command...>
  local what=$1; shift
  if "$@"; then :; else echo "FAIL: $what"; fail=1; fi
}
has() { grep -qxF -- "$1" "$2"; }
count() { grep -cxF -- "$1" "$2"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
