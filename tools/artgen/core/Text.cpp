// Comfortaa Bold through FreeType and cairo-ft: measuring and drawing outlined, shadowed text.
#include "core/Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "core/Language.h"

namespace artgen {

namespace {

// What is drawn for an English text: the context's language's text where it has one.
const std::string& shownText(const Context& ctx, const std::string& text) {
    // With no language in the context the English text is drawn as it stands.
    if (!ctx.language) {
        return text;
    }
    // Only a text the language really changes must be in the job's list, so an omission shows up
    // as a failed job instead of a translated image that nothing declared.
    if (ctx.language->changes("", text) &&
        (!ctx.texts || std::find(ctx.texts->begin(), ctx.texts->end(), text) == ctx.texts->end())) {
        throw std::runtime_error("draws \"" + text + "\", which its job does not list among its texts");
    }
    return ctx.language->text("", text);
}

// One FreeType library and one face per font file for the whole run; never freed (they live as long as
// the cached cairo faces that use them).
struct FontCache {
    // Guards both members below; gameFont holds it through the whole lookup and load.
    std::mutex mutex;
    FT_Library library = nullptr;
    std::map<fs::path, cairo_font_face_t*> faces;
};

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // Empty text still counts as one line, so `lines.size() - 1` in measureText cannot wrap
    // around. A final '\n' adds no line: "A\n" gives one, "A\nB" two.
    if (lines.empty()) {
        lines.emplace_back();
    }
    return lines;
}

// Takes 0xRRGGBB apart by shifts: 0x3B2F5C gives 59, 47 and 92, each divided by 255 for cairo's 0
// to 1 range.
void setHex(cairo_t* cr, unsigned hex, double alpha) {
    cairo_set_source_rgba(cr, ((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0,
                          alpha);
}

// Measures with the font already set on `cr`, so selectFont has to set it first. It uses the
// advance, not the inked width, as drawText does for alignment.
double widestLine(cairo_t* cr, const std::vector<std::string>& lines) {
    double widest = 0;
    for (const std::string& line : lines) {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, line.c_str(), &ext);
        widest = std::max(widest, ext.x_advance);
    }
    return widest;
}

// Selects the font at the style's size, shrunk to fit maxWidth; returns the size used.
double selectFont(cairo_t* cr, const Context& ctx, const std::vector<std::string>& lines,
                  const TextStyle& s) {
    cairo_set_font_face(cr, gameFont(ctx));
    cairo_set_font_size(cr, s.size);
    double size = s.size;
    if (s.maxWidth > 0) {
        const double w = widestLine(cr, lines);
        if (w > s.maxWidth) {
            // Width grows in proportion to size, so one division is enough: size 48, width 400 and
            // maxWidth 300 give 36.
            size = s.size * s.maxWidth / w;
            cairo_set_font_size(cr, size);
        }
    }
    return size;
}

}  // namespace

fs::path gameFontFile(const Context& ctx) {
    return ctx.fontsDir / "comfortaa" / "Comfortaa-Bold.ttf";
}

cairo_font_face_t* gameFont(const Context& ctx) {
    const fs::path file = gameFontFile(ctx);
    FontCache& cache = fontCache();
    // Held while loading too, so two threads asking for the same new font cannot both load it.
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.faces.find(file); it != cache.faces.end()) {
        return it->second;
    }
    if (!cache.library && FT_Init_FreeType(&cache.library) != 0) {
        throw std::runtime_error("FreeType does not start");
    }
    FT_Face face = nullptr;
    if (FT_New_Face(cache.library, file.c_str(), 0, &face) != 0) {
        throw std::runtime_error("cannot load the font " + file.string());
    }
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    if (cairo_font_face_status(cf) != CAIRO_STATUS_SUCCESS) {
        FT_Done_Face(face);
        throw std::runtime_error("cairo cannot use the font " + file.string());
    }
    // Only a face that loaded is stored, so a failure is tried again at the next call. The cache
    // keeps the reference; callers must not destroy the face they get.
    cache.faces.emplace(file, cf);
    return cf;
}

TextSize measureText(cairo_t* cr, const Context& ctx, const std::string& text, const TextStyle& style) {
    const std::vector<std::string> lines = splitLines(shownText(ctx, text));
    cairo_save(cr);
    TextSize out;
    // The size is settled first, so the width and font extents below are those after shrinking.
    out.size = selectFont(cr, ctx, lines, style);
    out.width = widestLine(cr, lines);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // Each line after the first adds one line step: two lines at size 48 and lineHeight 1.2 add
    // 57.6 pixels to ascent plus descent.
    out.height = fe.ascent + fe.descent + (lines.size() - 1) * style.lineHeight * out.size;
    cairo_restore(cr);
    return out;
}

TextSize drawText(cairo_t* cr, const Context& ctx, const std::string& text, double x, double y,
                  const TextStyle& style) {
    // Also supplies the size after shrinking, which sets the distance between baselines below.
    const TextSize size = measureText(cr, ctx, text, style);
    const std::vector<std::string> lines = splitLines(shownText(ctx, text));
    cairo_save(cr);
    selectFont(cr, ctx, lines, style);
    // cairo_save does not cover the current path, so anything the caller left there would be drawn
    // along with the letters.
    cairo_new_path(cr);
    for (size_t i = 0; i < lines.size(); ++i) {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, lines[i].c_str(), &ext);
        cairo_move_to(cr, x - ext.x_advance * style.align, y + i * style.lineHeight * size.size);
        cairo_text_path(cr, lines[i].c_str());
    }
    // Stroking and filling use up the current path, so a copy is kept and appended again for
    // shadow, outline and fill.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (style.shadow > 0) {
        // Stroke and fill drawn opaque into a group, so where they overlap the shadow is not darker.
        cairo_push_group(cr);
        // The shift belongs to the group and ends when it is popped, so outline and fill land at
        // the unshifted place.
        cairo_translate(cr, style.shadow, style.shadow);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_set_source_rgb(cr, 0, 0, 0);
        if (style.outlineWidth > 0) {
            // A stroke is centred on the letter's edge: outlineWidth 4 needs a line of 8 to show 4
            // pixels outside.
            cairo_set_line_width(cr, style.outlineWidth * 2);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.25);
    }
    if (style.outlineWidth > 0) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        setHex(cr, style.outline, 1);
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_stroke(cr);
    }
    // The fill comes last to cover the half of the outline stroke that lies inside the letters.
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    setHex(cr, style.fill, 1);
    cairo_fill(cr);
    cairo_path_destroy(path);
    cairo_restore(cr);
    return size;
}

}  // namespace artgen
