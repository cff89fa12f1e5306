#!/usr/bin/env bash
# Makes the gallery of the game's screens, docs/gallery/*.jpg, through the headless driver: the main menu,
# the carousel mid-slide, a chooser with pictures completed, a board with a star burst, a completion with
# the monkey and his bubble, the grown-ups' gate, a puzzle of a family photo (one the script takes of the
# completion) and, once the game speaks more than one language, the gate in German. The driver's virtual
# clock and a fixed seed make the same screenshots every run, and the same libjpeg settings the same JPEGs.
# Usage: scripts/gallery.sh [--check] [--kidsaw FILE] [--encoder FILE] [--assets DIR]
#   --check          make them in a temporary folder and name each committed picture that differs (exit 1)
#   --kidsaw FILE    the game to run (default: build/kidsaw, built first by scripts/setup.sh)
#   --encoder FILE   the JPEG encoder (default: build/tests/gallery/gallery_jpeg)
#   --assets DIR     the generated assets (default: build/assets)
set -euo pipefail
source "$(dirname "$0")/lib/usage.bash"
cd "$(dirname "$0")/.."
check=0 kidsaw="" encoder="" assets=""
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) show_usage ;;
    --check) check=1 && shift ;;
    --kidsaw | --encoder | --assets)
      [ $# -ge 2 ] || usage_error "$1 needs a value"
      case "$1" in
        --kidsaw) kidsaw="$2" ;;
        --encoder) encoder="$2" ;;
        --assets) assets="$2" ;;
      esac
      shift 2
      ;;
    *) usage_error "unknown argument: $1" ;;
  esac
done
if [ -z "$kidsaw" ]; then
  scripts/setup.sh default
  cmake --build build --target gallery_jpeg >/dev/null
  kidsaw=build/kidsaw
fi
encoder="${encoder:-build/tests/gallery/gallery_jpeg}"
assets="${assets:-build/assets}"

gallery=docs/gallery
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="$gallery"
[ "$check" = 0 ] || out="$work/gallery"
mkdir -p "$out" "$work/shots"

# JPEG quality of the gallery: each picture stays well under 200 KB at 1280 x 800.
quality=80
seed=5

# play NAME [OPTION...]: runs the game headless on the driver lines of standard input, with the documents
# folder $work/NAME (kept, so a later play can start from it); its screenshots are named by the lines.
play() {
  local name="$1"
  shift
  mkdir -p "$work/$name"
  sed "s#@SHOTS@#$work/shots#" >"$work/$name.script"
  "$kidsaw" --headless --assets "$assets" --documents "$work/$name" --seed "$seed" "$@" \
    --script "$work/$name.script" >"$work/$name.jsonl"
  if grep -q '"kind":"error"' "$work/$name.jsonl"; then
    echo "gallery: the driver refused a line of $name: $(grep '"kind":"error"' "$work/$name.jsonl" | head -1)" >&2
    exit 1
  fi
}

# The start of every play: the main menu, its Play button, the carousel on set 11's card.
to_carousel='wait 500
tap 640 470
wait 1500'
# The first picture of set 11, the giraffe, on the board.
to_board="$to_carousel
tap 640 300
wait 1500
tap 214 164
wait 1500"
# The giraffe's eight pieces dragged onto their places (one drag each), a star burst at each snap; the
# board's picture is taken after the fourth.
giraffe="$(grep -v '^#' tests/headless/giraffe.script)"
giraffe_four="$(head -7 <<<"$giraffe")"

play menu <<'EOF'
wait 1500
screenshot @SHOTS@/main-menu.png
EOF

# The strip held by a finger between set 11's card and set 1's.
play carousel <<EOF
$to_carousel
down 900 350
move 850 350
wait 17
move 780 350
wait 17
move 700 350
wait 17
up 700 350
wait 120
screenshot @SHOTS@/carousel.png
EOF

# Set 11 with four of its eight pictures completed: their progress file as the game writes it.
mkdir -p "$work/chooser"
printf 'F\nT\nT\nF\nT\nF\nF\nT' >"$work/chooser/puzzleMenu11.dat"
play chooser <<EOF
$to_carousel
tap 640 300
wait 1500
screenshot @SHOTS@/chooser.png
EOF

play board <<EOF
$to_board
$giraffe_four
wait 250
screenshot @SHOTS@/board.png
EOF

# The completion once the monkey has driven in and says the picture's name in his bubble.
play completion <<EOF
$to_board
$giraffe
wait 3000
screenshot @SHOTS@/completion.png
EOF

play gate --child-lock <<'EOF'
wait 1500
tap 1200 70
wait 500
screenshot @SHOTS@/gate.png
EOF

# The family's photo: the completion just taken, kept as a camera would keep it and added as a grown-up
# does, then its puzzle on the twelfth card (before set 11's) with two pieces in place.
"$encoder" "$work/shots/completion.png" "$work/party.jpg" 88
mkdir -p "$work/photo"
"$kidsaw" --documents "$work/photo" --add-picture "$work/party.jpg" >/dev/null
play photo <<EOF
$to_carousel
drag 300 350 900 350 12
wait 600
tap 640 300
wait 1200
tap 640 240
wait 1500
drag 172 169 438 324 10
wait 300
drag 1124 240 618 302 10
wait 600
screenshot @SHOTS@/photo-puzzle.png
EOF

if "$kidsaw" --help | grep -q -- --language; then
  play german --child-lock --language de <<'EOF'
wait 1500
tap 1200 70
wait 500
screenshot @SHOTS@/german.png
EOF
else
  echo "gallery: skipped the screen in German: this kidsaw has no --language"
fi

for png in "$work"/shots/*.png; do
  name="$(basename "$png" .png)"
  "$encoder" "$png" "$out/$name.jpg" "$quality"
  size=$(stat -c %s "$out/$name.jpg")
  [ "$size" -lt 204800 ] || { echo "gallery: $name.jpg is $size bytes, over 200 KB" >&2 && exit 1; }
done

if [ "$check" = 0 ]; then
  # A picture the script no longer makes does not stay behind.
  for jpg in "$gallery"/*.jpg; do
    [ -e "$work/shots/$(basename "$jpg" .jpg).png" ] || rm -f "$jpg"
  done
  echo "gallery: $(ls "$out" | wc -l) pictures in $gallery/"
  exit 0
fi
stale=0
for name in $({ ls "$out" && ls "$gallery" 2>/dev/null; } | grep '\.jpg$' | sort -u); do
  if [ ! -e "$gallery/$name" ]; then
    echo "stale: $gallery/$name is missing"
  elif [ ! -e "$out/$name" ]; then
    echo "stale: $gallery/$name is no longer made"
  elif ! cmp -s "$out/$name" "$gallery/$name"; then
    echo "stale: $gallery/$name differs from the game's current look"
  else
    continue
  fi
  stale=1
done
[ "$stale" = 0 ] || { echo "gallery: run scripts/gallery.sh and commit $gallery/" && exit 1; }
echo "gallery: every picture in $gallery/ is the game's current look"
