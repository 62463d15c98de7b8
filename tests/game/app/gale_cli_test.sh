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

cp -r "$assets" "$work/noscene"
rm "$work/noscene/scenes/Main.json"
if "$gale" --validate --assets "$work/noscene" 2>"$work/err"; then fail "data without its scene validated"; fi
grep -q 'scenes/Main.json: expected the scene the game starts from' "$work/err" || fail "the missing scene is not named: $(cat "$work/err")"

# Texts that once crashed every start: a number beyond a double, nesting 60 000 deep. The saved
# file is moved aside, the settings file is reported, and the game plays on.
deep=$(printf '{"x":%s%s,"spinWheelLeft":1}' "$(printf '%.0s[' $(seq 60000))" "$(printf '%.0s]' $(seq 60000))")
for text in '{"x":1e400}' "$deep"; do
  mkdir -p "$work/hostile" && rm -rf "$work/hostile"/*
  printf '%s' "$text" > "$work/hostile/SavedData.json"
  printf '%s' "$text" > "$work/hostile/publisher_sdk.json"
  "$gale" --headless --frames 30 --data-dir "$work/hostile" >/dev/null 2>"$work/err" || fail "a hostile text stopped the game: $(tail -3 "$work/err")"
  [[ -f "$work/hostile/SavedData.json.damaged" ]] || fail "the hostile saved file was not moved aside: $(cat "$work/err")"
  grep -q 'Publisher SDK: .*publisher_sdk.json' "$work/err" || fail "the hostile settings file is not reported"
done

if "$gale" --frames 2>/dev/null; then fail "a missing value was accepted"; fi
"$gale" --help | grep -q -- '--headless' || fail "--help does not mention --headless"
echo ok
