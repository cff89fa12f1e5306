#!/usr/bin/env bash
# Measures the window as a user's machine runs it: under Xvfb, whose only OpenGL is Mesa's software
# rasteriser (so the game draws with SDL's software renderer), and SDL's dummy sound device (which mixes as
# a sound card would). For each screen, reached by a headless script whose touches and keys are replayed
# on the window with xdotool: the process's CPU over a span, its busiest thread, its threads, its peak
# resident memory and the time from exec to its first drawn frame; and the peak resident memory of the
# same script run headless, and the share of the window's pixels that differ from the headless screenshot
# at the script's end (an animation that plays differs by its pictures), and how often its main thread
# wakes a second (its voluntary context switches: a screen at rest, with nothing due, sleeps until input
# and counts none; a frame that draws counts several). Two stand-in scenes of 200 objects (bench app) show
# a screen at rest and one where everything moves. A second table gives the main menu drawn each way
# KIDSAW_RENDERER forces (software, and OpenGL through the rasteriser), a third the wakeups per second of
# each screen on its own.
#
# Usage: bench/window.sh [--seconds N] [--build DIR] [SCRIPT ...]   (default: bench/screens/*.script)
# The screens of the wakeups table: bench/window.sh bench/screens/{main_menu,carousel,chooser,board}.script
# A script holds headless commands: `tap`, `down`, `move`, `up`, `drag`, `key` and `wait` are replayed
# (waits in real time); the others are skipped. Its first line, a comment, names the screen (keep it short:
# it is the table's first column). Put a new screen's script in bench/screens/ and run this again.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/usage.bash"
cd "$(dirname "$0")/.."
seconds=10
build=build
scripts=()
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) show_usage ;;
    --seconds)
      [[ "${2:-}" =~ ^[0-9]+$ ]] || usage_error "--seconds needs a whole number"
      seconds="$2"
      shift 2
      ;;
    --build)
      [ $# -ge 2 ] || usage_error "--build needs a folder"
      build="$2"
      shift 2
      ;;
    -*) usage_error "unknown argument: $1" ;;
    *)
      scripts+=("$1")
      shift
      ;;
  esac
done
[ ${#scripts[@]} -gt 0 ] || scripts=(bench/screens/*.script)
for tool in Xvfb xdotool /usr/bin/time; do
  command -v "$tool" > /dev/null || { echo "needs $tool: scripts/setup.sh bench installs it" >&2; exit 2; }
done
kidsaw="$build/kidsaw"
app="$build/bench/kidsaw_bench_app"
compare="$build/bench/kidsaw_compare_shots"
[ -x "$kidsaw" ] || { echo "no $kidsaw: build first (scripts/setup.sh)" >&2; exit 2; }

work="$(mktemp -d)"
display=":$((90 + RANDOM % 100))"
mkdir -p "$work/fb"
Xvfb "$display" -screen 0 1280x800x24 -fbdir "$work/fb" -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2> /dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do xdotool -display "$display" getmouselocation > /dev/null 2>&1 && break; sleep 0.1; done
hz=$(getconf CLK_TCK)

ticks() { awk '{print $14 + $15}' "$1"; }
# The times a thread went to sleep and was woken again (its voluntary context switches).
wakes() { awk '/^voluntary_ctxt_switches/ {print $2}' "$1"; }

# replay SCRIPT: the script's input commands on the window, which fills the screen from (0, 0).
replay() {
  local x="xdotool"
  while read -r cmd a b c d e; do
    case "$cmd" in
      wait) sleep "$(awk -v ms="$a" 'BEGIN { print ms / 1000 }')" ;;
      tap) DISPLAY=$display $x mousemove "$a" "$b" click 1 ;;
      down) DISPLAY=$display $x mousemove "$a" "$b" mousedown 1 ;;
      move) DISPLAY=$display $x mousemove "$a" "$b" ;;
      up) DISPLAY=$display $x mousemove "$a" "$b" mouseup 1 ;;
      drag)
        local steps="${e:-10}"
        DISPLAY=$display $x mousemove "$a" "$b" mousedown 1
        for i in $(seq "$steps"); do
          DISPLAY=$display $x mousemove $((a + (c - a) * i / steps)) $((b + (d - b) * i / steps))
          sleep 0.016
        done
        DISPLAY=$display $x mouseup 1 ;;
      key)
        local k="$a"
        [ "$k" = back ] && k=Escape
        case "${b:-}" in
          down) DISPLAY=$display $x keydown "$k" ;;
          up) DISPLAY=$display $x keyup "$k" ;;
          *) DISPLAY=$display $x key "$k" ;;
        esac ;;
    esac
  done < <(grep -v '^\s*#' "$1" | grep -v '^\s*$')
}

