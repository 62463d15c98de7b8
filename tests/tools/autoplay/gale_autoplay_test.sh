#!/usr/bin/env bash
# The bot on the shipped data, through the binary: a short headless run wins the first level,
# logs it, saves the advanced player level and counts it in the summary line.
set -u
gale=$1
frames=${2:-3600}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; tail -n 20 "$work/err"; exit 1; }

"$gale" --headless --autoplay --seed 1 --frames "$frames" --data-dir "$work/data" >"$work/out" 2>"$work/err" ||
  fail "the run exited $?"
summary=$(tail -n 1 "$work/out")
won=$(sed -nE 's/.*"levels_won":([0-9]+).*/\1/p' <<<"$summary")
[[ -n $won ]] || fail "no summary line: $summary"
(( won >= 1 )) || fail "the first level was not won: $summary"
victories=$(grep -cxF "[info] VICTORY" "$work/err")
(( victories == won )) || fail "$victories VICTORY lines for $won levels won"
# The player level is the count stored under the player-level category (11).
save=$(cat "$work/data/SavedData.json")
keys=$(sed -nE 's/.*"inventory":\{"keys":\[([^]]*)\],"values":\[([^]]*)\].*/\1/p' <<<"$save")
values=$(sed -nE 's/.*"inventory":\{"keys":\[([^]]*)\],"values":\[([^]]*)\].*/\2/p' <<<"$save")
IFS=, read -ra counts <<<"$values"
level=0
i=0
while read -r key; do
  [[ $key == *'"type":11,'* ]] && level=${counts[$i]}
  i=$((i + 1))
done < <(grep -oE '\{[^}]*\}' <<<"$keys")
(( level == won )) || fail "saved player level $level after $won wins: $save"
echo "ok: $summary"
