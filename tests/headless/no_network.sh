#!/usr/bin/env bash
# The desktop game opens no socket: `kidsaw --add-picture` and a headless tour through every screen (the
# settings, the info screen, the gate passed to the family's pictures and a photo added there, a store link
# tapped, a picture solved to its completion, the photo's puzzle) run under strace, which must see no
# network call at all: no socket, connect, send or receive, in any thread or child.
# Usage: no_network.sh KIDSAW ASSETS PHOTO
# Exit code 77 (skipped) where strace is missing or may not trace.
set -euo pipefail
kidsaw="$1"
assets="$2"
photo="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

if ! command -v strace >/dev/null || ! strace -f -qq -o /dev/null true 2>/dev/null; then
  echo "skipped: strace is missing or may not trace here (scripts/setup.sh installs it)"
  exit 77
fi

# traced LOG ARGS...: kidsaw ARGS under strace, every network system call of every thread written to LOG.
traced() {
  local log="$1"
  shift
  # LeakSanitizer stops the threads by ptrace at exit, which a traced process cannot: a sanitizer build
  # checks its leaks in the other tests.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -f -qq -e trace=network -o "$log" "$kidsaw" "$@"
}

traced "$work/add.strace" --documents "$work/docs" --add-picture "$photo" >"$work/add.out"
grep -q 'added as' "$work/add.out" || fail "the photo was not added: $(cat "$work/add.out")"

# The tour up to the gate before the family's pictures; the digits it asks for and where their keys are
# come from its dump (the same on the traced run: one seed, one virtual clock).
{
  cat <<'EOF'
wait 1500
dump
tap 640 470
wait 1500
dump
wait 1500
tap 1100 740
tap 640 300
wait 1500
dump
tap 214 164
wait 1500
dump
EOF
  cat "$(dirname "$0")/giraffe.script"
  cat <<'EOF'
wait 4000
dump
key back
wait 1500
key back
wait 1500
key back
wait 1500
tap 1200 70
wait 1000
dump
key back
wait 1500
tap 60 60
wait 1000
dump
tap 150 60
wait 300
dump
EOF
} >"$work/to-gate"
"$kidsaw" --headless --assets "$assets" --documents "$work/first" --seed 9 --script "$work/to-gate" >"$work/first.jsonl"
gate="$(grep '"kind":"dump"' "$work/first.jsonl" | tail -1)"
taps="$(jq -r '.state.gate.code[] as $d | .overlay[].children[] | select(.ID == $d and .listeners == ["gateDigitTouch"])
  | "tap \(.x + .w / 2) \(.y + .h / 2)"' <<<"$gate")"
[ "$(wc -l <<<"$taps")" = 3 ] || fail "the gate before the family's pictures did not open: $(cut -c1-300 <<<"$gate")"

{
  cat "$work/to-gate"
  echo "$taps"
  cat <<EOF
wait 500
dump
tap 1180 728
pick $photo
key return
wait 500
key back
wait 1500
key back
wait 1500
tap 640 470
wait 1500
drag 300 350 900 350 12
wait 600
tap 640 300
wait 1200
tap 780 240
wait 1500
dump
EOF
} >"$work/tour"
traced "$work/tour.strace" --headless --assets "$assets" --documents "$work/docs" --seed 9 --script "$work/tour" \
  >"$work/tour.jsonl"

# The tour saw every screen, opened the store link (the headless host only reports it) and wrote no error.
for screen in main carousel chooser board completion settings info pictures; do
  grep -q "\"kind\":\"dump\".*\"screen\":\"$screen\"" "$work/tour.jsonl" || fail "the tour never reached $screen"
done
grep -q '"kind":"open"' "$work/tour.jsonl" || fail "the store link was not tapped"
grep -q '"kind":"error"' "$work/tour.jsonl" && fail "the driver refused: $(grep '"kind":"error"' "$work/tour.jsonl")"
[ "$(grep '"kind":"dump"' "$work/tour.jsonl" | tail -1 | jq -r '"\(.screen) \(.state.currentSet)"')" = "board 12" ] ||
  fail "the tour did not end on the family's own picture's board"

for log in add tour; do
  calls="$(grep -v -e '+++ exited' -e '--- SIG' "$work/$log.strace" || true)"
  [ -z "$calls" ] || fail "network calls in $log: $(head -5 <<<"$calls")"
done
echo "no socket opened: kidsaw --add-picture and a tour through every screen"
