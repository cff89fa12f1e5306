// A PNG cut short anywhere, or without its closing chunk, is told apart from a whole one before decoding.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/ImageFile.h"

namespace {

std::string fixture() {
    std::ifstream in(std::filesystem::path(KIDSAW_TEST_DATA) / "engine" / "f1.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PngCutShort, OnlyAWholePngPasses) {
    const std::string whole = fixture();
    ASSERT_GT(whole.size(), 60u);
    EXPECT_FALSE(engine::pngCutShort(whole));
    // Cut at every length short of the whole file: inside the signature's tail, a chunk's header, its data
    // or its checksum, or just before the closing chunk.
    for (std::size_t n = 8; n < whole.size(); ++n) {
        EXPECT_TRUE(engine::pngCutShort(std::string_view(whole).substr(0, n))) << n << " of " << whole.size();
    }
    // A chunk whose length runs past the end.
    std::string huge = whole;
    huge[8] = '\x7f';
    EXPECT_TRUE(engine::pngCutShort(huge));
    // Anything that is not a PNG is for the decoder to judge.
    EXPECT_FALSE(engine::pngCutShort(""));
    EXPECT_FALSE(engine::pngCutShort("\xff\xd8\xff\xe0 a JPEG's start"));
    EXPECT_FALSE(engine::pngCutShort(whole.substr(0, 7)));
}

}  // namespace
