#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under ASan and UBSan and runs each for SECONDS (default 20).
# Each starts from its committed corpus in tests/fuzz/corpus and keeps what it finds in
# build-fuzz/corpus; a crashing input is left in build-fuzz/ and fails the run.
# Uses clang-14 (Debian 12's, which setup.sh installs) or else the clang on PATH.
# Usage: scripts/fuzz.sh [SECONDS | --runs N] [TARGET...]   (targets: settings progress number driver photo)
set -euo pipefail
source "$(dirname "$0")/lib/usage.bash"
cd "$(dirname "$0")/.."
limit=(-max_total_time=20)
what="20 s"
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) show_usage ;;
    --runs)
      [[ "${2:-}" =~ ^[0-9]+$ ]] || usage_error "--runs needs a number of runs"
      limit=(-runs="$2")
      what="$2 runs"
      shift 2
      ;;
    settings | progress | number | driver)
      targets+=("$1")
      shift
      ;;
    *)
      [[ "$1" =~ ^[0-9]+$ ]] || usage_error "unknown argument: $1"
      limit=(-max_total_time="$1")
      what="$1 s"
      shift
      ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(settings progress number driver photo)

# find_clang: sets cc and cxx to a clang whose runtime folder holds libFuzzer, else fails.
find_clang() {
  local v
  for v in -14 ""; do
    cc="$(command -v "clang$v" || true)"
    cxx="$(command -v "clang++$v" || true)"
    if [ -n "$cc" ] && [ -n "$cxx" ] &&
      compgen -G "$("$cxx" --print-runtime-dir 2>/dev/null)/libclang_rt.fuzzer*.a" >/dev/null; then
      return 0
    fi
  done
  return 1
}
find_clang || { scripts/setup.sh --packages-only && find_clang; } ||
  { echo "fuzz.sh: no clang with libFuzzer (clang-14 and libclang-rt-14-dev)" >&2; exit 1; }
# The fuzz build is the main project with KIDSAW_FUZZ on; a build-fuzz of any other configuration is redone.
grep -qs '^KIDSAW_FUZZ:BOOL=ON' build-fuzz/CMakeCache.txt || {
  rm -rf build-fuzz/CMakeCache.txt build-fuzz/CMakeFiles
  CC="$cc" CXX="$cxx" cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIDSAW_FUZZ=ON \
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
