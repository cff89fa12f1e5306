// The own pictures' cut: the committed table is the tool's cut, the masks tile the frame exactly once
// with knobbed, chunky pieces, and the scattered pieces lie on the screen off the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "catalogue/OwnPieceLayouts.h"
#include "pictures/Layout.h"

namespace artgen::pictures {
namespace {

std::uint32_t pixelOf(cairo_surface_t* s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(s) + static_cast<size_t>(y) * cairo_image_surface_get_stride(s))[x];
}

class OwnPieces : public testing::TestWithParam<int> {};

TEST_P(OwnPieces, TheMasksTileTheFrameOnceWithKnobbedPiecesAndTheTableAgrees) {
    const int count = GetParam();
    const PiecePicture p = makeOwnPiecePicture(count);
    EXPECT_EQ(compareWithOwnTable(p), std::vector<std::string>{});
    const catalogue::OwnFrame frame = catalogue::ownFrame();
    ASSERT_EQ(static_cast<int>(p.pieces.size()), count);
    // How many masks cover each pixel of the frame, and with what alpha.
    std::vector<int> cover(static_cast<size_t>(frame.w) * frame.h, 0);
    int partial = 0;
    std::vector<long> area(count, 0);
    for (int i = 0; i < count; ++i) {
        const PieceBox& b = p.pieces[i];
        ASSERT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.w <= frame.w && b.y + b.h <= frame.h)
            << "piece " << i + 1;
        Surface mask = pieceImage(p, i);
        ASSERT_EQ(cairo_image_surface_get_width(mask.get()), b.w);
        ASSERT_EQ(cairo_image_surface_get_height(mask.get()), b.h);
        cairo_surface_flush(mask.get());
        for (int y = 0; y < b.h; ++y) {
            for (int x = 0; x < b.w; ++x) {
                const std::uint32_t a = pixelOf(mask.get(), x, y) >> 24;
                if (a == 0)
                    continue;
                partial += a != 255;
                ++cover[static_cast<size_t>(y + b.y) * frame.w + x + b.x];
                ++area[i];
            }
        }
    }
    EXPECT_EQ(partial, 0) << "a mask's edge is hard, so the pieces meet without a seam";
    EXPECT_TRUE(std::all_of(cover.begin(), cover.end(), [](int c) { return c == 1; }))
        << "every pixel of the frame in exactly one mask";
    const long fair = static_cast<long>(frame.w) * frame.h / count;
    for (int i = 0; i < count; ++i) {
        EXPECT_GT(area[i], fair / 2) << "piece " << i + 1 << " is a sliver";
        // A knob reaches past the piece's share of a grid cell: no piece is a plain rectangle.
        EXPECT_LT(area[i], static_cast<long>(p.pieces[i].w) * p.pieces[i].h) << "piece " << i + 1;
    }
}

TEST_P(OwnPieces, ScatteredPiecesLieOnTheScreenOffTheFrameAndClearOfTheBackButton) {
    const int count = GetParam();
    const std::vector<catalogue::OwnPiece>* layout = catalogue::ownPieceLayout(count);
    ASSERT_NE(layout, nullptr);
    const catalogue::OwnFrame f = catalogue::ownFrame();
    for (size_t i = 0; i < layout->size(); ++i) {
        const catalogue::OwnPiece& q = (*layout)[i];
        EXPECT_EQ(q.maskFile, "ownMask" + std::to_string(count) + "_" + std::to_string(i + 1) + ".png");
        EXPECT_EQ(q.x, f.x + q.partX);
        EXPECT_EQ(q.y, f.y + q.partY);
        EXPECT_TRUE(q.sX >= 0 && q.sY >= 0 && q.sX + q.partW <= 1280 && q.sY + q.partH <= 800) << i + 1;
        EXPECT_FALSE(q.sX + q.partW > 1150 && q.sY < 110) << "piece " << i + 1 << " under the back button";
        // Far from its place, as on the other boards.
        EXPECT_TRUE(std::abs(q.sX - q.x) > 100 || std::abs(q.sY - q.y) > 100) << "piece " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, OwnPieces, testing::Values(6, 9, 12));

TEST(OwnPieceLayout, OnlyTheThreeCountsHaveOneAndTheFrameFitsTheBoard) {
    for (const int count : {0, 1, 5, 7, 8, 10, 13, -6})
        EXPECT_EQ(catalogue::ownPieceLayout(count), nullptr) << count;
    const catalogue::OwnFrame f = catalogue::ownFrame();
    // Centred across, clear of the screen's edges, about 4:3.
    EXPECT_EQ(f.x + f.w / 2, 640);
    EXPECT_TRUE(f.y > 0 && f.y + f.h < 800);
    EXPECT_NEAR(double(f.w) / f.h, 4.0 / 3, 0.05);
}

}  // namespace
}  // namespace artgen::pictures
