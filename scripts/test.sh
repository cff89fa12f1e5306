#!/usr/bin/env bash
# Sets up, builds and runs every test, after checking that the C++ sources are formatted (scripts/format.sh)
# and that the translations are whole and their template up to date (scripts/po.sh).
# `--sanitize` also builds and runs them under ASan and UBSan, where the longest runs take a bounded share
# (scripts/full-tests.sh runs them whole), as do the browser tests: the sanitize preset leaves out the
# generator's slowest whole-output checks (every sound, every monkey picture, two runs compared). The generator's per-picture tables take
# every eighth picture of each set (KIDSAW_PICTURE_SAMPLE=1), each set's first under the sanitizers; the check
# of the committed piece tables still cuts all 128. KIDSAW_WEB=0 leaves out the web version and its tests in Chromium, Firefox and WebKit.
# Usage: scripts/test.sh [--sanitize]
set -euo pipefail
source "$(dirname "$0")/lib/usage.bash"
cd "$(dirname "$0")/.."
only_flags --sanitize "$@"
scripts/setup.sh default
scripts/format.sh --check
scripts/po.sh check
export KIDSAW_PICTURE_SAMPLE=1
ctest --preset default
if [ "${KIDSAW_WEB:-1}" != 0 ]; then
  scripts/setup.sh web
  # A bounded share of the browser tests (scripts/full-tests.sh runs them whole): every step in Chromium,
  # the steps that differ by engine in Firefox and WebKit; the cache's parts in Chromium with a first
  # visit at one page shape, but the update of an installed page in WebKit only (Chromium looks for the new
  # build's worker a minute late here, which full-tests.sh waits for).
  out=build-web/test-output
  timeout 300 node tests/web/browser.mjs build-web build/kidsaw $out chromium
  timeout 300 node tests/web/browser.mjs build-web build/kidsaw $out --engine-steps firefox webkit
  timeout 300 node tests/web/cache.mjs build-web $out --one-shape --only=first-visit,trouble,save-data,tablet chromium
  timeout 300 node tests/web/cache.mjs build-web $out --only=update webkit
fi
if given --sanitize; then
  scripts/setup.sh sanitize
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset sanitize
  # The number and progress-file readers' fuzzers, a bounded run each; the settings and driver fuzzers, which
  # build the whole game for libFuzzer, and longer runs are scripts/full-tests.sh's and scripts/fuzz.sh's.
  scripts/fuzz.sh 5 number progress
fi
