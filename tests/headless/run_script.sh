#!/usr/bin/env bash
# Runs the real game headless on a script and checks the JSON lines it writes and the screenshot it takes.
# Usage: run_script.sh KIDSAW ASSETS
set -euo pipefail
kidsaw="$1"
assets="$2"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sed "s#@SHOT@#$work/menu.png#" "$here/main_menu.script" > "$work/script"
"$kidsaw" --headless --assets "$assets" --documents "$work/docs" --seed 3 --script "$work/script" > "$work/out.jsonl"

fail() { echo "FAIL: $*"; cat "$work/out.jsonl" | cut -c1-300; exit 1; }
expect() { grep -q -- "$1" "$work/out.jsonl" || fail "no line matching $1"; }

# Every line is a JSON object with a time and a kind.
while IFS= read -r line; do
  [[ "$line" == \{*\"kind\":*\"t\":* ]] || fail "not a JSON event line: $line"
done < "$work/out.jsonl"
expect '"kind":"dump".*"screen":"main"'
expect '"kind":"dump".*"name":"sceneGroup".*"name":"opiceGroup"'
# The start-up burst, out of sight: its emitter and the star type, but no tenth layer.
expect '"kind":"dump".*"emitterCount":1'
expect '"stars":{"count":1,"emitters":\["E0"\],"types":\["Test1"\]}'
grep -q '"name":"particles"' "$work/out.jsonl" && fail "the stars' group is dumped as a layer"
expect '"kind":"open","t":100.0,"url":"market://details?id=com.kidsaw.picturepuzzle"'
expect '"kind":"query","query":"finished 9 cat","result":{.*"syntax":"puzzleHotove09_02"'
expect '"kind":"error"'
expect '"channel":1,"event":"play","file":"puzzleMenuBack[0-9]*.ogg","kind":"sound"'
expect '"channel":1,"event":"stop"'
expect '"text":"system  applicationSuspend"'
expect '"text":"system  applicationResume"'
# Byte for byte: command substitution would drop a trailing line feed.
printf 'T\nT\nT\nT' | cmp -s - "$work/docs/settings.dat" || fail "settings.dat is not the 7 default bytes"
# A PNG's IHDR holds its width and height as 32-bit big-endian numbers at bytes 16 to 23.
size=$(od -An -tu1 -j16 -N8 "$work/menu.png" | tr -s ' ')
[ "$size" = " 0 0 5 0 0 0 3 32" ] || fail "screenshot is not 1280 x 800: $size"
echo "headless main menu script: all checks passed"
