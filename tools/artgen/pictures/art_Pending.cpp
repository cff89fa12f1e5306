// First-pass stand-ins for the hand-drawn objects: a related glyph until each drawing lands.
#include "pictures/art_Objects.h"

namespace artgen::pictures::art {
namespace {
// Turns related icon glyphs into finished drawings, so that a picture can be composed before its
// own artwork exists. A call to one of the public functions draws nothing: it returns a Drawing
// made of a small lambda and the size 128 by 128. When that lambda is later run with a cairo
// context and the icon set, it passes its icon name here, and the icon's SVG is looked up and
// drawn from the origin into a 128 by 128 box. No state is kept between calls.
void standIn(cairo_t* cr, const NotoIcons& noto, const char* icon) {
    drawSvg(cr, noto.svg(icon), 0, 0, 128, 128);
}
}  // namespace

// The lambda captures nothing, so the returned Drawing depends on no local variable and can
// outlive this call. The icon name is a string literal inside the lambda's body, and its lookup
// happens when the drawing is run, not when it is made. A misspelt name therefore compiles and
// shows itself at drawing time. The size 128 by 128 repeats the box that standIn fills; change one
// without the other and the declared size no longer matches what is painted.
Drawing wateringCan() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "potted-plant"); }, 128, 128};
}
Drawing dollPram() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "baby"); }, 128, 128};
}
Drawing dollHouse() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "house"); }, 128, 128};
}
Drawing xylophone() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "musical-notes"); }, 128, 128};
}
Drawing lamp() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "light-bulb"); }, 128, 128};
}
Drawing blocks() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "input-latin-uppercase"); }, 128, 128};
}
Drawing doll() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "girl"); }, 128, 128};
}
Drawing stacker() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "chess-pawn"); }, 128, 128};
}
Drawing beachBall() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "softball"); }, 128, 128};
}
Drawing puppet() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "performing-arts"); }, 128, 128};
}
Drawing jackInTheBox() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "wrapped-gift"); }, 128, 128};
}
Drawing playDoh() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "artist-palette"); }, 128, 128};
}
Drawing cups() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "cup-with-straw"); }, 128, 128};
}
Drawing marbles() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "crystal-ball"); }, 128, 128};
}
Drawing windmill() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "cyclone"); }, 128, 128};
}
Drawing rockingHorse() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "carousel-horse"); }, 128, 128};
}
Drawing rubiksCube() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "game-die"); }, 128, 128};
}
Drawing dwarf() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "man-beard"); }, 128, 128};
}
Drawing tiara() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "crown"); }, 128, 128};
}
Drawing bracelet() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "ring"); }, 128, 128};
}
Drawing earring() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "gem-stone"); }, 128, 128};
}
// Uses the same glyph as necklace, so the two objects look identical while both come from here.
Drawing pearls() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "prayer-beads"); }, 128, 128};
}
Drawing wardrobe() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "door"); }, 128, 128};
}
// The same glyph as pearls. A picture that asks the viewer to tell the two apart can't rely on
// these drawings.
Drawing necklace() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "prayer-beads"); }, 128, 128};
}
Drawing swing() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "playground-slide"); }, 128, 128};
}
Drawing sandpit() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "beach-with-umbrella"); }, 128, 128};
}
Drawing pedalCar() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "racing-car"); }, 128, 128};
}
Drawing digger() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "building-construction"); }, 128, 128};
}
Drawing guineaPig() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "hamster"); }, 128, 128};
}
Drawing goldfish() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "tropical-fish"); }, 128, 128};
}
Drawing platypus() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "otter"); }, 128, 128};
}
Drawing ray() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "fish"); }, 128, 128};
}
Drawing seahorse() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "dragon-face"); }, 128, 128};
}
Drawing starfish() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "star"); }, 128, 128};
}
Drawing seaAnemone() {
    return {[](cairo_t* cr, const NotoIcons& n) { standIn(cr, n, "coral"); }, 128, 128};
}

}  // namespace artgen::pictures::art
