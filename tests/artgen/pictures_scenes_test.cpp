// The set scenes: every set has its own full-screen place in its three uses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "pictures/Scenes.h"

namespace artgen::pictures {
namespace {

// Mean absolute difference per channel between two same-sized surfaces, 0 to 255.
double difference(cairo_surface_t* a, cairo_surface_t* b) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int h = cairo_image_surface_get_height(a), stride = cairo_image_surface_get_stride(a);
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    double sum = 0;
    for (int i = 0; i < h * stride; ++i) {
        sum += std::abs(pa[i] - pb[i]);
    }
    return sum / (h * stride);
}

bool opaque(cairo_surface_t* s) {
    const int h = cairo_image_surface_get_height(s), w = cairo_image_surface_get_width(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) != 255) {
                return false;
            }
        }
    }
    return true;
}

class SetScene : public ::testing::TestWithParam<int> {};

TEST_P(SetScene, IsOneOpaquePlaceCalmOnTheBoardAndFestiveWhenFinished) {
    const int set = GetParam();
    const Context ctx;
    const Surface chooser = drawScene(ctx, set, SceneUse::Chooser);
    const Surface board = drawScene(ctx, set, SceneUse::Board);
    const Surface finished = drawScene(ctx, set, SceneUse::Finished);
    for (cairo_surface_t* s : {chooser.get(), board.get(), finished.get()}) {
        ASSERT_EQ(cairo_image_surface_get_width(s), 1280);
        ASSERT_EQ(cairo_image_surface_get_height(s), 800);
        EXPECT_TRUE(opaque(s));
    }
    // The same place in all three, yet each use is visibly its own.
    EXPECT_GT(difference(chooser.get(), board.get()), 4);
    EXPECT_GT(difference(chooser.get(), finished.get()), 4);
    EXPECT_LT(difference(chooser.get(), board.get()), 60);
    // Every set looks different from the one before it.
    const Surface other = drawScene(ctx, set == 1 ? 11 : set - 1, SceneUse::Chooser);
    EXPECT_GT(difference(chooser.get(), other.get()), 15);
    EXPECT_NE(setAccent(set), setAccent(set == 1 ? 11 : set - 1));
}

INSTANTIATE_TEST_SUITE_P(AllSets, SetScene, ::testing::Range(1, 12));

TEST(SetScenes, OnlyElevenSets) {
    EXPECT_THROW(drawScene(Context{}, 0, SceneUse::Chooser), std::out_of_range);
    EXPECT_THROW(drawScene(Context{}, 12, SceneUse::Board), std::out_of_range);
}

}  // namespace
}  // namespace artgen::pictures
