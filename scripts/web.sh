#!/usr/bin/env bash
# Builds the web version with Debian's emscripten into build-web/ (its page build-web/index.html), installing
# what it needs, and serves that folder on http://127.0.0.1:8080/ (PORT to change it). `--build-only` builds
# and exits. Any static web server can serve build-web/ as it is.
# Usage: scripts/web.sh [--build-only]
set -euo pipefail
source "$(dirname "$0")/lib/usage.bash"
cd "$(dirname "$0")/.."
only_flags --build-only "$@"
scripts/setup.sh web
if ! given --build-only; then
  port="${PORT:-8080}"
  echo "Kidsaw: http://127.0.0.1:$port/"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
fi
