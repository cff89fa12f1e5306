#!/usr/bin/env bash
# Builds the web version with Debian's emscripten into build-web/ (its page build-web/index.html) and serves
# that folder on http://127.0.0.1:8080/ (PORT to change it). `--build-only` builds and exits.
# The assets come from the native build (scripts/setup.sh generates them into build/assets).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh default
if ! dpkg-query -W -f='${Status}' emscripten 2>/dev/null | grep -q "install ok installed"; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends emscripten
fi

# Debian's configuration freezes emscripten's cache of system libraries; a copy of it with a writable
# cache in the build tree lets the first build make them (once) and every later one reuse them.
bdir="$PWD/build-web"
mkdir -p "$bdir/emcache"
{
  sed '/^FROZEN_CACHE/d' /usr/share/emscripten/.emscripten
  echo
  echo "FROZEN_CACHE = False"
  echo "CACHE = '$bdir/emcache'"
} >"$bdir/emscripten.cfg"
export EM_CONFIG="$bdir/emscripten.cfg"
export NODE_PATH=/usr/share/nodejs  # where the optimiser finds acorn

if [ ! -f "$bdir/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIDSAW_WERROR=ON \
    -DKIDSAW_ASSET_DIR="$PWD/build/assets" >/dev/null
fi
cmake --build "$bdir" -j "$(nproc)"

if [ "${1:-}" != "--build-only" ]; then
  port="${PORT:-8080}"
  echo "Kidsaw: http://127.0.0.1:$port/"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$bdir"
fi
