#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under ASan and UBSan and runs each for SECONDS (default 20).
# Each starts from its committed corpus in tests/fuzz/corpus and keeps what it finds in
# build-fuzz/corpus; a crashing input is left in build-fuzz/ and fails the run.
# Usage: scripts/fuzz.sh [SECONDS | --runs N] [TARGET...]   (targets: settings progress number driver)
set -euo pipefail
cd "$(dirname "$0")/.."
limit=(-max_total_time=20)
what="20 s"
if [ "${1:-}" = --runs ]; then
  limit=(-runs="$2")
  what="$2 runs"
  shift 2
elif [ -n "${1:-}" ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  limit=(-max_total_time="$1")
  what="$1 s"
  shift
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(settings progress number driver)

if ! command -v clang++-14 >/dev/null || [ ! -d /usr/lib/llvm-14/lib/clang/14.0.6/lib/linux ]; then
  scripts/setup.sh --packages-only
fi
# The fuzz build is the main project with KIDSAW_FUZZ on; a build-fuzz of any other configuration is redone.
grep -qs '^KIDSAW_FUZZ:BOOL=ON' build-fuzz/CMakeCache.txt || {
  rm -rf build-fuzz/CMakeCache.txt build-fuzz/CMakeFiles
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIDSAW_FUZZ=ON \
    -DKIDSAW_GENERATE_ASSETS=OFF >/dev/null
}
cmake --build build-fuzz -j "$(nproc)" --target $(printf '%s_fuzz ' "${targets[@]}")

status=0
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  echo "fuzzing $t: $what"
  (cd build-fuzz && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "./${t}_fuzz" "${limit[@]}" -timeout=10 -max_len=4096 -print_final_stats=1 \
      -artifact_prefix="$t-" "corpus/$t" "../tests/fuzz/corpus/$t" 2>"${t}.log") || {
    status=1
    echo "FAIL: ${t}_fuzz found a crash:"
    tail -40 "build-fuzz/${t}.log"
  }
  grep -aE 'stat::number_of_executed_units' "build-fuzz/${t}.log" | sed "s/^/  $t /" || true
done
exit $status
