// The jigsaw cutter on made-up shapes: faces split pixels exactly, knobs bulge into the right piece,
// grids give the asked number of fair pieces, stray islands join their neighbour.
#include "pictures/Cutter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace artgen::pictures {
namespace {

Mask fullMask(int w, int h) {
    return Mask{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h, 255)};
}

// Two faces, left and right of a vertical cut at x = 100 with a knob (the border lies outside the image).
FaceGraph twoFaces(int side) {
    FaceGraph g;
    const Pt tl{-1, -1}, tm{100, -1}, tr{201, -1}, bl{-1, 101}, bm{100, 101}, br{201, 101};
    const auto add = [&](Pt a, Pt b, bool interior, const Knob* k) {
        Polyline e;
        appendEdge(e, a, b, k);
        g.edges.push_back(e);
        g.interior.push_back(interior);
        return static_cast<int>(g.edges.size()) - 1;
    };
    const Knob knob{0.5, 20, side};
    const int top1 = add(tl, tm, false, nullptr), top2 = add(tm, tr, false, nullptr);
    const int bot1 = add(bm, bl, false, nullptr), bot2 = add(br, bm, false, nullptr);
    const int left = add(bl, tl, false, nullptr), right = add(tr, br, false, nullptr);
    const int cut = add(tm, bm, true, &knob);
    g.faces = {{{top1, false}, {cut, false}, {bot1, false}, {left, false}},
               {{top2, false}, {right, false}, {bot2, false}, {cut, true}}};
    return g;
}

class KnobSide : public testing::TestWithParam<int> {};

TEST_P(KnobSide, SplitsEveryPixelOnceAndTheKnobBelongsToThePieceItGrowsFrom) {
    const Mask mask = fullMask(200, 100);
    const Cut cut = labelFaces(twoFaces(GetParam()), mask);
    int counts[2] = {0, 0};
    for (std::int8_t l : cut.label) {
        ASSERT_TRUE(l == 0 || l == 1);
        ++counts[l];
    }
    // Walking down the cut, side +1 puts the knob on the walker's left, that is towards +x.
    const int into = GetParam() > 0 ? 1 : 0;
    const int head = GetParam() > 0 ? 100 + 25 : 100 - 25;  // 1.25 knob sizes off the cut, at mid height
    EXPECT_EQ(cut.at(head, 50), 1 - into);
    EXPECT_EQ(cut.at(head, 5), into);  // away from the knob the straight cut rules
    EXPECT_NEAR(counts[1 - into] - counts[into], 2 * 20 * 20 * 1.9, 20 * 20 * 0.8) << "the knob's area moved";
    ASSERT_EQ(cut.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sides, KnobSide, testing::Values(1, -1));

TEST(Cutter, RefusesFacesThatLeaveObjectPixelsOutOrOverlap) {
    FaceGraph g = twoFaces(1);
    FaceGraph leftOnly = g;
    leftOnly.faces.pop_back();
    EXPECT_THROW(labelFaces(leftOnly, fullMask(200, 100)), std::runtime_error);
    Mask leftMask = fullMask(200, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 90; x < 200; ++x) {
            leftMask.alpha[static_cast<size_t>(y) * 200 + x] = 0;
        }
    }
    EXPECT_NO_THROW(labelFaces(leftOnly, leftMask)) << "transparent pixels need no piece";
    FaceGraph twice = g;
    twice.faces.push_back(g.faces[0]);
    EXPECT_THROW(labelFaces(twice, fullMask(200, 100)), std::runtime_error);
}

// A filled disc, so that the grid has to deal with corners of transparency.
Mask disc(int size) {
    Mask m = fullMask(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
            m.alpha[static_cast<size_t>(y) * size + x] = std::hypot(dx, dy) < size / 2.0 ? 255 : 0;
        }
    }
    return m;
}

class GridCount : public testing::TestWithParam<int> {};

