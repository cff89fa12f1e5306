// Decoding a PNG from memory into an SDL surface with libpng's handlers pointed at the game's log.
#include "engine/render/PngImage.h"

#include <algorithm>
#include <csetjmp>
#include <vector>

namespace engine {

void pngWarning(png_structp png, png_const_charp message) {
    auto* messages = static_cast<PngMessages*>(png_get_error_ptr(png));
    if (messages->log)
        messages->log(std::string("libpng: ") + message);
}

void pngError(png_structp png, png_const_charp message) {
    static_cast<PngMessages*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

namespace {

// What the decoding changes between its jump point and a jump back, kept in memory libpng holds a pointer
// to, so none of it is left in a register the jump would restore.
struct Decoding {
    std::string_view bytes;
    std::size_t at = 0;
    SDL_Surface* surface = nullptr;
    std::vector<png_bytep> rows;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<Decoding*>(png_get_io_ptr(png));
    if (n > r->bytes.size() - r->at)
        png_error(png, "the file ends inside a chunk");
    std::copy_n(r->bytes.data() + r->at, n, out);
    r->at += n;
}

}  // namespace

SDL_Surface* decodePng(std::string_view bytes, PngMessages& messages) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &messages, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        messages.error = "out of memory";
        return nullptr;
    }
    Decoding d{bytes, 0, nullptr, {}};
    png_set_read_fn(png, &d, readFromMemory);
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        SDL_FreeSurface(d.surface);
        return nullptr;
    }
    png_read_info(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png);  // palettes and grey under 8 bits to 8-bit channels, transparency to alpha
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const auto w = static_cast<int>(png_get_image_width(png, info));
    const auto h = static_cast<int>(png_get_image_height(png, info));
    d.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!d.surface)
        png_error(png, "out of memory");
    d.rows.resize(static_cast<std::size_t>(h));
    for (std::size_t y = 0; y < d.rows.size(); ++y)
        d.rows[y] =
            static_cast<png_bytep>(d.surface->pixels) + y * static_cast<std::size_t>(d.surface->pitch);
    png_read_image(png, d.rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return d.surface;
}

}  // namespace engine
