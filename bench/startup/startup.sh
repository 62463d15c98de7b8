#!/bin/sh
# Start-up time of the headless game to its first shown frame, pinned to one core: a first
# launch (a new data folder each run) and a returning player (a folder an earlier run wrote).
# Prints the median, min and max of
#   - first frame: from just before the process's exec to the end of its first frame (the
#     summary line's first_frame_unix_ns against this script's real-clock stamp), what the
#     player waits for;
#   - process: from exec to the process's exit, teardown included;
#   - game: the game's own wall time (the summary line's wall_time_s), which starts after the
#     designer data is loaded;
# then the saves and fsyncs of one first launch.
# Usage: bench/startup/startup.sh [GALE_BINARY] [RUNS] [CPU]
set -eu
gale=${1:-build/release/gale}
runs=${2:-20}
cpu=${3:-0}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The script itself runs on the core too, so that starting the game needs no pinning tool.
taskset -cp "$cpu" $$ >/dev/null

stats() {  # one figure a line on stdin -> "median min max"
  sort -n | awk '{ v[NR] = $1 } END { printf "median %.1f  min %.1f  max %.1f", v[int((NR + 1) / 2)], v[1], v[NR] }'
}

once() {  # data folder -> "first_frame_ms process_ms game_ms"
  t0=$(date +%s%N)
  line=$("$gale" --headless --frames 1 --data-dir "$1" 2>/dev/null | tail -n 1)
  t1=$(date +%s%N)
  game=$(printf '%s' "$line" | sed -n 's/.*"wall_time_s":\([0-9.]*\).*/\1/p')
  shown=$(printf '%s' "$line" | sed -n 's/.*"first_frame_unix_ns":\([0-9]*\).*/\1/p')
  if [ -z "$shown" ]; then
    echo "no first_frame_unix_ns in the summary line of $gale: $line" >&2
    exit 1
  fi
  echo "$(( (shown - t0) / 1000 )) $(( (t1 - t0) / 1000 )) $game" |
    awk '{ printf "%.3f %.3f %.3f\n", $1 / 1000, $2 / 1000, $3 * 1000 }'
}

for kind in first returning; do
  : >"$tmp/$kind"
  i=0
  while [ "$i" -lt "$runs" ]; do
    dir="$tmp/data-$kind-$i"
    [ "$kind" = returning ] && dir="$tmp/data-returning"
    mkdir -p "$dir"
    [ "$kind" = returning ] && [ "$i" -eq 0 ] && once "$dir" >/dev/null  # the first launch before them
    once "$dir" >>"$tmp/$kind"
    i=$((i + 1))
  done
  echo "$kind launch, $runs runs: first frame ms $(cut -d' ' -f1 "$tmp/$kind" | stats)  |  process ms $(cut -d' ' -f2 "$tmp/$kind" | stats)  |  game ms $(cut -d' ' -f3 "$tmp/$kind" | stats)"
done

if command -v strace >/dev/null; then
  dir="$tmp/data-traced"
  mkdir -p "$dir"
  strace -f -e trace=fsync,fdatasync,rename,renameat,renameat2 -o "$tmp/trace" "$gale" --headless --frames 1 --data-dir "$dir" >/dev/null 2>&1
  echo "one-frame first launch (its exit included): $(grep -c 'tmp-[0-9-]*", ".*/SavedData.json"' "$tmp/trace" || true) saves of the record, $(grep -c 'sync(' "$tmp/trace" || true) fsyncs"
fi
