// Checks on image files before they reach a decoder that cannot be trusted with them.
#pragma once

#include <string_view>

namespace engine {

// True for a PNG whose chunks run past the end of the file or that ends before its closing IEND chunk.
// Debian's SDL_image reads such a file for ever (libpng warns about the chunk's checksum and the loader
// asks again), so the engine treats it as a broken file instead of decoding it. Anything that does not
// start with the PNG signature is left to the decoder: false.
bool pngCutShort(std::string_view bytes);

}  // namespace engine
