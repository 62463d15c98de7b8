#!/usr/bin/env bash
# The game binary and its saved file: first launch, a second launch keeping progress, and a
# damaged file moved aside rather than lost.
set -u
gale=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# What the first frame leaves: the fresh record with the first item of each kind equipped.
# Drawing the first mission batch asks whether the priced items its unlock conditions name
# are owned, which records them first.
launched='{"inventory":{"keys":[],"values":[]},"currentSkin":"default","playerSkinData":[{"id":"ninja","unlocked":false},{"id":"robot","unlocked":false},{"id":"default","unlocked":true}],"currentWeapon":"blower","weaponsData":[{"id":"tornado","unlocked":false},{"id":"shockwave","unlocked":false},{"id":"blower","unlocked":true},{"id":"bomber","unlocked":false}],"currentVictoryDance":"spin","playerVictoryDanceData":[{"id":"spin","unlocked":true}],"currentPet":"none","petData":[{"id":"none","unlocked":true}],"spinWheelLeft":0,"lastIdleGetTime":STAMPED,"currentMissions":BATCH,"vibrationEnabled":true,"soundsEnabled":false,"joystickEnabled":false}'
data="$work/data"
save="$data/SavedData.json"

"$gale" --headless --frames 120 --data-dir "$data" >/dev/null 2>"$work/err" || fail "first run exited $?: $(cat "$work/err")"
grep -qxF "[info] Loading $save" "$work/err" || fail "no loading line: $(cat "$work/err")"
grep -qxF "[info] Start Game" "$work/err" || fail "no start line: $(cat "$work/err")"
# The first launch also stamps the idle reference time and draws a batch of three missions,
# random and dated now: both matched apart.
batch='"currentMissions":\{"missionBatchStartDate":[0-9]+,"currentMissionBatch":\[(\{"missionId":"[A-Za-z0-9]+","progress":0,"complete":false,"rewardsTaken":false\},?){3}\],"batchSeen":false\}'
[[ $(sed -E -e "s/$batch/\"currentMissions\":BATCH/" -e 's/"lastIdleGetTime":[0-9]+,/"lastIdleGetTime":STAMPED,/' "$save") == "$launched" ]] || fail "first launch wrote: $(cat "$save")"

progress='{"inventory":{"keys":[{"type":11,"id":""},{"type":0,"id":""}],"values":[7,250]},"spinWheelLeft":1,"someday":true}'
printf '%s' "$progress" > "$save"
"$gale" --headless --frames 30 --data-dir "$data" >/dev/null 2>"$work/err" || fail "second run exited $?"
# Equipping the default items on the way to the menu rewrites the file; the progress stays.
grep -qF '{"inventory":{"keys":[{"type":11,"id":""},{"type":0,"id":""}],"values":[7,250]}' "$save" &&
  grep -qF '"spinWheelLeft":1,' "$save" || fail "the progress was lost: $(cat "$save")"

printf '{"inventory":{"keys":[' > "$save"
"$gale" --headless --frames 30 --data-dir "$data" >/dev/null 2>"$work/err" || fail "damaged run exited $?"
[[ $(cat "$save.damaged") == '{"inventory":{"keys":[' ]] || fail "the damaged file was not kept aside"
grep -q "^\[error\] $save: " "$work/err" || fail "the damage is not reported: $(cat "$work/err")"
# The second run's write left a backup of the progress: the damaged file is recovered from it.
grep -qF '"values":[7,250]}' "$save" || fail "after damage the progress was not recovered: $(cat "$save")"

# Ending a run leaves the foreground: time away is counted from then, not from the stamp of a
# session long ago.
sed -i -E 's/"lastIdleGetTime":[0-9]+/"lastIdleGetTime":638000000000000000/' "$save"
"$gale" --headless --frames 30 --data-dir "$data" >/dev/null 2>"$work/err" || fail "idle run exited $?"
now=$(( ($(date +%s) + 62135596800) * 10000000 ))
stamp=$(grep -oE '"lastIdleGetTime":[0-9]+' "$save" | cut -d: -f2)
(( now - stamp < 600 * 10000000 )) || fail "time away still counted from $stamp, now is $now"

# A second instance on the same folder says so and writes nothing there.
"$gale" --headless --frames 100000000 --data-dir "$data" >/dev/null 2>"$work/first" &
first=$!
for _ in $(seq 100); do [[ $(cat "$data/gale.lock" 2>/dev/null) == "$first" ]] && break; sleep 0.1; done
before=$(cat "$save")
"$gale" --headless --frames 600 --data-dir "$data" >/dev/null 2>"$work/err" || fail "second instance exited $?"
kill "$first"; wait "$first" 2>/dev/null
grep -qF "[warning] another instance of the game (process $first) is using the data folder $data; this instance plays without saving anything" "$work/err" ||
  fail "the second instance did not say so: $(cat "$work/err")"
grep -q '^\[error\]' "$work/err" && fail "the second instance reported errors: $(cat "$work/err")"
[[ $(cat "$save") == "$before" ]] || fail "the second instance changed the file"
echo ok
