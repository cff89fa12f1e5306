#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. The game's window options go to it.
# Usage: scripts/play.sh [--fullscreen] [--child-lock] [--seed N] [--documents DIR] [--assets DIR]
set -euo pipefail
source "$(dirname "$0")/lib/usage.bash"
cd "$(dirname "$0")/.."
args=("$@")
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) show_usage ;;
    --fullscreen | --child-lock) shift ;;
    --seed | --documents | --assets)
      [ $# -ge 2 ] || usage_error "$1 needs a value"
      shift 2
      ;;
    *) usage_error "unknown argument: $1" ;;
  esac
done
scripts/setup.sh default
exec build/kidsaw "${args[@]}"
