// Walking a PNG's chunks and a JPEG's segments to see that the file is whole and of a size to decode.
#include "engine/ImageFile.h"

#include <cstdint>
#include <cstdlib>

namespace engine {

namespace {
constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
// Each chunk: a 4-byte length, a 4-byte type, the data and a 4-byte checksum.
constexpr std::size_t kChunkFrame = 12;

std::uint32_t bigEndian(std::string_view b, std::size_t at) {
    return (std::uint32_t{static_cast<unsigned char>(b[at])} << 24) |
           (std::uint32_t{static_cast<unsigned char>(b[at + 1])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(b[at + 2])} << 8) |
           std::uint32_t{static_cast<unsigned char>(b[at + 3])};
}

std::uint32_t bigEndian16(std::string_view b, std::size_t at) {
    return (std::uint32_t{static_cast<unsigned char>(b[at])} << 8) |
           std::uint32_t{static_cast<unsigned char>(b[at + 1])};
}

std::uint32_t littleEndian(std::string_view b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

bool isJpeg(std::string_view bytes) {
    return bytes.substr(0, 3) == "\xff\xd8\xff";
}

// A JPEG's segments from its start-of-image marker up to the first scan: calls `frame` with each
// segment's marker and the offset of its data, and returns the offset of the first scan's data, or
// nothing when the file ends (or loses its marker rhythm) before one.
template <typename Frame>
std::optional<std::size_t> walkToScan(std::string_view bytes, Frame frame) {
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xff)
            return std::nullopt;
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xff) {  // fill bytes before a marker
            ++at;
            continue;
        }
        const std::size_t length = bigEndian16(bytes, at + 2);
        if (length < 2 || length > bytes.size() - at - 2)
            return std::nullopt;
        if (marker == 0xda)
            return at + 2 + length;
        frame(marker, at + 4, length - 2);
        at += 2 + length;
    }
    return std::nullopt;
}
}  // namespace

ImageKind imageKind(std::string_view bytes) {
    if (bytes.substr(0, kSignature.size()) == kSignature)
        return ImageKind::Png;
    if (isJpeg(bytes))
        return ImageKind::Jpeg;
    return bytes.substr(0, 2) == "BM" ? ImageKind::Bmp : ImageKind::Other;
}

bool pngCutShort(std::string_view bytes) {
    if (imageKind(bytes) != ImageKind::Png) {
        return false;
    }
    std::size_t at = kSignature.size();
    while (bytes.size() - at >= kChunkFrame) {
        const std::uint64_t length = bigEndian(bytes, at);
        if (length > bytes.size() - at - kChunkFrame) {
            return true;
        }
        if (bytes.substr(at + 4, 4) == "IEND") {
            return false;
        }
        at += kChunkFrame + length;
    }
    return true;
}

bool jpegCutShort(std::string_view bytes) {
    if (!isJpeg(bytes)) {
        return false;
    }
    const auto scan = walkToScan(bytes, [](unsigned char, std::size_t, std::size_t) {});
    // Inside the scans a 0xff byte of data is followed by 0x00, so the end marker cannot appear by chance.
    return !scan || bytes.find("\xff\xd9", *scan) == std::string_view::npos;
}

std::optional<ImageSize> statedSize(std::string_view bytes) {
    if (imageKind(bytes) == ImageKind::Png) {
        // The first chunk is IHDR: its data opens with the width and the height.
        if (bytes.size() < kSignature.size() + 16 || bytes.substr(kSignature.size() + 4, 4) != "IHDR") {
            return std::nullopt;
        }
        return ImageSize{bigEndian(bytes, kSignature.size() + 8), bigEndian(bytes, kSignature.size() + 12)};
    }
    if (imageKind(bytes) == ImageKind::Bmp) {
        // After the 14-byte file header, the info header: its own length, then the width and the height
        // (16 bits each in the oldest header of 12 bytes, else 32; a negative height is a top-down image).
        if (bytes.size() < 26)
            return std::nullopt;
        if (littleEndian(bytes, 14, 4) == 12)
            return ImageSize{littleEndian(bytes, 18, 2), littleEndian(bytes, 20, 2)};
        const auto side = [&](std::size_t at) {
            return std::abs(static_cast<long long>(static_cast<std::int32_t>(littleEndian(bytes, at, 4))));
        };
        return ImageSize{side(18), side(22)};
    }
    if (!isJpeg(bytes)) {
        return std::nullopt;
    }
    std::optional<ImageSize> size;
    walkToScan(bytes, [&](unsigned char marker, std::size_t at, std::size_t length) {
        // SOF0 to SOF15 but for DHT (c4), JPG (c8) and DAC (cc): precision, height, width.
        const bool frameHeader =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frameHeader && length >= 5 && !size) {
            size = ImageSize{bigEndian16(bytes, at + 3), bigEndian16(bytes, at + 1)};
        }
    });
    return size;
}

std::optional<std::string> imageRefusal(std::string_view bytes, int maxSide) {
    if (imageKind(bytes) == ImageKind::Other) {
        return "not a PNG, JPEG or BMP image";
    }
    if (pngCutShort(bytes) || jpegCutShort(bytes)) {
        return "the file is cut short";
    }
    if (const auto size = statedSize(bytes); size && (size->w > maxSide || size->h > maxSide)) {
        return "its header states " + std::to_string(size->w) + " x " + std::to_string(size->h) +
               " pixels, over " + std::to_string(maxSide) + " x " + std::to_string(maxSide);
    }
    return std::nullopt;
}

}  // namespace engine
