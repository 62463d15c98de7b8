#!/usr/bin/env bash
# gale --tour: every screen state of the list is written as a 720x1280 PNG, and a menu with a
# dangling reference stops validation naming the file and the JSON path.
set -u
gale=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$("$gale" --tour "$work/tour" 2>"$work/err") || fail "--tour exited $?: $(tail -n 5 "$work/err")"
for name in message_popup play_hud quit_confirm main_menu settings_open rewards_popup weapon_wheel weapon_change shop_skins shop_dances shop_pets; do
  printf '%s\n' "$out" | grep -q "/$name.png$" || fail "$name.png not listed: $out"
done
while IFS= read -r png; do
  [[ -f $png ]] || fail "listed but missing: $png"
  # PNG signature, then the header's width and height (720 x 1280).
  [[ $(head -c 8 "$png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "not a PNG: $png"
  [[ $(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n') == 000002d000000500 ]] || fail "not 720x1280: $png"
done <<< "$out"

cp -r "$assets" "$work/broken"
sed -i 's|"messagePopup": "UI/MessagePopup"|"messagePopup": "UI/NoSuchPopup"|' "$work/broken/scenes/Main.json"
if "$gale" --validate --assets "$work/broken" 2>"$work/err"; then fail "a dangling menu reference validated"; fi
grep -q 'scenes/Main.json: .*messagePopup' "$work/err" || fail "the fault is not named: $(cat "$work/err")"
echo ok
