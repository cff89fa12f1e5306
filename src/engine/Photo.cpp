// Checks, EXIF orientation and the pixel work on photos.
#include "engine/Photo.h"

#include <algorithm>
#include <cmath>

#include "engine/ImageFile.h"
#include "engine/Language.h"
#include "engine/Reasons.h"

namespace engine {

namespace {
// Checks encoded photo bytes, reads a JPEG's orientation and reworks decoded pixels. photoRefusal
// and exifOrientation take the encoded bytes and begin with the signature tests; upright, cover
// and maskPhoto take Rgba pictures and return a picture. exifOrientation walks the JPEG's segments
// to the Exif block and passes the TIFF data in it to orientationOf, which reads through Tiff. Its
// result, 1 to 8, is the number upright takes. No state is kept between calls.
bool isPng(std::string_view b) {
    return b.substr(0, 8) == "\x89PNG\r\n\x1a\n";
}
bool isJpeg(std::string_view b) {
    return b.substr(0, 3) == "\xff\xd8\xff";
}

// A TIFF block's numbers, in the byte order its header names.
struct Tiff {
    // A view, not a copy; offsets count from the start of the block.
    std::string_view b;
    bool little;
    std::optional<std::uint32_t> u16(std::size_t at) const {
        // Subtracting after the first test, where at + 2 could wrap round for a huge offset.
        if (at > b.size() || b.size() - at < 2)
            return std::nullopt;
        const auto c0 = static_cast<unsigned char>(b[at]), c1 = static_cast<unsigned char>(b[at + 1]);
        // The bytes 01 12 read as 0x0112 in big-endian order and as 0x1201 in little-endian.
        return little ? std::uint32_t{c0} | std::uint32_t{c1} << 8
                      : std::uint32_t{c0} << 8 | std::uint32_t{c1};
    }
    std::optional<std::uint32_t> u32(std::size_t at) const {
        // The low half comes first only in little-endian order; either half out of range makes the
        // whole number nothing.
        const auto lo = u16(little ? at : at + 2), hi = u16(little ? at + 2 : at);
        if (!lo || !hi)
            return std::nullopt;
        return *lo | *hi << 16;
    }
};

// The orientation tag (0x0112) of the first image directory of a TIFF block, or 1.
int orientationOf(std::string_view tiff) {
    // The length 4 is given because the literals contain a NUL, at which a plain conversion would
    // stop.
    if (tiff.size() < 8 || (tiff.substr(0, 4) != std::string_view("II*\0", 4) &&
                            tiff.substr(0, 4) != std::string_view("MM\0*", 4)))
        return 1;
    const Tiff t{tiff, tiff[0] == 'I'};
    const auto ifd = t.u32(4);
    if (!ifd)
        return 1;
    const auto entries = t.u16(*ifd);
    if (!entries)
        return 1;
    for (std::uint32_t i = 0; i < *entries; ++i) {
        // Each entry: tag, type, count (4 bytes), value (4 bytes; a SHORT sits in its first two).
        const std::size_t at = std::size_t{*ifd} + 2 + std::size_t{i} * 12;
        // The entry count comes from the file, so a read past the block's end also stops the
        // search. With the directory at 8, the entries start at 10, 22, 34.
        const auto tag = t.u16(at), type = t.u16(at + 2), value = t.u16(at + 8);
        if (!tag || !type || !value)
            return 1;
        // Type 3 is SHORT. The first orientation entry decides, even when its type or value is
        // unusable.
        if (*tag == 0x0112)
            return *type == 3 && *value >= 1 && *value <= 8 ? static_cast<int>(*value) : 1;
    }
    return 1;
}
}  // namespace

std::optional<std::string> photoRefusal(std::string_view bytes) {
    if (!isPng(bytes) && !isJpeg(bytes))
        return N_("it is not a JPEG or PNG picture");
    if (pngCutShort(bytes) || jpegCutShort(bytes))
        return N_("the file is cut short");
    const auto size = statedSize(bytes);
    if (!size || size->w <= 0 || size->h <= 0)
        return N_("its header states no size");
    // The sides are tested before the product, which is then at most 16384 * 16384 = 268,435,456.
    // An 8000 x 6000 picture passes the side limit but not the pixel limit.
    if (size->w > kMaxPhotoSide || size->h > kMaxPhotoSide || size->w * size->h > kMaxPhotoPixels)
        return fillIn(reasons::kTooLarge, {{"width", std::to_string(size->w)},
                                           {"height", std::to_string(size->h)},
                                           {"millions", std::to_string(kMaxPhotoPixels / 1'000'000)}});
    return std::nullopt;
}

int exifOrientation(std::string_view b) {
    if (!isJpeg(b))
        return 1;
    // The segments before the first scan: marker, length (counting itself), data.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xff)
            return 1;
        const auto marker = static_cast<unsigned char>(b[at + 1]);
        // A marker may be preceded by extra 0xff fill bytes; step over them one at a time.
        if (marker == 0xff) {
            ++at;
            continue;
        }
        const std::size_t length =
            std::size_t{static_cast<unsigned char>(b[at + 2])} << 8 | static_cast<unsigned char>(b[at + 3]);
        // 0xda starts the scan, after which no more segments are walked. A length below 2 would
        // make length - 2 wrap; the loop condition keeps the subtraction from b.size() from
        // wrapping.
        if (marker == 0xda || length < 2 || length > b.size() - at - 2)
            return 1;
        const std::string_view data = b.substr(at + 4, length - 2);
        // APP1 can hold other data than Exif, so one without this prefix is skipped and the walk
        // goes on.
        if (marker == 0xe1 && data.substr(0, 6) == std::string_view("Exif\0\0", 6))
            return orientationOf(data.substr(6));
        at += 2 + length;
    }
    return 1;
}

