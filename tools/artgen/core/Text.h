// Text in the game's rounded font (Comfortaa Bold) for cairo drawings, usable from any thread.
#pragma once

#include <cairo.h>

#include <string>

#include "core/Job.h"

namespace artgen {

// The font file, under the context's font folder (fonts-comfortaa).
fs::path gameFontFile(const Context& ctx);

// The font as a cairo face, loaded once per file and shared (cairo serialises its use of the face).
// Throws when the file cannot be loaded.
cairo_font_face_t* gameFont(const Context& ctx);

struct TextStyle {
    double size = 48;          // font size in pixels
    unsigned fill = 0xFFFFFF;  // 0xRRGGBB
    unsigned outline = 0x3B2F5C;
    double outlineWidth = 0;  // width of the outline band outside the letters; 0 for none
    double shadow = 0;        // offset (down and right) of a 25 % black drop shadow; 0 for none
    double align = 0.5;       // 0 left, 0.5 centre, 1 right of the anchor x
    double maxWidth = 0;      // when > 0, the size shrinks so the widest line fits
    double lineHeight = 1.2;  // line spacing, in font sizes, for text with '\n'
};

struct TextSize {
    double width = 0;   // of the widest line, in pixels
    double height = 0;  // from the first line's top (ascent) to the last line's baseline + descent
    double size = 0;    // the font size used (after any shrinking for maxWidth)
};

// Measures `text` as drawText would draw it. Both draw an English text in the context's language, where
// the language has a text for it (with no context: the texts baked into images).
TextSize measureText(cairo_t* cr, const Context& ctx, const std::string& text, const TextStyle& style);

// Draws `text` with its first baseline at y, aligned about x by style.align. Returns what it drew.
TextSize drawText(cairo_t* cr, const Context& ctx, const std::string& text, double x, double y,
                  const TextStyle& style);

}  // namespace artgen
