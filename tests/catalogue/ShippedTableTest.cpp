// The shipped tables agree with each other: every picture of the catalogue has one layout row, with its
// piece count, and the layout table holds no row beyond them. (Every picture's finished record is checked
// with the finished pictures.)
#include <gtest/gtest.h>

#include "catalogue/PictureCatalogue.h"
#include "catalogue/PieceLayouts.h"

namespace catalogue {
namespace {

TEST(ShippedTables, EveryPictureHasItsLayoutRow) {
    const PictureCatalogue pictures;
    for (const PictureRecord& p : pictures.records()) {
        SCOPED_TRACE(p.name + " of set " + std::to_string(p.index));
        const LayoutRecord* layout = lookupLayout(p.index, p.name);
        ASSERT_NE(layout, nullptr);
        EXPECT_GT(layout->count, 0);
        EXPECT_EQ(layout->count, pieceCount(p.index, p.name));
    }
    EXPECT_EQ(allLayouts().size(), pictures.records().size());
}

}  // namespace
}  // namespace catalogue
