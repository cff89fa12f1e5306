#!/usr/bin/env bash
# Walks all 128 pictures through the script driver under AddressSanitizer and UndefinedBehaviorSanitizer
# (the sanitizer run of scripts/test.sh walks every eighth). Builds the sanitizer preset first.
# Usage: scripts/walk-all.sh
set -euo pipefail
source "$(dirname "$0")/lib/usage.bash"
cd "$(dirname "$0")/.."
only_flags "" "$@"
scripts/setup.sh default   # the generated assets the sanitizer build reuses
scripts/setup.sh sanitize
KIDSAW_WALK_ALL=1 ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build-sanitize/tests/game_tests --gtest_filter='Walk.*'
