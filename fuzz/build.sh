#!/bin/sh
# Builds the reader fuzzer with clang and libFuzzer (not part of the CMake
# build, whose compiler is g++). The target drives the index scanner and the
# record parsers from memory: it needs neither files nor the terminal.
# Usage: fuzz/build.sh [output dir]
# Then: cd <output dir> && ./reader_fuzzer -dict=reader.dict -timeout=10 corpus/
# The corpus is seeded from the real-world fixtures of the tests.
set -eu
SRC=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$SRC/build/fuzz}
mkdir -p "$OUT/corpus"
CXX=${CXX:-clang++}
SAN="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
COMMON="-std=c++20 -g -O1 -fno-omit-frame-pointer -I$SRC/src -I$SRC/tests"
# Coverage feedback only from the code under test; what it leans on (the
# console model behind the progress row) is built with the sanitizers but
# uninstrumented.
SOURCES="platform/console platform/cp437 platform/files platform/atomic_file platform/clock
  core/* formats/* files/*"
TARGETS="formats/index_scanner formats/record_cursor formats/record_reader formats/record_writer formats/room_reader
  formats/mobile_reader formats/room_writer formats/mobile_writer formats/object_reader formats/object_writer
  formats/records formats/record_words formats/record_check formats/zone_reader formats/zone_resets
  formats/table_lines core/text_utils core/text_block"
OBJ="$OUT/obj"
rm -rf "$OBJ"
mkdir -p "$OBJ"
for pattern in $SOURCES; do
  for f in $(cd "$SRC/src" && ls $pattern.cpp); do
    name=${f%.cpp}
    cov=""
    for t in $TARGETS; do [ "$t" = "$name" ] && cov="-fsanitize=fuzzer-no-link"; done
    # shellcheck disable=SC2086
    $CXX $COMMON $SAN $cov -c "$SRC/src/$name.cpp" -o "$OBJ/$(echo "$name" | tr / _).o"
  done
done
# shellcheck disable=SC2086
$CXX $COMMON $SAN -fsanitize=fuzzer "$SRC/fuzz/reader_fuzzer.cpp" "$OBJ"/*.o -o "$OUT/reader_fuzzer"
cp "$SRC/fuzz/reader.dict" "$OUT/"
# The corpus starts from the real-world fixtures, a world and its mobiles
# in one input each, so that every shape they hold is there from the start;
# the object and zone fixtures follow each (in turn), behind their lines.
set -- "$SRC"/tests/data/objects/*.obj
objects="$*"
set -- "$SRC"/tests/data/zones/*.zon
zones="$*"
n=0
for wld in "$SRC"/tests/data/realworld/*.wld; do
  base=${wld%.wld}
  # shellcheck disable=SC2086
  obj=$(echo $objects | cut -d' ' -f$((n % $(echo $objects | wc -w) + 1)))
  # shellcheck disable=SC2086
  zon=$(echo $zones | cut -d' ' -f$((n % $(echo $zones | wc -w) + 1)))
  n=$((n + 1))
  { cat "$wld"; printf '@@MOB@@\n'; cat "$base.mob"; printf '@@OBJ@@\n'; cat "$obj"; printf '@@ZON@@\n'; cat "$zon"; } \
    >"$OUT/corpus/seed-$(basename "$base")"
done
