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

# A recorded headless run: a stereo WAV as long as the run, sound on although a fresh record has it off.
"$gale" --headless --frames 60 --data-dir "$work/rec" --record-audio "$work/run.wav" >/dev/null 2>"$work/err" \
  || fail "recorded run exited $?: $(cat "$work/err")"
grep -q "sound recorded to $work/run.wav: 1.00 s" "$work/err" || fail "no recording line: $(cat "$work/err")"
[[ $(stat -c %s "$work/run.wav") == $((44 + 48000 * 4)) ]] || fail "unexpected WAV size: $(stat -c %s "$work/run.wav")"
if "$gale" --headless --frames 1 --data-dir "$work/rec" --record-audio "$work/no/dir/x.wav" 2>"$work/err"; then
  fail "a recording that cannot be written was accepted"
fi
grep -q "cannot record the sound: $work/no/dir/x.wav" "$work/err" || fail "unwritable recording not named: $(cat "$work/err")"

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
