#!/usr/bin/env bash
# The Debian package: made with cpack from the program's build folder (or
# the package given as a third argument), it holds the program, HELP.MUD,
# the manual page and the documents Debian asks for, with the program's own
# version and its library dependencies. Unpacked into a scratch root, the
# program runs from there and finds the HELP.MUD it brought; lintian, when
# installed, reports no error.
#   package_check.sh ROOMKIT_BINARY SOURCE_DIR [PACKAGE.deb]
set -u
source "$(dirname "$0")/check_lib.sh" "$@"
deb=${3:+$(readlink -f "$3")}
need=(dpkg-deb)
[ -z "$deb" ] && need+=(cpack dpkg-shlibdeps file)
for tool in "${need[@]}"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 0
  fi
done
if [ -z "$deb" ]; then
  build=$(dirname "$bin")
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
    { echo "FAIL: cpack"; cat "$work/cpack.log"; exit 1; }
  deb=$(find "$work/pkg" -maxdepth 1 -name 'roomkit_*.deb')
fi
if [ ! -f "$deb" ]; then
  echo "FAIL: no package ($deb)"
  exit 1
fi
field() { dpkg-deb -f "$deb" "$1"; }

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./||' >"$work/contents"
for f in usr/bin/roomkit usr/share/roomkit/HELP.MUD usr/share/man/man1/roomkit.1.gz \
         usr/share/doc/roomkit/copyright usr/share/doc/roomkit/changelog.gz; do
  check "the package holds $f" grep -qxF "$f" "$work/contents"
done
check "everything is under /usr (got: $(grep -v '^usr/' "$work/contents" | head -n3))" \
  test -z "$(grep -v '^usr/' "$work/contents")"
check "nothing under /usr/local" test -z "$(grep '^usr/local' "$work/contents")"
check "the package is roomkit" test "$(field Package)" = roomkit
check "section editors, priority optional (got $(field Section), $(field Priority))" \
  test "$(field Section)/$(field Priority)" = editors/optional
check "it depends on the ncurses library (got: $(field Depends))" grep -q 'libncursesw6' <<<"$(field Depends)"

root=$work/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
installed=$root/usr/bin/roomkit
line=$("$installed" --version)
check "the unpacked program tells its version (status $?)" test -n "$line"
version=$(grep -oE 'V[0-9][0-9.]*' <<<"$line" | head -n1)
version=${version#V}
check "the package version is the program's ($(field Version) against '$line')" test "$(field Version)" = "$version"
check "the changelog starts at that version" \
  grep -q "^roomkit ($version) " < <(gzip -dc "$root/usr/share/doc/roomkit/changelog.gz" | head -n1)

world=$work/world
mkdir -p "$world"
cp "$src"/examples/WORK.WLD "$src"/examples/WORK.MOB "$world"/
(cd "$world" && timeout 20 "$installed" --check WORK WORK >check.txt 2>&1)
status=$?
# The sample's files end without the "$" lines DikuMUD's loader looks for.
check "--check on the sample world: status 4 (got $status)" test "$status" -eq 4
check "--check on the sample world: the report" grep -q "^Checked WORK.WLD" "$world/check.txt"
check "--check on the sample world: the verdict" grep -q "^DikuMUD will not boot this world" "$world/check.txt"

# A session in a directory without HELP.MUD takes the one in the package: a
# topic added to that copy shows in the list of subjects.
printf '#FROMPACKAGE\r\nThis copy came with the package.\r\n#\r\n' >>"$root/usr/share/roomkit/HELP.MUD"
(cd "$world" && printf '\n\n\nlook\nhelp ?\nquit\ny\n' | timeout 20 "$installed" >session.txt 2>session.err)
status=$?
check "a session: status 0 (got $status; $(head -c 300 "$world/session.err"))" test "$status" -eq 0
check "a session: the start location is shown" has "The Builder's Workshop [0]" "$world/session.txt"
check "a session: the packaged HELP.MUD is read" has "  FROMPACKAGE" "$world/session.txt"
check "a session: the settings are written" test -f "$world/MUDDEFS.MUD"

if command -v man >/dev/null 2>&1; then
  found=$(man -M "$root/usr/share/man" -w roomkit 2>&1)
  check "man finds the page where it is installed (got $found)" \
    test "$found" = "$root/usr/share/man/man1/roomkit.1.gz"
  LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$found" \
    >/dev/null 2>"$work/man.err"
  check "the installed page renders without a warning ($(head -c 300 "$work/man.err"))" test ! -s "$work/man.err"
fi

if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1
  status=$?
  grep -v "^running with root privileges" "$work/lintian.txt"
  check "lintian reports no error (status $status)" test "$status" -eq 0
else
  echo "note: lintian is not installed; the package was not linted"
fi

[ $fail -ne 0 ] && exit 1
echo "package_check: all passed"
