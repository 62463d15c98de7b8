#!/usr/bin/env bash
# Runs the game binary the way the README and CI do and checks what it answers.
set -u
gale=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$("$gale" --headless --frames 120 --data-dir "$work/data" 2>"$work/err") || fail "headless run exited $?: $(cat "$work/err")"
summary=$(printf '%s\n' "$out" | tail -n 1)
for key in frames game_time_s wall_time_s levels_won levels_lost kills; do
  [[ $summary == *"\"$key\":"* ]] || fail "summary lacks $key: $summary"
done
[[ $summary == *'"frames":120'* ]] || fail "expected 120 frames: $summary"
[[ -d "$work/data" ]] || fail "the data folder was not created"

"$gale" --validate --assets "$assets" 2>"$work/err" || fail "shipped data does not validate: $(cat "$work/err")"

cp -r "$assets" "$work/broken"
printf '{"$type":"EngineSettings","fixedDeltaTime":"fast"}' > "$work/broken/settings/EngineSettings.json"
if "$gale" --validate --assets "$work/broken" 2>"$work/err"; then fail "broken data validated"; fi
grep -q 'settings/EngineSettings.json: \$.fixedDeltaTime: expected a number, got a string' "$work/err" \
  || fail "the fault is not named: $(cat "$work/err")"
if "$gale" --headless --frames 1 --assets "$work/broken" --data-dir "$work/data" 2>/dev/null; then
  fail "the game started on broken data"
fi

if "$gale" --frames 2>/dev/null; then fail "a missing value was accepted"; fi
"$gale" --help | grep -q -- '--headless' || fail "--help does not mention --headless"
echo ok
