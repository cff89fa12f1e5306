#!/usr/bin/env bash
# A low-end tablet's figures for the web version: builds it (scripts/setup.sh web), then measures it in
# Debian's Chromium with the CPU slowed six times and a slow mobile network (bench/web-lowend.mjs): opening
# the page to the main menu, the bytes by then, a tap on a picture to its board, the frames while a picture's
# pieces are dragged, the tab's memory after the picture. Prints a table with the goals.
# Usage: bench/web-lowend.sh
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/usage.bash"
cd "$(dirname "$0")/.."
only_flags "" "$@"
scripts/setup.sh web >/dev/null
node bench/web-lowend.mjs build-web
