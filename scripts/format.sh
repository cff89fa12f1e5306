#!/usr/bin/env bash
# Formats every tracked C++ file (.cpp, .h) with the committed .clang-format, using Debian's clang-format-14
# (setup.sh installs it) or else the clang-format on PATH. `--check` changes nothing and fails, listing
# them, when any file differs from its formatted self (scripts/test.sh runs it so).
# Usage: scripts/format.sh [--check]
set -euo pipefail
source "$(dirname "$0")/lib/usage.bash"
cd "$(dirname "$0")/.."
only_flags --check "$@"
format="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$format" ]; then
  scripts/setup.sh --packages-only
  format="$(command -v clang-format-14)"
fi
files=()
while IFS= read -r -d '' f; do files+=("$f"); done < <(git ls-files -z -- '*.cpp' '*.h')
if ! given --check; then
  printf '%s\0' "${files[@]}" | xargs -0 "$format" -i
  exit 0
fi
# --dry-run --Werror reports each place that would change as `FILE:LINE:COL: error: ...`.
if ! report="$(printf '%s\0' "${files[@]}" | xargs -0 "$format" --dry-run --Werror 2>&1)"; then
  echo "Not formatted as .clang-format says (scripts/format.sh formats them):" >&2
  listed="$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/  \1/p' <<<"$report" | sort -u)"
  echo "${listed:-$report}" >&2
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format says"
