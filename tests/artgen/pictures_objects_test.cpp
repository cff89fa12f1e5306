// The picture objects: every catalogue picture has art that draws, fits its box and reads as an object.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "artgen/pictures_support.h"
#include "catalogue/PictureTable.h"
#include "pictures/Objects.h"

namespace catalogue {
// Names a picture by its set and name in test listings.
void PrintTo(const PictureRow& r, std::ostream* os) {
    *os << "set " << r.set << " " << r.name;
}
}  // namespace catalogue

namespace artgen::pictures {
namespace {

// The bounding box of a surface's visible pixels, the number of opaque ones and whether they hold more
// than one colour.
struct Coverage {
    int opaque = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool manyColours = false;
};

Coverage coverage(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    Coverage c;
    uint32_t first = 0;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t alpha = row[x] >> 24;
            if (alpha <= 12) {
                continue;
            }
            if (alpha >= 250 && c.opaque++ == 0) {
                first = row[x];
            } else if (alpha >= 250 && row[x] != first) {
                c.manyColours = true;
            }
            c.x0 = std::min(c.x0, x);
            c.x1 = std::max(c.x1, x);
            c.y0 = std::min(c.y0, y);
            c.y1 = std::max(c.y1, y);
        }
    }
    return c;
}

class PictureObject : public PictureTable {};

TEST_P(PictureObject, DrawsAChunkyObjectFittedAndCentredInItsBox) {
    const auto& row = GetParam();
    const std::string name(row.name);
    ASSERT_TRUE(hasObject(row.set, name));
    const Context ctx = testContext();
    const double ratio = objectRatio(ctx, row.set, name);
    EXPECT_GT(ratio, 0.4);
    EXPECT_LT(ratio, 2.5);

    // A box much wider than the object: the object fills its height and stands in the middle.
    constexpr int kW = 400, kH = 160;
    const Surface s = drawObject(ctx, row.set, name, kW, kH);
    ASSERT_EQ(cairo_image_surface_get_width(s.get()), kW);
    ASSERT_EQ(cairo_image_surface_get_height(s.get()), kH);
    const Coverage c = coverage(s.get());
    EXPECT_TRUE(c.manyColours);
    EXPECT_GT(c.opaque, kH * kH * ratio / 5) << "the object is too thin to read";
    EXPECT_LE(c.y0, 3);
    EXPECT_GE(c.y1, kH - 4);
    const double middle = (c.x0 + c.x1) / 2.0;
    EXPECT_NEAR(middle, kW / 2.0, 4);
    EXPECT_NEAR(c.x1 - c.x0 + 1, kH * ratio, 4) << "the ratio does not describe the drawing";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, PictureObject, ::testing::ValuesIn(tablePictures()),
                         [](const auto& info) { return pictureTestName(info.param); });

TEST(PictureObjects, RecipesAreExactlyTheCataloguePictures) {
    const auto keys = allObjects();
    ASSERT_EQ(keys.size(), catalogue::pictureRows().size());
    for (const auto& row : catalogue::pictureRows()) {
        int found = 0;
        for (const auto& k : keys) {
            found += k.set == row.set && k.name == row.name;
        }
        EXPECT_EQ(found, 1) << row.set << " " << row.name;
    }
    EXPECT_FALSE(hasObject(3, "Princess"));
    EXPECT_FALSE(hasObject(8, "cow"));
    EXPECT_THROW(drawObject(testContext(), 12, "balloon", 10, 10), std::out_of_range);
}

TEST(PictureObjects, SeaSailboatIsTheToySailboat) {
    const Context ctx = testContext();
    const Surface a = drawObject(ctx, 1, "sailboat", 120, 90);
    const Surface b = drawObject(ctx, 7, "sailboat", 120, 90);
    const int bytes = cairo_image_surface_get_stride(a.get()) * 90;
    EXPECT_EQ(
        0, std::memcmp(cairo_image_surface_get_data(a.get()), cairo_image_surface_get_data(b.get()), bytes));
}

}  // namespace
}  // namespace artgen::pictures
