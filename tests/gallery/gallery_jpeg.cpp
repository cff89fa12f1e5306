// Re-encodes a screenshot as a baseline JPEG for the committed gallery (scripts/gallery.sh): the game's own
// libjpeg encoder with fixed settings, so the same pixels give the same bytes on every machine.
// Usage: gallery_jpeg IN OUT QUALITY
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "engine/desktop/PhotoCodec.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: gallery_jpeg IN OUT QUALITY\n";
        return 2;
    }
    const int quality = std::atoi(argv[3]);
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    const auto picture = engine::decodeRgba(bytes, error);
    if (!picture || quality < 1 || quality > 100) {
        std::cerr << "gallery_jpeg: " << argv[1] << ": " << (picture ? "no quality from 1 to 100" : error)
                  << '\n';
        return 1;
    }
    const auto jpeg = engine::encodeJpeg(*picture, quality);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    out.close();
    if (jpeg.empty() || !out) {
        std::cerr << "gallery_jpeg: " << argv[2] << ": not written\n";
        return 1;
    }
    return 0;
}
