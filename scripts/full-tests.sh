#!/usr/bin/env bash
# Runs what CI runs (scripts/test.sh --sanitize), then whole what it takes a share of: every sanitizer test
# (the preset leaves out the generator's slowest checks of every output), the settings, driver and photo fuzzers,
# the generator's per-picture tables, its object sounds and its cut of all 128 pictures (KIDSAW_ALL_PICTURES=1) in both builds, its review sheets,
# the walk through every picture (scripts/walk-all.sh), and the browser tests: every step and every part of
# the cache's test in Chromium, Firefox and WebKit, a first visit at all three page shapes (KIDSAW_WEB=0
# leaves them out). The long reliability runs are scripts/reliability.sh's.
# Usage: scripts/full-tests.sh
set -euo pipefail
source "$(dirname "$0")/lib/usage.bash"
cd "$(dirname "$0")/.."
only_flags "" "$@"
scripts/test.sh --sanitize
# What the sanitize preset leaves out: its whole test list once more; the settings, driver and photo fuzzers.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-sanitize -j "$(nproc)" \
  --output-on-failure
scripts/fuzz.sh 60 settings driver photo
KIDSAW_ALL_PICTURES=1 build/tests/artgen_tests --gtest_filter='Catalogue/*:PiecesLayout.*:ObjectSounds.*'
# The review sheets, which the default test preset leaves to this script.
ctest --test-dir build -R '^artgen_sheets$' --output-on-failure
KIDSAW_ALL_PICTURES=1 ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  build-sanitize/tests/artgen_tests --gtest_filter='Catalogue/*:PiecesLayout.*'
scripts/walk-all.sh
if [ "${KIDSAW_WEB:-1}" != 0 ]; then
  node tests/web/browser.mjs build-web build/kidsaw build-web/test-output
  node tests/web/cache.mjs build-web build-web/test-output
fi
