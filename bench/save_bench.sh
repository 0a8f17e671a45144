#!/usr/bin/env bash
# Saving one room into a world of 30,000 rooms (about 12 MB), as a ratio to
# copying the same file with cp and flushing the copy to disk, both measured
# in the same run.
#
# The save is timed as the difference between two sessions of the program in
# transcript mode that differ only in the save: one starts, renames room
# 15000, saves it and quits; the other starts and quits. Medians over the
# runs, the sessions interleaved.
#
# Usage: bash bench/save_bench.sh [roomkit binary] [runs]
set -euo pipefail

bin=$(realpath "${1:-build/release/roomkit}")
runs=${2:-15}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$here/../examples/HELP.MUD" .

# The world of the start-up benchmark: rooms 0..29999, LF line ends.
python3 "$here/gen_world.py" PRISTINE.WLD BIG.MOB --rooms 30000 --mobs 100
cp PRISTINE.WLD BACKUP.WLD

now() { date +%s%N; }
median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

quit_session=$'BIG.WLD\nBIG.MOB\n15000\nq\ny\n'
save_session=$'BIG.WLD\nBIG.MOB\n15000\nrname The Benchmark Room\nsave r\ny\nq\ny\n'

: > t_quit; : > t_save; : > t_cp
for ((i = 0; i < runs; i++)); do
  cp PRISTINE.WLD BIG.WLD
  t0=$(now); "$bin" <<<"$quit_session" > quit.log; t1=$(now)
  echo $((t1 - t0)) >> t_quit

  cp PRISTINE.WLD BIG.WLD
  t0=$(now); "$bin" <<<"$save_session" > save.log; t1=$(now)
  echo $((t1 - t0)) >> t_save
  grep -q '^New size: ' save.log || { echo "save_bench: the save did not happen" >&2; cat save.log >&2; exit 1; }
  cmp -s BACKUP.WLD PRISTINE.WLD || { echo "save_bench: wrong backup" >&2; exit 1; }

  rm -f COPY.WLD
  t0=$(now); cp BIG.WLD COPY.WLD && sync COPY.WLD; t1=$(now)
  echo $((t1 - t0)) >> t_cp
done

size=$(stat -c %s PRISTINE.WLD)
quit_ns=$(median < t_quit)
save_ns=$(median < t_save)
cp_ns=$(median < t_cp)
awk -v q="$quit_ns" -v s="$save_ns" -v c="$cp_ns" -v size="$size" -v runs="$runs" 'BEGIN {
  d = s - q
  printf "world: 30000 rooms (gen_world.py), %d bytes; %d runs, medians\n", size, runs
  printf "save of one room: %.1f ms (session with save %.1f ms - without %.1f ms)\n", d / 1e6, s / 1e6, q / 1e6
  printf "cp + fsync of the same file: %.1f ms\n", c / 1e6
  printf "ratio save / (cp + fsync): %.2f\n", d / c
}'
