// The set scenes: every set has its own full-screen place in its three uses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "artgen/pictures_support.h"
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

// Column steps in a shape drawn alone: where the top edge of its covered pixels (alpha from 128; the
// surface's bottom where a column has none) moves by more than 6 rows from one column to the next, as at a
// hill's end that rises straight up. Each step as "x = X: Y0 to Y1".
std::vector<std::string> columnSteps(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int h = cairo_image_surface_get_height(s), w = cairo_image_surface_get_width(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<int> top(static_cast<size_t>(w), h);
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) >= 128) {
                top[static_cast<size_t>(x)] = y;
            }
        }
    }
    std::vector<std::string> steps;
    for (size_t x = 1; x < top.size(); ++x) {
        if (std::abs(top[x] - top[x - 1]) > 6) {
            steps.push_back("x = " + std::to_string(x) + ": " + std::to_string(top[x - 1]) + " to " +
                            std::to_string(top[x]));
        }
    }
    return steps;
}

TEST(SceneSeams, AShapeRisingStraightUpIsAStep) {
    const Surface s = newSurface(200, 120);
    Cairo cr = newCairo(s);
    cairo_rectangle(cr.get(), 100, 40, 140, 120);
    cairo_fill(cr.get());
    EXPECT_EQ(columnSteps(s.get()), std::vector<std::string>{"x = 100: 120 to 40"});
}

class SetScene : public ::testing::TestWithParam<int> {};

TEST_P(SetScene, IsOneOpaquePlaceWithoutSeamsCalmOnTheBoardAndFestiveWhenFinished) {
    const int set = GetParam();
    const Context ctx = testContext();
    const Surface chooser = drawScene(ctx, set, SceneUse::Chooser);
    const Surface board = drawScene(ctx, set, SceneUse::Board);
    const Surface finished = drawScene(ctx, set, SceneUse::Finished);
    const Surface background = drawChooserBackground(ctx, set);
    for (cairo_surface_t* s : {chooser.get(), board.get(), finished.get(), background.get()}) {
        ASSERT_EQ(cairo_image_surface_get_width(s), 1280);
        ASSERT_EQ(cairo_image_surface_get_height(s), 800);
        EXPECT_TRUE(opaque(s));
    }
    // Its hills rise gently from below the screen at both ends: none begins with a vertical line where it
    // lies over another.
    for (const Hill& hill : sceneHills(set)) {
        EXPECT_EQ(columnSteps(drawHillAlone(hill).get()), std::vector<std::string>{})
            << "the hill from " << hill.x0;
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
