#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the result as a desktop would: the installed game
# runs from another folder and finds its assets, the icon is there at each size, the .desktop file and the
# AppStream metainfo validate and name the same id, binary and version, and carry the translated name and
# summary of every language PO_DIR/LINGUAS lists.
# Usage: install.sh CMAKE BUILD_DIR APP_ID VERSION [PO_DIR]
set -euo pipefail
cmake="$1"
build="$2"
id="$3"
version="$4"
po="${5:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "FAIL: $*"; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" || fail "cmake --install: $(tail -3 "$work/install.log")"

# The installed program carries no debug information (the build's own copy does), and the licence comes with it.
readelf -S "$prefix/bin/kidsaw" | grep -q '\.debug_info' && fail "the installed game is not stripped"
[ -f "$prefix/share/doc/kidsaw/LICENSE" ] || fail "no LICENSE in share/doc/kidsaw"

# The installed game, started from a folder that has nothing of it.
mkdir -p "$work/elsewhere"
printf 'wait 100\ndump\nscreenshot %s\n' "$work/shot.png" > "$work/script"
(cd "$work/elsewhere" && "$prefix/bin/kidsaw" --headless --documents "$work/docs" --script "$work/script") \
  > "$work/out.jsonl" || fail "the installed game did not run"
grep -q '"kind":"dump".*"screen":"main"' "$work/out.jsonl" || fail "the installed game shows no main menu"
if grep -q '"text":"cannot ' "$work/out.jsonl"; then
  fail "the installed game misses files: $(grep -m3 '"text":"cannot ' "$work/out.jsonl")"
fi
[ -s "$work/shot.png" ] || fail "the installed game took no screenshot"

# A PNG's IHDR holds its width and height as 32-bit big-endian numbers at bytes 16 to 23.
sizes=0
for dir in "$prefix"/share/icons/hicolor/*x*; do
  n="${dir##*/}"
  n="${n%%x*}"
  icon="$dir/apps/$id.png"
  [ -f "$icon" ] || fail "no icon $icon"
  got=$(od -An -tu4 --endian=big -j16 -N8 "$icon" | tr -s ' ')
  [ "$got" = " $n $n" ] || fail "$icon is $got, not $n x $n"
  sizes=$((sizes + 1))
done
[ "$sizes" -ge 5 ] || fail "the icon comes in $sizes sizes"
for n in 48 256; do
  [ -f "$prefix/share/icons/hicolor/${n}x${n}/apps/$id.png" ] || fail "no ${n}x${n} icon"
done
[ ! -e "$prefix/share/kidsaw/assets/icons" ] || fail "the icons are installed among the game's assets too"
[ ! -e "$prefix/share/kidsaw/assets/.stamps" ] || fail "the generator's stamps are installed"

desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
desktop-file-validate "$desktop" || fail "$desktop does not validate"
appstreamcli validate --no-net "$metainfo" > "$work/as.log" || fail "$metainfo does not validate: $(cat "$work/as.log")"
grep -qx "Icon=$id" "$desktop" || fail "the .desktop file does not name the icon $id"
exec_name=$(sed -n '1,/^\[Desktop Action/s/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$prefix/bin/$exec_name" ] || fail "the .desktop file runs $exec_name, which is not installed"
# The second action starts the same program in the child lock, and that program accepts the option.
lock_exec=$(sed -n '/^\[Desktop Action child-lock\]/,/^\[/s/^Exec=//p' "$desktop")
[ "$lock_exec" = "$exec_name --child-lock" ] || fail "the child-lock action runs '$lock_exec'"
grep -q '^Actions=.*child-lock;' "$desktop" || fail "the child-lock action is not listed in Actions"
(cd "$work" && "$prefix/bin/$exec_name" --child-lock --headless --documents "$work/lockdocs" < /dev/null > "$work/lock.log") ||
  fail "the installed game refuses --child-lock"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo is not for $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo does not launch $id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
# The translations msgfmt merged in: each language's generic name in the .desktop file and its summary in
# the metainfo.
if [ -n "$po" ] && [ -f "$po/LINGUAS" ]; then
  for ll in $(grep -v '^#' "$po/LINGUAS"); do
    grep -q "^GenericName\[$ll\]=." "$desktop" || fail "the .desktop file has no GenericName[$ll]"
    grep -q "<summary xml:lang=\"$ll\">" "$metainfo" || fail "the metainfo has no summary in $ll"
  done
fi
echo "install: all checks passed"
