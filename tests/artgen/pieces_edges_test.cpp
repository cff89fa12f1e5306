// The pieces as cut and written: no sliver of what lies beyond a cut, and no dark fringe where a filtered,
// scaled piece meets its transparent edge.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "artgen/pictures_support.h"
#include "core/Raster.h"
#include "pictures/Layout.h"

namespace artgen::pictures {
namespace {

// A PNG's pixels as straight RGBA, with the colour of its transparent pixels as written.
struct Straight {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

Straight readStraight(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Straight out;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        ADD_FAILURE() << file << " does not decode";
        return out;
    }
    image.format = PNG_FORMAT_RGBA;
    out.w = static_cast<int>(image.width);
    out.h = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr);
    png_image_free(&image);
    return out;
}

double luma(const unsigned char* p) {
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

// How much darker than a visible pixel the colour a filter samples halfway to its transparent neighbour is,
// where an opaque pixel meets a fully transparent one: the worst such step, 0 to 255. A transparent pixel
// that is black underneath halves the colour there.
double worstFringe(const Straight& s) {
    double worst = 0;
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
            const unsigned char* p = s.at(x, y);
            if (p[3] < 224) {
                continue;
            }
            for (const auto& [dx, dy] :
                 {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= s.w || ny >= s.h || s.at(nx, ny)[3] != 0) {
                    continue;
                }
                const unsigned char* q = s.at(nx, ny);
                const unsigned char half[3] = {static_cast<unsigned char>((p[0] + q[0]) / 2),
                                               static_cast<unsigned char>((p[1] + q[1]) / 2),
                                               static_cast<unsigned char>((p[2] + q[2]) / 2)};
                worst = std::max(worst, luma(p) - luma(half));
            }
        }
    }
    return worst;
}

// The darkening that shows as a line, on the 0 to 255 scale. Black under the edge darkens a mid colour by
// about 64; a bled colour, the mean of a few different neighbours, by up to about 36 at a corner.
constexpr double kFringe = 40;

TEST(DarkFringe, IsFoundWhereTransparentPixelsAreBlackUnderneath) {
    Straight s{4, 1, {200, 180, 60, 255, 200, 180, 60, 255, 0, 0, 0, 0, 0, 0, 0, 0}};
    EXPECT_GT(worstFringe(s), kFringe);
    s.rgba[8] = 200, s.rgba[9] = 180, s.rgba[10] = 60;
    EXPECT_LT(worstFringe(s), 1);
}

class PieceEdges : public PictureTable {};

// Every piece written as the game loads it, and read back with the colour under its transparent pixels.
TEST_P(PieceEdges, CarryNoSliverAndHaveNoDarkFringe) {
    const catalogue::PictureRow& row = GetParam();
    const PiecePicture p = makePiecePicture(testContext(), row.set, std::string(row.name));
    for (const Sliver& s : findSlivers(p.cut, maskOf(p.object.get()))) {
        ADD_FAILURE() << "piece " << s.piece + 1 << " carries a sliver of " << s.pixels.size()
                      << " pixels at " << s.pixels[0] % static_cast<size_t>(p.cut.w) << ","
                      << s.pixels[0] / static_cast<size_t>(p.cut.w);
    }
    const fs::path file = fs::temp_directory_path() / ("kidsaw-edges-" + std::to_string(::getpid()) + ".png");
    double worst = 0;
    for (size_t i = 0; i < p.pieces.size(); ++i) {
        writePng(pieceImage(p, static_cast<int>(i)).get(), file);
        const double fringe = worstFringe(readStraight(file));
        EXPECT_LT(fringe, kFringe) << "piece " << i + 1;
        worst = std::max(worst, fringe);
    }
    fs::remove(file);
    RecordProperty("fringe", std::to_string(worst));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, PieceEdges, testing::ValuesIn(tablePictures()),
                         [](const auto& info) { return pictureTestName(info.param); });

}  // namespace
}  // namespace artgen::pictures
