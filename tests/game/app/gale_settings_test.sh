#!/usr/bin/env bash
# The shipped scene's app settings: the mixer exposes the volumes the sound setting
# switches, and a run keeps the player's choices as saved.
set -u
gale=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$work/data"
save="$work/data/SavedData.json"

for choice in '{"vibrationEnabled":false,"soundsEnabled":true,"joystickEnabled":true}' '{"soundsEnabled":false}'; do
  printf '%s' "$choice" > "$save"
  "$gale" --headless --frames 30 --data-dir "$work/data" >/dev/null 2>"$work/err" || fail "run exited $?: $(cat "$work/err")"
  ! grep -F "[warning] AppSettings" "$work/err" || fail "the scene's settings miss the mixer's volumes ($choice)"
  # The way to the menu equips the default items and rewrites the file; every choice stays.
  IFS=, read -ra pairs <<<"${choice:1:${#choice}-2}"
  for pair in "${pairs[@]}"; do
    grep -qF "$pair" "$save" || fail "a run changed the setting $pair: $(cat "$save")"
  done
done
echo ok
