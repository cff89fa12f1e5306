// Photos from outside the assets: the checks before they are decoded, their EXIF orientation, and the
// pixel work on decoded pictures (turning upright, fitting to a size, cutting a piece through a mask).
// Plain pixels only, so every platform shares it and the tests see exact colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A rectangle in a picture's own pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The JPEG a photo was prepared into, or nothing.
using PhotoResult = std::optional<std::vector<unsigned char>>;

// A file the platform's picker handed over: its bytes and its name without the folder.
struct PickedFile {
    std::vector<unsigned char> bytes;
    std::string name;
};

// The most pixels a photo brought in may have before it is decoded (a phone's 48-megapixel photo is
// refused; 40 million pixels already take 160 MB decoded), and its longest side.
inline constexpr long long kMaxPhotoPixels = 40'000'000;
inline constexpr int kMaxPhotoSide = 16384;

// Why bytes brought in as a photo must not be decoded: not a JPEG or PNG, cut short, no size in its
// header, or stating more than kMaxPhotoPixels or a side over kMaxPhotoSide. Nothing when they may be.
std::optional<std::string> photoRefusal(std::string_view bytes);

// The orientation (1 to 8) the Exif block of a JPEG's APP1 segment states, 1 for upright, for anything
// without one, and for a value out of range or a block that runs past its segment.
int exifOrientation(std::string_view bytes);

// A decoded picture: four bytes a pixel, red, green, blue and alpha, row by row without padding.
struct Rgba {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    Rgba() = default;
    Rgba(int width, int height);
    std::uint8_t* at(int x, int y) {
        return &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) *
                   4];
    }
    const std::uint8_t* at(int x, int y) const {
        return &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) *
                   4];
    }
};

// The picture as it is meant to be seen, for an EXIF orientation of 1 to 8 (2 mirrored, 3 turned half
// round, 4 upside down mirrored, 5 to 8 the sideways ones; 6 is a camera held upright, turned a quarter
// clockwise to show it). Any other value leaves it as it is.
Rgba upright(Rgba picture, int orientation);

// The picture scaled to cover w x h (the smaller scale that fills both sides) and centred on it, the
// overflow cropped; transparency laid on white. Each output pixel is the mean of the source pixels it
// covers, so a large photo shrinks without shimmer.
Rgba cover(const Rgba& picture, int w, int h);

// A piece of `photo`: the part `part` scaled to the mask's size, seen through `mask`. The mask's alpha is
// the piece's shape and its colour the piece's light: mid grey (128) leaves the photo as it is, darker
// darkens it towards black (the outline, the shade under a knob), lighter lightens it towards white.
// The result has the mask's size and alpha; where the part lies outside the photo it is transparent.
Rgba maskPhoto(const Rgba& photo, const Rgba& mask, PixelRect part);

}  // namespace engine