Rgba::Rgba(int width, int height)
    : w(width), h(height), px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

// Each output pixel is looked up in the source, so none is left unfilled.
Rgba upright(Rgba p, int o) {
    if (o < 2 || o > 8)
        return p;
    const bool sideways = o >= 5;
    Rgba out(sideways ? p.h : p.w, sideways ? p.w : p.h);
    // Each orientation as a swap of the axes, then a mirror of either.
    struct Turn {
        bool swap, mirrorX, mirrorY;
    };
    // Indexed by orientation - 2. For 6, a 4 x 3 picture becomes 3 x 4, and output (0, 0) takes
    // source (0, 2): the bottom left corner moves to the top left, a quarter turn clockwise.
    static constexpr Turn kTurns[] = {{false, true, false}, {false, true, true}, {false, false, true},
                                      {true, false, false}, {true, false, true}, {true, true, true},
                                      {true, true, false}};
    const Turn t = kTurns[o - 2];
    for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x) {
            const int u = t.swap ? y : x, v = t.swap ? x : y;
            const int sx = t.mirrorX ? p.w - 1 - u : u, sy = t.mirrorY ? p.h - 1 - v : v;
            std::copy_n(p.at(sx, sy), 4, out.at(x, y));
        }
    }
    return out;
}

Rgba cover(const Rgba& p, int w, int h) {
    Rgba out(std::max(w, 0), std::max(h, 0));
    if (p.w <= 0 || p.h <= 0 || out.px.empty())
        return out;
    // The larger ratio fills both sides. For 400 x 200 onto 100 x 100 it is 0.5, so step is 2, x0
    // is 100 and y0 is 0: columns 100 to 299 are used.
    const double scale = std::max(double(w) / p.w, double(h) / p.h);
    // The source window each output pixel covers, centred.
    const double step = 1 / scale;
    const double x0 = (p.w - w * step) / 2, y0 = (p.h - h * step) / 2;
    for (int y = 0; y < h; ++y) {
        const double fy0 = y0 + y * step, fy1 = fy0 + step;
        const int sy0 = std::clamp(static_cast<int>(std::floor(fy0)), 0, p.h - 1);
        // Not below sy0, so each output pixel has at least one source row, also when enlarging,
        // and n is never 0.
        const int sy1 = std::clamp(static_cast<int>(std::ceil(fy1)) - 1, sy0, p.h - 1);
        for (int x = 0; x < w; ++x) {
            const double fx0 = x0 + x * step, fx1 = fx0 + step;
            const int sx0 = std::clamp(static_cast<int>(std::floor(fx0)), 0, p.w - 1);
            const int sx1 = std::clamp(static_cast<int>(std::ceil(fx1)) - 1, sx0, p.w - 1);
            double sum[3] = {0, 0, 0};
            double n = 0;
            for (int sy = sy0; sy <= sy1; ++sy) {
                for (int sx = sx0; sx <= sx1; ++sx) {
                    const std::uint8_t* s = p.at(sx, sy);
                    const double a = s[3] / 255.0;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += s[c] * a + 255 * (1 - a);
                    n += 1;
                }
            }
            std::uint8_t* d = out.at(x, y);
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>(std::lround(sum[c] / n));
            d[3] = 255;
        }
    }
    return out;
}

Rgba maskPhoto(const Rgba& photo, const Rgba& mask, PixelRect part) {
    // Starts fully transparent, and pixels skipped below stay so.
    Rgba out(mask.w, mask.h);
    if (part.w <= 0 || part.h <= 0)
        return out;
    for (int y = 0; y < mask.h; ++y) {
        // Widened before multiplying, so the product can't overflow an int. With a part 200 high
        // and a mask 100 high, row 50 reads 100 rows into the part.
        const int py = part.y + static_cast<int>((static_cast<long long>(y) * part.h) / mask.h);
        for (int x = 0; x < mask.w; ++x) {
            const int px = part.x + static_cast<int>((static_cast<long long>(x) * part.w) / mask.w);
            const std::uint8_t* m = mask.at(x, y);
            if (m[3] == 0 || px < 0 || py < 0 || px >= photo.w || py >= photo.h)
                continue;
            const std::uint8_t* s = photo.at(px, py);
            std::uint8_t* d = out.at(x, y);
            for (int c = 0; c < 3; ++c) {
                const int light = m[c], v = s[c];
                // The added 64 and 63 round to nearest. For v = 200, light 64 gives 100, 128 gives
                // 200 and 255 gives 255.
                d[c] = static_cast<std::uint8_t>(light <= 128 ? (v * light + 64) / 128
                                                              : v + ((255 - v) * (light - 128) + 63) / 127);
            }
            d[3] = m[3];
        }
    }
    return out;
}

}  // namespace engine
