#!/usr/bin/env bash
# The real executable's answers to its command line: --help, --version, a bad option, and a missing or
# empty assets folder, a folder that is not the game's assets, a damaged stamp and the assets of another
# version, each with its exit code and what it writes where.
# Usage: command_line.sh KIDSAW ASSETS VERSION
set -uo pipefail
kidsaw="$1"
assets="$2"
version="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/empty" "$work/docs"
failed=0

# check NAME WANT_CODE OUT_PATTERN ERR_PATTERN ERR_LINES -- ARGS...: runs kidsaw with ARGS; OUT_PATTERN and
# ERR_PATTERN are extended regular expressions ("" wants the stream empty); ERR_LINES counts stderr's lines
# ("*" for any number).
check() {
  local name="$1" want="$2" outpat="$3" errpat="$4" errlines="$5"
  shift 6
  "$kidsaw" "$@" > "$work/out" 2> "$work/err" < /dev/null
  local code=$?
  local problem=""
  [ "$code" -eq "$want" ] || problem="exit code $code, not $want"
  if [ -z "$outpat" ]; then
    [ -s "$work/out" ] && problem="$problem; standard output is not empty"
  else
    grep -Eq -- "$outpat" "$work/out" || problem="$problem; standard output lacks /$outpat/"
  fi
  if [ -z "$errpat" ]; then
    [ -s "$work/err" ] && problem="$problem; standard error is not empty"
  else
    grep -Eq -- "$errpat" "$work/err" || problem="$problem; standard error lacks /$errpat/"
  fi
  if [ "$errlines" != "*" ]; then
    local n
    n=$(wc -l < "$work/err")
    [ "$n" -eq "$errlines" ] || problem="$problem; $n lines on standard error, not $errlines"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL: $name: ${problem#; }"
    sed 's/^/  out: /' "$work/out" | head -5
    sed 's/^/  err: /' "$work/err" | head -5
    failed=1
  fi
}

check "--help" 0 '^usage: kidsaw .*--fullscreen' "" 0 -- --help
# Every option the parser takes has its own help line: the option, its value's name, then what it does.
"$kidsaw" --help > "$work/help"
for option in --fullscreen --child-lock "--assets DIR" "--documents DIR" "--seed N" --headless \
  "--script FILE" --version; do
  grep -Eq -- "^  $option(, -[a-z])? +[a-z]" "$work/help" || { echo "FAIL: --help has no line for $option"; failed=1; }
done
check "--version" 0 "^kidsaw $version\$" "" 0 -- --version
check "unknown option" 2 "" '^kidsaw: unknown option --bogus$' 5 -- --bogus
check "option without its value" 2 "" '^usage: ' 5 -- --headless --seed
check "missing assets folder, headless" 2 "" "$work/none.*generate the assets" 1 -- \
  --headless --assets "$work/none" --documents "$work/docs"
check "empty assets folder, window" 2 "" "$work/empty.*generate the assets" 1 -- \
  --assets "$work/empty" --documents "$work/docs"
: > "$work/docs/x"
check "assets folder that is a file" 2 "" "$work/docs/x.*generate the assets" 1 -- \
  --headless --assets "$work/docs/x" --documents "$work/docs"
# A folder of other files (as /usr/share is), one with a damaged stamp, and the assets stamped by another
# version: the last plays after one warning line.
mkdir -p "$work/other" "$work/damaged"
: > "$work/other/README"
: > "$work/damaged/README"
printf '{"made": "kidsaw assets", "files": ' > "$work/damaged/assets-stamp.json"
check "a folder that is not the assets" 2 "" "$work/other .*assets-stamp.json.*generate the assets" 1 -- \
  --headless --assets "$work/other" --documents "$work/docs"
check "a damaged stamp" 2 "" "$work/damaged/assets-stamp.json is damaged.*generate the assets" 1 -- \
  --assets "$work/damaged" --documents "$work/docs"
cp -as "$(realpath "$assets")/." "$work/older"
rm "$work/older/assets-stamp.json"
printf '{"made": "kidsaw assets", "files": 1, "version": "0.0.1"}' > "$work/older/assets-stamp.json"
check "the assets of another version" 0 '"kind":"log"' "generated for version 0\.0\.1, this is $version" 1 -- \
  --headless --assets "$work/older" --documents "$work/docs"
check "the generated assets" 0 '"kind":"log"' "" 0 -- --headless --assets "$assets" --documents "$work/docs"

# --add-picture opens no window and needs no assets: one line per file, 1 naming what failed, 0 when all
# were added; the record then lists what was added.
data="$(dirname "$0")/../data/engine"
mkdir -p "$work/photos"
check "--add-picture with a bad file" 1 'broken\.png: not added' "" 0 -- \
  --documents "$work/photos" --add-picture "$data/green.jpg" "$data/broken.png"
check "--add-picture with good files" 0 'f1\.png: added as "f1"' "" 0 -- \
  --documents "$work/photos" --add-picture "$data/f1.png"
printf '1\t6\tgreen\n2\t6\tf1\n' | cmp -s - "$work/photos/pictures.dat" ||
  { echo "FAIL: --add-picture: the record is not the two pictures added"; failed=1; }
check "--add-picture without a file" 2 "" '^kidsaw: --add-picture needs a file$' 5 -- --add-picture

[ "$failed" -eq 0 ] && echo "command line: all checks passed"
exit "$failed"
