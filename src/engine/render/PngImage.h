// PNG files decoded with libpng's own reading functions, whose messages go where the caller says instead
// of raw on standard error (as the image loader's defaults print them).
#pragma once

#include <SDL.h>

#include <png.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Where libpng's messages go while one file is read or written: each warning as a log line, the error
// kept for the caller to give as its reason.
struct PngMessages {
    std::function<void(const std::string&)> log;
    std::string error;
};

// libpng's handlers over a PngMessages given as the error pointer. The error handler must not return, so
// it jumps back to the setjmp of the reader or writer.
void pngWarning(png_structp png, png_const_charp message);
[[noreturn]] void pngError(png_structp png, png_const_charp message);

// The PNG in `bytes` as an RGBA surface of 8 bits a channel (palettes, grey, transparency and 16-bit
// channels expanded or reduced as the image loader does), or null with `messages.error` saying why.
SDL_Surface* decodePng(std::string_view bytes, PngMessages& messages);

}  // namespace engine
