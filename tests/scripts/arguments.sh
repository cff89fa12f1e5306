#!/usr/bin/env bash
# Every script in scripts/ and bench/window.sh answers --help with its usage on stdout and exit 0, and
# refuses an argument it does not know (and a known option missing its value) with its usage on stderr and
# exit 2, before it installs, builds or runs anything: the tools they would start are stand-ins here that
# fail the test.
# Usage: arguments.sh SOURCE_DIR
set -uo pipefail
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in cmake ctest apt-get sudo dpkg-query npm node python3 clang clang-14 clang++ clang++-14 \
  clang-format clang-format-14 Xvfb xdotool; do
  printf '#!/bin/sh\necho "%s was started" >&2\nexit 97\n' "$tool" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
export PATH="$work/bin:$PATH"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# expect CODE SCRIPT ARGS...: the exit code, and the usage on the stream that code calls for, the other empty.
expect() {
  local code="$1" script="$2"
  shift 2
  (cd "$work" && bash "$src/$script" "$@") >"$work/out" 2>"$work/err"
  local got=$?
  local shown="$work/out" quiet="$work/err"
  [ "$code" = 0 ] || { shown="$work/err"; quiet="$work/out"; }
  if [ "$got" != "$code" ]; then
    fail "$script $* exited $got, not $code: $(head -3 "$work/err")"
  elif ! grep -q '^Usage: ' "$shown"; then
    fail "$script $* did not show its usage"
  elif [ -s "$quiet" ]; then
    fail "$script $* also wrote: $(head -3 "$quiet")"
  fi
}

scripts=(bench/window.sh)
for s in "$src"/scripts/*.sh; do scripts+=("scripts/${s##*/}"); done
for s in "${scripts[@]}"; do
  expect 0 "$s" --help
  expect 2 "$s" --bogus
done

# Near misses and missing values.
expect 2 scripts/test.sh --sanitise
expect 2 scripts/test.sh --sanitize --bogus
expect 2 scripts/fuzz.sh --runs
expect 2 scripts/fuzz.sh --runs many
expect 2 scripts/fuzz.sh 10 sttings
expect 2 scripts/setup.sh sanitize web
expect 2 scripts/reliability.sh --sanitize randm
expect 2 scripts/play.sh --seed
expect 2 scripts/web.sh --build-only --bogus
expect 2 bench/window.sh --seconds

[ "$failures" = 0 ] || exit 1
echo "${#scripts[@]} scripts: --help and refusals as they should be"
