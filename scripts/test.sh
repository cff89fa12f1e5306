#!/usr/bin/env bash
# Sets up, builds and runs every test. `--sanitize` also builds and runs them under ASan and UBSan.
# KIDSAW_WEB=0 leaves out the web version and its tests in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh default
ctest --preset default
if [ "${KIDSAW_WEB:-1}" != 0 ]; then
  scripts/setup.sh web
  timeout 300 node tests/web/browser.mjs build-web build/kidsaw build-web/test-output
fi
if [ "${1:-}" = "--sanitize" ]; then
  scripts/setup.sh sanitize
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset sanitize
  # The readers' fuzzers, a bounded run each (scripts/fuzz.sh runs them longer).
  scripts/fuzz.sh 15
fi
