// Checks on image files before they reach a decoder that cannot be trusted with them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The widest and tallest image the game decodes: a header claiming more is a broken file, refused before
// the decoder allocates for it.
inline constexpr int kMaxImageSide = 4096;

// True for a PNG whose chunks run past the end of the file or that ends before its closing IEND chunk.
// Debian's SDL_image reads such a file for ever (libpng warns about the chunk's checksum and the loader
// asks again), so the engine treats it as a broken file instead of decoding it. Anything that does not
// start with the PNG signature is left to the decoder: false.
bool pngCutShort(std::string_view bytes);

// True for a JPEG that ends before its end-of-image marker: libjpeg would fill the missing rows with grey
// and the loader hand back the partial picture without a word. Anything else: false.
bool jpegCutShort(std::string_view bytes);

// The kinds of image the decoders are handed: PNG and JPEG, which the game is made of, and the plain
// Windows bitmap (boxes of one colour written without an encoder). The image loader would take a dozen
// other kinds by their content whatever the file's name, each allocating what its header states before
// any check here could read that header.
enum class ImageKind { Png, Jpeg, Bmp, Other };
ImageKind imageKind(std::string_view bytes);

struct ImageSize {
    long long w = 0, h = 0;
};
// The size a PNG's IHDR, a JPEG's frame header (SOFn) or a bitmap's header states; nothing for any other
// file or a header that is not there.
std::optional<ImageSize> statedSize(std::string_view bytes);

// Why an image file must not be decoded (of none of the kinds above, cut short, or stating a side over
// `maxSide`), or nothing when it may be handed to the decoder.
std::optional<std::string> imageRefusal(std::string_view bytes, int maxSide = kMaxImageSide);

}  // namespace engine