TEST_P(GridCount, CutsIntoThatManyFairPieces) {
    for (const Mask& mask : {fullMask(480, 400), disc(440)}) {
        const int n = GetParam();
        const Cut cut = cutGrid(mask, n, 42);
        ASSERT_EQ(cut.count, n);
        std::vector<long> area(n, 0);
        long total = 0;
        for (int y = 0; y < mask.h; ++y) {
            for (int x = 0; x < mask.w; ++x) {
                if (mask.at(x, y) != 0) {
                    ASSERT_GE(cut.at(x, y), 0);
                    ++area[cut.at(x, y)];
                    ++total;
                }
            }
        }
        for (int i = 0; i < n; ++i) {
            EXPECT_GT(area[i] * n, total * 4 / 10) << "piece " << i + 1 << " of " << n;
        }

        EXPECT_NE(cutGrid(mask, n, 43).label, cut.label) << "knobs follow the seed";
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, GridCount, testing::Values(5, 7, 9, 12));

// A stray bit of piece 0 inside piece 1's area joins piece 1 unless that is not allowed.
TEST(Cutter, StrayIslandJoinsTheNeighbourItTouches) {
    const Mask mask = fullMask(200, 100);
    Cut base = labelFaces(twoFaces(1), mask);
    for (int y = 40; y < 44; ++y) {
        for (int x = 170; x < 174; ++x) {
            base.label[static_cast<size_t>(y) * 200 + x] = 0;
        }
    }
    Cut joined = base;
    finishCut(joined, mask, [](int, int, int) { return true; });
    EXPECT_EQ(joined.at(171, 41), 1);
    EXPECT_EQ(joined.nearCut[static_cast<size_t>(41) * 200 + 171], 0) << "no cut line left there";
    EXPECT_EQ(joined.nearCut[static_cast<size_t>(5) * 200 + 100], 1);
    Cut kept = base;
    finishCut(kept, mask, [](int piece, int, int) { return piece != 1; });
    EXPECT_EQ(kept.at(171, 41), 0);
}

// Beyond a gap in the object, a strip 2 pixels wide on the far side of the cut, joined to its piece only
// across the gap's top: a sliver, which finishCut hands to the piece it lies along.
TEST(Cutter, ASliverAlongTheCutGoesToThePieceItLiesAlong) {
    Mask mask = fullMask(200, 100);
    for (int y = 5; y < 100; ++y) {
        for (int x = 92; x < 100; ++x) {
            mask.alpha[static_cast<size_t>(y) * 200 + x] = 0;
        }
    }
    Cut cut = labelFaces(twoFaces(1), mask);
    for (int y = 0; y < 30; ++y) {
        for (int x = 100; x < 102; ++x) {
            cut.label[static_cast<size_t>(y) * 200 + x] = 0;
        }
    }
    const auto slivers = findSlivers(cut, mask);
    ASSERT_EQ(slivers.size(), 1u);
    EXPECT_EQ(slivers[0].piece, 0);
    finishCut(cut, mask, [](int, int, int) { return true; });
    EXPECT_EQ(cut.at(101, 20), 1);
    EXPECT_TRUE(findSlivers(cut, mask).empty());
    EXPECT_TRUE(findSlivers(labelFaces(twoFaces(-1), fullMask(200, 100)), fullMask(200, 100)).empty())
        << "a knob is no sliver";
}

TEST(Cutter, RandomNumbersAreTheSameEverywhere) {
    Rng a(7), b(7);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a.next(), b.next());
    }
    Rng c(1);
    EXPECT_EQ(c.next(), 0x910A2DEC89025CC1ull);  // splitmix64 of 1
    const double u = Rng(3).uniform(10, 20);
    EXPECT_TRUE(u >= 10 && u < 20);
    EXPECT_EQ(hashText("a"), 0xAF63DC4C8601EC8Cull);  // FNV-1a
}

}  // namespace
}  // namespace artgen::pictures