# measure NAME SCRIPT PROGRAM ARGS...: one row of the table.
measure() {
  local name="$1" script="$2"
  shift 2
  rm -rf "$work/docs" "$work/err"
  local t0
  t0=$(date +%s%N)
  DISPLAY=$display SDL_AUDIODRIVER=dummy KIDSAW_TIMING=1 "$@" --documents "$work/docs" --seed 1 \
    2> "$work/err" &
  local pid=$!
  local first=""
  for _ in $(seq 100); do
    first=$(sed -n 's/^first frame presented at \([0-9]*\) ns$/\1/p' "$work/err")
    [ -n "$first" ] && break
    sleep 0.05
  done
  [ -n "$script" ] && replay "$script"
  sleep 1
  # What the window shows now, against the headless screenshot at the script's end.
  looks="-"
  if [ -n "$script" ] && [ -x "$compare" ]; then
    { cat "$script"; echo "screenshot $work/shot.png"; } |
      "$kidsaw" --headless --documents "$work/sdocs" --seed 1 > /dev/null
    rm -rf "$work/sdocs"
    looks="$("$compare" "$work/fb/Xvfb_screen0" "$work/shot.png" || echo "?") %"
  fi
  local a b w0 w1
  a=$(ticks "/proc/$pid/stat")
  w0=$(wakes "/proc/$pid/task/$pid/status")
  declare -A before=()
  for t in /proc/"$pid"/task/*; do before[$t]=$(ticks "$t/stat"); done
  sleep "$seconds"
  b=$(ticks "/proc/$pid/stat")
  w1=$(wakes "/proc/$pid/task/$pid/status")
  local busiest=0 busiestName=""
  for t in /proc/"$pid"/task/*; do
    local d=$(($(ticks "$t/stat") - ${before[$t]:-0}))
    if [ "$d" -gt "$busiest" ]; then busiest=$d; busiestName=$(cat "$t/comm"); fi
  done
  local hwm threads
  hwm=$(awk '/^VmHWM/ {print int($2 / 1024)}' "/proc/$pid/status")
  threads=$(awk '/^Threads/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  local ms="?"
  [ -n "$first" ] && ms=$(((first - t0) / 1000000))
  local perSecond
  perSecond=$(awk -v w=$((w1 - w0)) -v s="$seconds" 'BEGIN { printf "%.1f", w / s }')
  echo "| $name | $perSecond |" >> "$work/wakeups"
  printf '| %s | %s %% | %s %% (%s) | %s | %s MB | %s ms | %s | %s |\n' "$name" \
    "$(awk -v t=$((b - a)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / hz / s }')" \
    "$(awk -v t="$busiest" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / hz / s }')" \
    "$busiestName" "$threads" "$hwm" "$ms" "$perSecond" "$looks"
}

# headlessPeak SCRIPT: peak resident memory of the script run headless, in MB.
headlessPeak() {
  /usr/bin/time -f %M "$kidsaw" --headless --documents "$work/hdocs" --seed 1 --script "$1" \
    2> "$work/time" > /dev/null
  awk '{kb = $1} END {print int(kb / 1024)}' "$work/time"
}

# Warm the files once, so the first frames are measured as a second start would see them.
"$kidsaw" --headless --documents "$work/hdocs" --script /dev/null > /dev/null

echo "Window under Xvfb (OpenGL only in software), CPU averaged over $seconds s; $(nproc) cores; $(date -u +%F)"
echo
echo "| screen | CPU | busiest thread | threads | peak RSS | first frame | wakeups/s | differs from headless | headless peak RSS |"
echo "|---|---|---|---|---|---|---|---|---|"
for s in "${scripts[@]}"; do
  name=$(head -1 "$s" | sed 's/^#\s*//')
  row=$(measure "$name" "$s" "$kidsaw")
  echo "${row} $(headlessPeak "$s") MB |"
done
if [ -x "$app" ]; then
  echo "$(measure "stand-in: 200 objects at rest" "" "$app" --still) - |"
  echo "$(measure "stand-in: 200 objects all moving" "" "$app") - |"
fi
echo
echo "The main menu drawn in software and through OpenGL (KIDSAW_RENDERER), CPU averaged over $seconds s"
echo
echo "| renderer | CPU | busiest thread | threads | peak RSS | first frame | wakeups/s | differs from headless |"
echo "|---|---|---|---|---|---|---|---|"
for renderer in software gpu; do
  measure "main menu, KIDSAW_RENDERER=$renderer" bench/screens/main_menu.script \
    env KIDSAW_RENDERER="$renderer" "$kidsaw"
done
echo
echo "Main-thread wakeups per second, over $seconds s on each screen"
echo
echo "| screen | wakeups/s |"
echo "|---|---|"
cat "$work/wakeups"
