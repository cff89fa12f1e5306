#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks and builds the game and its assets (the build fetches the
# generator's pinned npm inputs itself).
# Usage: scripts/setup.sh [default|sanitize|bench|--packages-only]. Quick when nothing changed. `bench` also
# installs what bench/window.sh measures the window with (Xvfb, xdotool, GNU time) and builds the default
# preset; `--packages-only` installs and builds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libfreetype-dev librsvg2-dev libvorbis-dev libogg-dev libpng-dev libjpeg62-turbo-dev libimagequant-dev
  flite fonts-comfortaa nodejs npm
  appstream desktop-file-utils
  clang-14 libclang-rt-14-dev
)
if [ "$preset" = bench ]; then
  packages+=(xvfb xdotool time)
  preset=default
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# nodejs from another source may provide npm itself.
if [ ${#missing[@]} -gt 0 ] && command -v npm >/dev/null; then
  missing=("${missing[@]/npm}")
fi
missing=($(printf '%s\n' "${missing[@]}" | grep -v '^$' || true))
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "$preset" = --packages-only ] && exit 0

bdir=build
[ "$preset" = sanitize ] && bdir=build-sanitize
[ -f "$bdir/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
