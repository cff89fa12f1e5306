#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Extra arguments go to the game (e.g. --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh default
exec build/kidsaw "$@"
