// Small image files whose headers state a size of the test's choosing: header bombs, which claim far more
// pixels than their bytes hold, for the checks made before decoding.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace testsupport {

// A PNG: its signature and the IHDR chunk stating w x h, then IDAT and IEND (74 bytes in all).
inline std::string pngStating(std::uint32_t w, std::uint32_t h) {
    auto be = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    std::string png = "\x89PNG\r\n\x1a\n";
    png += be(13) + "IHDR" + be(w) + be(h) + std::string("\x08\x06\x00\x00\x00", 5) + be(0);
    png += be(13) + "IDAT" + std::string("\x78\x9c\x63\x60\x00\x02\x00\x00\x05\x00\x01\x0d\x0a", 13) + be(0);
    png += be(0) + "IEND" + be(0);
    return png;
}

// A baseline JPEG (its bytes) with its frame header's height and width set to h x w.
inline std::string jpegStating(std::string jpeg, std::uint16_t w, std::uint16_t h) {
    const auto sof = jpeg.find("\xff\xc0");
    EXPECT_NE(sof, std::string::npos) << "the JPEG has no baseline frame header";
    if (sof == std::string::npos) {
        return jpeg;
    }
    jpeg[sof + 5] = static_cast<char>(h >> 8), jpeg[sof + 6] = static_cast<char>(h);
    jpeg[sof + 7] = static_cast<char>(w >> 8), jpeg[sof + 8] = static_cast<char>(w);
    return jpeg;
}

// Little-endian bytes of v, n of them.
inline std::string littleEndian(std::uint32_t v, int n) {
    std::string b;
    for (int i = 0; i < n; ++i) {
        b += static_cast<char>(v >> (8 * i) & 0xFF);
    }
    return b;
}

// Kinds the image loader would also take by their content, whatever the file's name, each allocating
// its stated size before it reads a pixel: a Windows bitmap, a GIF, a binary PNM and an SVG.
inline std::string bmpStating(std::uint32_t w, std::uint32_t h) {
    return "BM" + littleEndian(54, 4) + littleEndian(0, 4) + littleEndian(54, 4) + littleEndian(40, 4) +
           littleEndian(w, 4) + littleEndian(h, 4) + littleEndian(1, 2) + littleEndian(32, 2) +
           std::string(24, '\0');
}
inline std::string gifStating(std::uint16_t w, std::uint16_t h) {
    return "GIF89a" + littleEndian(w, 2) + littleEndian(h, 2) + std::string(3, '\0') + "," +
           littleEndian(0, 4) + littleEndian(w, 2) + littleEndian(h, 2) +
           std::string("\0\x02\x02\x44\x01\0;", 8);
}
inline std::string pnmStating(std::uint32_t w, std::uint32_t h) {
    return "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n" + std::string(16, '\0');
}
inline std::string svgStating(std::uint32_t w, std::uint32_t h) {
    const std::string size = "width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"";
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + "><rect " + size + " fill=\"red\"/></svg>";
}

}  // namespace testsupport
