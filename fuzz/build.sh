#!/bin/sh
# Builds the fuzzers with clang and libFuzzer (not part of the CMake build,
# whose compiler is g++). The reader fuzzer drives the index scanner and the
# record parsers from memory, the zone writer fuzzer the zone edits and the
# zone writer: they need neither files nor the terminal.
# Usage: fuzz/build.sh [output dir]
# Then: cd <output dir> && ./reader_fuzzer -dict=reader.dict -timeout=10 corpus/
#   or: cd <output dir> && ./zone_writer_fuzzer -dict=reader.dict -timeout=10 zone_corpus/
# The corpora are seeded from the fixtures of the tests.
set -eu
SRC=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$SRC/build/fuzz}
mkdir -p "$OUT/corpus" "$OUT/zone_corpus"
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
  formats/zone_edit formats/zone_writer formats/table_lines core/text_utils core/text_block"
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
# shellcheck disable=SC2086
$CXX $COMMON $SAN -fsanitize=fuzzer "$SRC/fuzz/zone_writer_fuzzer.cpp" "$OBJ"/*.o -o "$OUT/zone_writer_fuzzer"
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
# The zone writer's corpus: each zone fixture, with a few edits picked
# behind it.
for zon in "$SRC"/tests/data/zones/*.zon "$SRC"/tests/data/resets/*/*.[zZ][oO][nN]; do
  name=$(echo "${zon#"$SRC"/tests/data/}" | tr / -)
  { cat "$zon"; printf '@@OPS@@\n\001\000\003\001\005\007\002\011\004'; } >"$OUT/zone_corpus/seed-$name"
done
