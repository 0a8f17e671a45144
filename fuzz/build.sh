#!/bin/sh
# Builds the reader fuzzer with clang and libFuzzer (not part of the CMake
# build, whose compiler is g++). Usage: fuzz/build.sh [output dir]
# Then: cd <output dir> && ./reader_fuzzer -dict=reader.dict -timeout=10 corpus/
set -eu
SRC=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$SRC/build/fuzz}
mkdir -p "$OUT/corpus"
CXX=${CXX:-clang++}
SAN="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
COMMON="-std=c++20 -g -O1 -fno-omit-frame-pointer $(pkg-config --cflags ncursesw) -DROOMKIT_DATADIR=\"/nonexistent\" -I$SRC/src"
# Coverage feedback only from the code under test; the rest of the program
# (the console above all) is built with the sanitizers but uninstrumented.
TARGETS="files/indexes files/room_reader files/mobile_reader files/records files/stat_command
  walk/room_display shell/text_utils platform/files"
OBJ="$OUT/obj"
rm -rf "$OBJ"
mkdir -p "$OBJ"
for f in $(cd "$SRC/src" && find . -name '*.cpp' ! -name main.cpp | sort); do
  name=${f#./}
  name=${name%.cpp}
  cov=""
  for t in $TARGETS; do [ "$t" = "$name" ] && cov="-fsanitize=fuzzer-no-link"; done
  # shellcheck disable=SC2086
  $CXX $COMMON $SAN $cov -c "$SRC/src/$name.cpp" -o "$OBJ/$(echo "$name" | tr / _).o"
done
# shellcheck disable=SC2086
$CXX $COMMON $SAN -fsanitize=fuzzer "$SRC/fuzz/reader_fuzzer.cpp" "$OBJ"/*.o \
  $(pkg-config --libs ncursesw) -o "$OUT/reader_fuzzer"
cp "$SRC/fuzz/reader.dict" "$OUT/"
# Seeds: the sample worlds, and each world paired with its mobile file.
for f in "$SRC"/examples/WORK.WLD "$SRC"/examples/WORK.MOB "$SRC"/tests/data/world/*; do
  [ -f "$f" ] && cp "$f" "$OUT/corpus/seed-$(basename "$f")"
done
{ cat "$SRC/examples/WORK.WLD"; printf '@@MOB@@\n'; cat "$SRC/examples/WORK.MOB"; } > "$OUT/corpus/seed-work-pair"
if [ -f "$SRC/tests/data/world/harbour.wld" ]; then
  { cat "$SRC/tests/data/world/harbour.wld"; printf '@@MOB@@\n'; cat "$SRC/tests/data/world/harbour.mob"; } > "$OUT/corpus/seed-harbour-pair"
fi
# Lines around the 255-character cut, with CRs before and inside the line end.
awk 'BEGIN { for (n = 253; n <= 257; n++) { s = sprintf("%*s", n, ""); gsub(/ /, "a", s);
  printf "#%d\r\n%s\r\r\n%s\r\nx\ry\r\n~\r\n", n, s, s } printf "#9\r\nend\r" }' \
  >"$OUT/corpus/seed-long-cr"
echo "built $OUT/reader_fuzzer"
