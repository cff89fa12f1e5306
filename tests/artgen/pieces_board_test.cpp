// The board's silhouette: opaque, in one tone every piece of its picture stands out from.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "artgen/pictures_support.h"
#include "pictures/Board.h"

namespace artgen::pictures {
namespace {

TEST(Contrast, IsTheWcagRatioOfRelativeLuminances) {
    EXPECT_NEAR(relativeLuminance(0xFFFFFF), 1, 1e-9);
    EXPECT_NEAR(relativeLuminance(0x000000), 0, 1e-9);
    EXPECT_NEAR(relativeLuminance(0x808080), 0.2159, 1e-4);
    EXPECT_NEAR(contrastRatio(1, 0), 21, 1e-9);
    EXPECT_NEAR(contrastRatio(0.2159, 1), contrastRatio(1, 0.2159), 1e-12);
    EXPECT_NEAR(contrastRatio(relativeLuminance(0x767676), 1), 4.54, 0.01);
}

class Silhouette : public PictureTable {};

// Every piece's median luminance keeps the floor's contrast with the tone, and the board shows that tone
// opaque: inside the silhouette, away from its edge and the cut lines, nothing of the scene shows through.
TEST_P(Silhouette, IsOpaqueInAToneEveryPieceStandsOutFrom) {
    const catalogue::PictureRow& row = GetParam();
    const Context ctx = testContext();
    const PiecePicture p = makePiecePicture(ctx, row.set, std::string(row.name));
    const SilhouetteTone tone = silhouetteTone(p);
    const double l = relativeLuminance(tone.rgb);
    for (double piece : pieceLuminances(p)) {
        EXPECT_GE(contrastRatio(l, piece), kSilhouetteContrastFloor);
    }
    RecordProperty("contrast", std::to_string(tone.contrast));

    const Surface board = drawBoard(ctx, p);
    const int stride = cairo_image_surface_get_stride(board.get());
    const unsigned char* data = cairo_image_surface_get_data(board.get());
    const Mask object = maskOf(p.object.get());
    const int x0 = static_cast<int>(p.originX - kSnapShift), y0 = static_cast<int>(p.originY - kSnapShift);
    int inside = 0, other = 0;
    for (int y = 3; y < object.h - 3; ++y) {
        const auto* line =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y + y0) * stride);
        for (int x = 3; x < object.w - 3; ++x) {
            bool deep = !p.cut.nearCut[static_cast<std::size_t>(y) * object.w + x];
            for (int d = -3; d <= 3 && deep; ++d) {
                deep = object.at(x + d, y) == 255 && object.at(x, y + d) == 255;
            }
            if (!deep) {
                continue;
            }
            ++inside;
            other += (line[x + x0] & 0xFFFFFF) != tone.rgb;
        }
    }
    ASSERT_GT(inside, 0);
    EXPECT_EQ(other, 0) << "the scene shows through the silhouette";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Silhouette, testing::ValuesIn(tablePictures()),
                         [](const auto& info) { return pictureTestName(info.param); });

}  // namespace
}  // namespace artgen::pictures
