#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks and builds the game and its assets (the build fetches the
# generator's pinned npm inputs itself).
# Usage: scripts/setup.sh [default|sanitize|bench|web|--packages-only]. Quick when nothing changed. The
# default list has Xvfb and x11-utils for the window's test and strace for the test that the game opens no
# socket, dbus-daemon for the file chooser's test on a bus of its own; `bench` also installs what
# bench/window.sh measures the window with besides (xdotool, GNU time) and builds the default preset; `--packages-only`
# installs and builds nothing. `web` builds the default preset (for its assets), then the web version into
# build-web/ with Debian's emscripten (sounds made MP3 with oggdec and lame), and installs the three browsers
# its tests drive (Chromium, Firefox ESR, WebKitGTK's WebDriver server with its MiniBrowser, under Xvfb) and
# their pinned npm clients. A build tree made with other values than its preset's (an older preset, or
# configured by hand) is configured again with the preset's.
set -euo pipefail
source "$(dirname "$0")/lib/usage.bash"
cd "$(dirname "$0")/.."
[ $# -le 1 ] || usage_error "one preset at most"
preset="${1:-default}"
case "$preset" in
  -h | --help) show_usage ;;
  default | sanitize | bench | web | --packages-only) ;;
  *) usage_error "unknown argument: $preset" ;;
esac

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libsystemd-dev libcairo2-dev libfreetype-dev librsvg2-dev libvorbis-dev libogg-dev libpng-dev libjpeg62-turbo-dev libimagequant-dev
  festival festvox-us-slt-hts pocketsphinx pocketsphinx-en-us fonts-comfortaa nodejs npm
  gettext libgettextpo-dev espeak-ng festvox-italp16k festival-czech festvox-czech-dita
  appstream desktop-file-utils strace dbus-daemon
  xvfb x11-utils
  clang-14 libclang-rt-14-dev clang-format-14
)
web=0
if [ "$preset" = bench ]; then
  packages+=(xdotool time)
  preset=default
elif [ "$preset" = web ]; then
  packages+=(emscripten vorbis-tools lame chromium firefox-esr webkit2gtk-driver)
  preset=default
  web=1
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
# stale_cache: whether the build tree's cache holds another value than the preset for one of its variables
# (`cmake --preset P -N` lists them as `  NAME="VALUE"`, the cache as `NAME:TYPE=VALUE`).
stale_cache() {
  local name value
  while IFS='=' read -r name value; do
    value="${value#\"}"
    value="${value%\"}"
    grep -qxF -e "$name:BOOL=$value" -e "$name:STRING=$value" -e "$name:PATH=$value" \
      -e "$name:FILEPATH=$value" -e "$name:UNINITIALIZED=$value" "$bdir/CMakeCache.txt" || return 0
  done < <(cmake --preset "$preset" -N | sed -n 's/^  \([A-Za-z_][A-Za-z0-9_]*\)\(:[A-Z]*\)\{0,1\}=/\1=/p')
  return 1
}
if [ ! -f "$bdir/CMakeCache.txt" ] || stale_cache; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset" -j "$(nproc)"

[ "$web" = 1 ] || exit 0

# Debian's configuration freezes emscripten's cache of system libraries; a copy of it with a writable
# cache in the build tree lets the first build make them (once per fresh tree) and every later one reuse them.
wdir="$PWD/build-web"
mkdir -p "$wdir/emcache"
{
  sed '/^FROZEN_CACHE/d' /usr/share/emscripten/.emscripten
  echo
  echo "FROZEN_CACHE = False"
  echo "CACHE = '$wdir/emcache'"
} >"$wdir/emscripten.cfg"
export EM_CONFIG="$wdir/emscripten.cfg"
export NODE_PATH=/usr/share/nodejs  # where emscripten's optimiser finds acorn
if [ ! -f "$wdir/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$wdir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIDSAW_WERROR=ON \
    -DKIDSAW_ASSET_DIR="$PWD/build/assets" >/dev/null
fi
cmake --build "$wdir" -j "$(nproc)"

# The browser tests' pinned clients.
if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.kidsaw-lock; then
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
  cp tests/web/package-lock.json tests/web/node_modules/.kidsaw-lock
fi
