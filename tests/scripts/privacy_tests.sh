#!/usr/bin/env bash
# Every test the privacy statement of docs/parents.md names exists: each `name` in its Privacy section is a
# CTest test (a GoogleTest name may stand without its instantiation's prefix and parameter), and each quoted
# browser step ("...") with tests/web/browser.mjs beside it is a check that file makes.
# Usage: privacy_tests.sh SOURCE_DIR BUILD_DIR CTEST
set -euo pipefail
src="$1"
build="$2"
ctest="$3"
section="$(sed -n '/^## Privacy/,/^## /p' "$src/docs/parents.md")"
listed="$("$ctest" --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')"
failed=0
named=0
while IFS= read -r name; do
  [[ "$name" == *" "* || "$name" == */* || "$name" == *.sh || "$name" == *.mjs || "$name" == kidsaw\ * ]] && continue
  [[ "$name" == *.* || "$name" == *_* ]] || continue
  named=$((named + 1))
  grep -Eq "^([A-Za-z0-9_]+/)?${name//./\\.}(/.*)?$" <<<"$listed" || { echo "FAIL: no test $name"; failed=1; }
done < <(grep -o '`[^`]*`' <<<"$section" | tr -d '`' | sort -u)
while IFS= read -r step; do
  named=$((named + 1))
  sed "s/\\\\'/'/g" "$src/tests/web/browser.mjs" | grep -qF -- "$step" || { echo "FAIL: tests/web/browser.mjs has no step \"$step\""; failed=1; }
done < <(tr '\n' ' ' <<<"$section" | sed 's/  */ /g' | grep -o 'step "[^"]*"' | sed 's/^step "//; s/"$//')
[ "$named" -gt 0 ] || { echo "FAIL: the Privacy section names no test"; exit 1; }
[ "$failed" = 0 ] || exit 1
echo "every test the privacy statement names exists"
