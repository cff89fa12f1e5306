// Walking a PNG's chunks to see that the file is whole.
#include "engine/ImageFile.h"

#include <cstdint>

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
}  // namespace

bool pngCutShort(std::string_view bytes) {
    if (bytes.substr(0, kSignature.size()) != kSignature) {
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

}  // namespace engine
