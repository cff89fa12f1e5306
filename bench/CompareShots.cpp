// Compares the window's picture, read from Xvfb's screen file (an XWD image, Xvfb -fbdir), with a headless
// screenshot (PNG): the share of pixels of the 1280 x 800 area that differ by more than a few levels.
// Usage: kidsaw_compare_shots XVFB_SCREEN_FILE SHOT.png; prints the share in per cent.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "engine/headless/Rig.h"

namespace {

std::uint32_t bigEndian(const std::vector<unsigned char>& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
           b[at + 3];
}

// Linear interpolation and rounding may differ between GL and SDL's software renderer by a level or two.
constexpr int kTolerance = 24;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kidsaw_compare_shots XVFB_SCREEN_FILE SHOT.png\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> xwd((std::istreambuf_iterator<char>(in)), {});
    const auto shot = engine::headless::readPicture(argv[2]);
    if (xwd.size() < 100 || !shot) {
        std::cerr << "cannot read the pictures\n";
        return 2;
    }
    // The XWD header: 25 big-endian words, the window's name, then the colour map and the pixels.
    const std::uint32_t headerSize = bigEndian(xwd, 0), format = bigEndian(xwd, 8),
                        width = bigEndian(xwd, 16), height = bigEndian(xwd, 20),
                        byteOrder = bigEndian(xwd, 28), bitsPerPixel = bigEndian(xwd, 44),
                        bytesPerLine = bigEndian(xwd, 48), colours = bigEndian(xwd, 76);
    const std::size_t pixels = headerSize + std::size_t(colours) * 12;
    if (format != 2 || bitsPerPixel != 32 || byteOrder != 0 || width < 1280 || height < 800 ||
        xwd.size() < pixels + std::size_t(bytesPerLine) * height) {
        std::cerr << "an XWD screen of 32-bit pixels, least significant byte first, is needed\n";
        return 2;
    }
    long differing = 0;
    for (int y = 0; y < 800; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const unsigned char* p = &xwd[pixels + std::size_t(y) * bytesPerLine + std::size_t(x) * 4];
            const std::uint32_t h = shot->at(x, y);
            const int d[] = {std::abs(p[2] - int(h >> 16 & 0xFF)), std::abs(p[1] - int(h >> 8 & 0xFF)),
                             std::abs(p[0] - int(h & 0xFF))};
            if (d[0] > kTolerance || d[1] > kTolerance || d[2] > kTolerance)
                ++differing;
        }
    }
    std::printf("%.2f\n", 100.0 * differing / (1280.0 * 800.0));
    return 0;
}
