#!/usr/bin/env bash
# The real window on a laptop-sized X screen (Xvfb, 1366 x 768, no window manager): it opens at the largest
# 16:10 size that fits, centred; it carries its icon and the desktop entry's class; it draws in software
# where the only OpenGL is Mesa's rasteriser (neither loaded nor its threads) and through it when
# KIDSAW_RENDERER=gpu; and it reopens where it was left, unless that record is damaged or off the screen.
# Skips (exit 77) where Xvfb or x11-utils is missing: scripts/setup.sh installs them.
# Usage: window_xvfb.sh KIDSAW ASSETS
set -euo pipefail
kidsaw="$1"
assets="$2"
for tool in Xvfb xwininfo xprop; do
  command -v "$tool" > /dev/null || { echo "SKIP: needs $tool (Debian's xvfb and x11-utils; scripts/setup.sh)"; exit 77; }
done
work="$(mktemp -d)"
xvfb=""
game=""
cleanup() {
  [ -z "$game" ] || kill "$game" 2> /dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ ! -s "$work/err" ] || sed 's/^/  game: /' "$work/err" | head -20; exit 1; }

# A display of its own: a number drawn from a range others leave alone (-displayfd and a plain Xvfb take
# the lowest free ones), taken only where no server's socket or lock is, and kept once Xvfb answers on it.
for _ in $(seq 20); do
  n=$((300 + RANDOM % 700))
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1366x768x24 -nolisten tcp > /dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    xwininfo -root -display ":$n" > /dev/null 2>&1 && break
    kill -0 "$xvfb" 2> /dev/null || break
    sleep 0.1
  done
  kill -0 "$xvfb" 2> /dev/null && xwininfo -root -display ":$n" > /dev/null 2>&1 && break
  kill "$xvfb" 2> /dev/null || true
  xvfb=""
done
[ -n "$xvfb" ] || fail "Xvfb did not start"
export DISPLAY=":$n"
# In a sanitized build the leak checker stays off here: the window's system libraries (SDL's D-Bus
# connection, Mesa's OpenGL, unloaded before the check) keep allocations to the end that it cannot
# attribute; the game's own code is checked for leaks by the other tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The game's libraries want a runtime folder of the user's own; the test gives it one of its own.
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$work/run"

# start [ENV...]: runs the game on the screen and waits for its first frame (its place is final by then).
start() {
  : > "$work/err"
  env "$@" SDL_AUDIODRIVER=dummy KIDSAW_TIMING=1 "$kidsaw" --assets "$assets" --documents "$work/docs" \
    --seed 1 > /dev/null 2> "$work/err" &
  game=$!
  window=""
  for _ in $(seq 300); do
    if grep -q '^first frame presented' "$work/err"; then
      window=$(xwininfo -root -tree | awk '/"Kidsaw"/ && !w {w = $1} END {print w}')
      [ -z "$window" ] || break
    fi
    kill -0 "$game" 2> /dev/null || fail "the game ended before it drew"
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window named Kidsaw drawn within 30 s on $DISPLAY: $(xwininfo -root -tree 2>&1)"
}
# stop: ends the game as a desktop's session does (SIGTERM, a quit), so it writes its record.
stop() {
  kill -TERM "$game"
  wait "$game" || fail "the game ended with $? on SIGTERM"
  game=""
}
# geometry: "X Y W H" of the window's drawing area on the screen.
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
# The names of the game's threads, one a line.
threads() { cat /proc/"$game"/task/*/comm; }

# The fit: 1224 x 765 is the largest 8 x 5 multiple within 1366 x 768; centred, 71 px at each side.
start
read -r x y w h < <(geometry)
[ "$((x + w))" -le 1366 ] && [ "$((y + h))" -le 768 ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] ||
  fail "the window at $x,$y ${w}x$h is not on the 1366x768 screen"
[ "$x $y $w $h" = "71 1 1224 765" ] || fail "the window is at $x,$y ${w}x$h, not the fit 71,1 1224x765"
xprop -id "$window" WM_CLASS | grep -qx 'WM_CLASS(STRING) = "com.kidsaw.Kidsaw", "com.kidsaw.Kidsaw"' ||
  fail "wrong class: $(xprop -id "$window" WM_CLASS)"
icon=$(xprop -id "$window" _NET_WM_ICON)
grep -Eq '^_NET_WM_ICON\(CARDINAL\) =\s+Icon \(128 x 128\)' <<< "$icon" || fail "no 128 x 128 icon: ${icon:0:80}"
if grep -q 'the only OpenGL here is' "$work/err"; then
  names=$(threads)
  ! grep -q llvmpipe <<< "$names" || fail "drawing in software, yet the rasteriser's threads live: $names"
  ! grep -Eq 'swrast_dri|libLLVM' "/proc/$game/maps" || fail "drawing in software, yet OpenGL's rasteriser is loaded"
fi
stop
[ "$(cat "$work/docs/window.dat")" = "window 71 1 1224 765" ] ||
  fail "the record of the window is '$(cat "$work/docs/window.dat")'"

# Forced through OpenGL: Mesa's rasteriser draws, on threads of its own.
start KIDSAW_RENDERER=gpu
grep -q 'the only OpenGL here is' "$work/err" && fail "KIDSAW_RENDERER=gpu still drew in software"
names=$(threads)
grep -q llvmpipe <<< "$names" || echo "note: OpenGL here is not Mesa's llvmpipe: $(tr '\n' ' ' <<< "$names")"
stop

# A remembered window reopens where it was; a damaged one, or one off the screen, gives the fit.
for row in "window 100 60 800 500:100 60 800 500" "window 3000 3000 800 500:71 1 1224 765" \
  "window 100 60:71 1 1224 765" "window 1 1 1366 768:71 1 1224 765"; do
  printf '%s\n' "${row%%:*}" > "$work/docs/window.dat"
  start KIDSAW_RENDERER=software
  [ "$(geometry)" = "${row##*:}" ] || fail "with the record '${row%%:*}' the window is at $(geometry), not ${row##*:}"
  stop
done
echo "window: all checks passed"
