#!/usr/bin/env bash
# Two headless bot runs with one seed replay each other: the same summary (bar its wall-
# clock figures), the same saved record (bar the real-clock stamps) and the same analytics journal.
set -u
gale=$1
frames=${2:-4800}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for run in a b; do
  "$gale" --headless --autoplay --seed 7 --frames "$frames" --data-dir "$work/$run" >"$work/$run.out" 2>"$work/$run.err" ||
    fail "run $run exited $?: $(tail -n 5 "$work/$run.err")"
  tail -n 1 "$work/$run.out" | sed -E 's/"(wall_time_s|first_frame_s|first_frame_unix_ns)":[0-9.]+,//g' >"$work/$run.summary"
  # Idle earnings and mission batches are dated by the device's clock, which a replay cannot fix.
  sed -E -e 's/"lastIdleGetTime":[0-9]+/"lastIdleGetTime":STAMPED/' \
    -e 's/"missionBatchStartDate":[0-9]+/"missionBatchStartDate":STAMPED/' "$work/$run/SavedData.json" >"$work/$run.record"
done
grep -q '"kills":' "$work/a.summary" || fail "no summary line: $(cat "$work/a.out")"
cmp -s "$work/a.summary" "$work/b.summary" || fail "summaries differ: $(cat "$work/a.summary") / $(cat "$work/b.summary")"
cmp -s "$work/a.record" "$work/b.record" || fail "saved records differ: $(diff "$work/a.record" "$work/b.record")"
cmp -s "$work/a/analytics.jsonl" "$work/b/analytics.jsonl" ||
  fail "analytics journals differ: $(diff "$work/a/analytics.jsonl" "$work/b/analytics.jsonl" | head -n 6)"
echo "ok: $(cat "$work/a.summary")"
