#!/usr/bin/env bash
# The game binary and its saved file: first launch, a second launch keeping progress, and a
# damaged file moved aside rather than lost.
set -u
gale=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
fresh='{"inventory":{"keys":[],"values":[]},"currentSkin":"","playerSkinData":[],"currentWeapon":"","weaponsData":[],"currentVictoryDance":"","playerVictoryDanceData":[],"currentPet":"","petData":[],"spinWheelLeft":0,"lastIdleGetTime":-1,"currentMissions":{"missionBatchStartDate":-1,"currentMissionBatch":[],"batchSeen":false},"vibrationEnabled":true,"soundsEnabled":false,"joystickEnabled":false}'
data="$work/data"
save="$data/SavedData.json"

"$gale" --headless --frames 120 --data-dir "$data" >/dev/null 2>"$work/err" || fail "first run exited $?: $(cat "$work/err")"
grep -qxF "[info] Loading $save" "$work/err" || fail "no loading line: $(cat "$work/err")"
grep -qxF "[info] Start Game" "$work/err" || fail "no start line: $(cat "$work/err")"
[[ $(cat "$save") == "$fresh" ]] || fail "first launch wrote: $(cat "$save")"

progress='{"inventory":{"keys":[{"type":11,"id":""},{"type":0,"id":""}],"values":[7,250]},"spinWheelLeft":1,"someday":true}'
printf '%s' "$progress" > "$save"
"$gale" --headless --frames 30 --data-dir "$data" >/dev/null 2>"$work/err" || fail "second run exited $?"
[[ $(cat "$save") == "$progress" ]] || fail "a run without changes rewrote the progress: $(cat "$save")"

printf '{"inventory":{"keys":[' > "$save"
"$gale" --headless --frames 30 --data-dir "$data" >/dev/null 2>"$work/err" || fail "damaged run exited $?"
[[ $(cat "$save.damaged") == '{"inventory":{"keys":[' ]] || fail "the damaged file was not kept aside"
grep -q "^\[error\] $save: " "$work/err" || fail "the damage is not reported: $(cat "$work/err")"
[[ $(cat "$save") == "$fresh" ]] || fail "after damage without a backup the fresh record is written: $(cat "$save")"
echo ok
