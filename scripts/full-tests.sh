#!/usr/bin/env bash
# Runs what CI runs (scripts/test.sh --sanitize), then whole what it takes a share of: the generator's
# per-picture tables and its cut of all 128 pictures (KIDSAW_ALL_PICTURES=1) in both builds, and the walk
# through every picture (scripts/walk-all.sh). The long reliability runs are scripts/reliability.sh's.
# Usage: scripts/full-tests.sh
set -euo pipefail
source "$(dirname "$0")/lib/usage.bash"
cd "$(dirname "$0")/.."
only_flags "" "$@"
scripts/test.sh --sanitize
KIDSAW_ALL_PICTURES=1 build/tests/artgen_tests --gtest_filter='Catalogue/*:PiecesLayout.*'
KIDSAW_ALL_PICTURES=1 ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  build-sanitize/tests/artgen_tests --gtest_filter='Catalogue/*:PiecesLayout.*'
scripts/walk-all.sh
