// The cut of all 128 pictures: the committed layout tables are exactly the tool's cut, the objects sit
// in the middle of the board, the pieces are chunky, scattered well and give back the object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "catalogue/FinishedPictures.h"
#include "catalogue/PictureTable.h"
#include "pictures/Layout.h"
#include "pictures_support.h"

namespace artgen::pictures {
namespace {

// Cutting all 128 pictures takes a while: tests that need them all share one cut per process; the others
// cut only the pictures they look at. Under the sanitizers the whole-catalogue tests wait for
// KIDSAW_ALL_PICTURES=1 (scripts/full-tests.sh); a sampled run (KIDSAW_PICTURE_SAMPLE=1) keeps only the
// committed tables' check, which must see every picture to mean anything.
class PiecesLayout : public testing::Test {
  protected:
    static const std::vector<PiecePicture>& all() {
        static const std::vector<PiecePicture> pictures = makeAllPiecePictures(testContext());
        return pictures;
    }
    static const PiecePicture& picture(int set, const std::string& name) {
        static std::map<std::pair<int, std::string>, PiecePicture> cache;
        auto it = cache.find({set, name});
        if (it == cache.end()) {
            it = cache.emplace(std::pair{set, name}, makePiecePicture(testContext(), set, name)).first;
        }
        return it->second;
    }
};

std::vector<std::string> committedRows(const char* file) {
    std::ifstream in(std::filesystem::path(KIDSAW_SOURCE_DIR) / "src" / "catalogue" / file);
    std::vector<std::string> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("LAYOUT(", 0) == 0) {
            rows.push_back(line);
        }
    }
    return rows;
}

uint32_t pixel(cairo_surface_t* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                             static_cast<size_t>(y) * cairo_image_surface_get_stride(s))[x];
}

TEST_F(PiecesLayout, CommittedTablesAreTheToolsCut) {
    if (!wholeCatalogueCut()) {
        GTEST_SKIP() << "cuts all 128 pictures: KIDSAW_ALL_PICTURES=1";
    }
    std::vector<std::string> expected17, expected811;
    for (const PiecePicture& p : all()) {
        (p.set <= 7 ? expected17 : expected811).push_back(layoutLine(p));
    }
    EXPECT_EQ(committedRows("pieceLayouts1to7.inc"), expected17)
        << "run artgen --write-layouts and commit the tables";
    EXPECT_EQ(committedRows("pieceLayouts8to11.inc"), expected811);
    for (const PiecePicture& p : all()) {
        EXPECT_EQ(compareWithTables(p), std::vector<std::string>{});
    }
}

void expectPieceCounts(const std::vector<PiecePicture>& all) {
    ASSERT_EQ(all.size(), 128u);
    int total = 0;
    std::map<int, int> byCount;
    for (const PiecePicture& p : all) {
        const int n = static_cast<int>(p.pieces.size());
        EXPECT_EQ(n, catalogue::pieceCount(p.set, p.name)) << p.name;
        EXPECT_EQ(p.cut.count, n);
        total += n;
        ++byCount[n];
    }
    EXPECT_EQ(total, 947);
    EXPECT_EQ(byCount,
              (std::map<int, int>{{5, 5}, {6, 31}, {7, 35}, {8, 35}, {9, 14}, {10, 5}, {11, 1}, {12, 2}}));
}

// The finished object is drawn at the floored least corner of the assembled pieces; for the pictures
// whose finished corner is fixed the object is placed so that this holds too.
void expectFinishedObjectOverAssembledPieces(const std::vector<PiecePicture>& all) {
    const catalogue::FinishedPictures finished;
    for (const PiecePicture& p : all) {
        SCOPED_TRACE(p.name + " of set " + std::to_string(p.set));
        double minX = 1e9, minY = 1e9;
        for (const catalogue::Point& a : p.assembled) {
            minX = std::min(minX, a.sX);
            minY = std::min(minY, a.sY);
        }
        const catalogue::FinishedRecord* fin = finished.find(p.name, p.set);
        ASSERT_NE(fin, nullptr);
        EXPECT_EQ(std::floor(minX), fin->sX);
        EXPECT_EQ(std::floor(minY), fin->sY);
        EXPECT_EQ(p.originX, fin->sX);  // the object image's own pixel grid starts at the finished corner
        EXPECT_LE(std::floor(p.originY), fin->sY);
        EXPECT_GE(p.originX, 0);
        EXPECT_LE(p.originX + p.cut.w, 1280);
        EXPECT_LE(p.originY + p.cut.h, 800);
        EXPECT_EQ(cairo_image_surface_get_width(p.object.get()), p.cut.w);
        EXPECT_EQ(cairo_image_surface_get_height(p.object.get()), p.cut.h);
    }
}

// Scattered pieces lie on screen, mostly in the side thirds, clear of the back button and of each other.
void expectScatteredWell(const std::vector<PiecePicture>& all) {
    for (const PiecePicture& p : all) {
        SCOPED_TRACE(p.name + " of set " + std::to_string(p.set));
        double area = 0, overlap = 0;
        size_t sides = 0;
        for (size_t i = 0; i < p.pieces.size(); ++i) {
            const PieceBox& b = p.pieces[i];
            const catalogue::Point& s = p.scattered[i];
            EXPECT_LE(s.sX + b.w, 1280) << "piece " << i + 1;
            EXPECT_LE(s.sY + b.h, 800) << "piece " << i + 1;
            EXPECT_FALSE(s.sX + b.w > 1150 && s.sY < 110) << "piece " << i + 1 << " under the back button";
            const double centre = s.sX + b.w / 2.0;
            sides += centre < 1280 / 3.0 || centre > 1280 * 2 / 3.0;
            area += b.w * b.h;
            for (size_t j = i + 1; j < p.pieces.size(); ++j) {
                const PieceBox& c = p.pieces[j];
                const catalogue::Point& t = p.scattered[j];
                const double w = std::min(s.sX + b.w, t.sX + c.w) - std::max(s.sX, t.sX);
                const double h = std::min(s.sY + b.h, t.sY + c.h) - std::max(s.sY, t.sY);
                overlap += w > 0 && h > 0 ? w * h : 0;
            }
        }
        EXPECT_GE(sides * 5, p.pieces.size() * 4) << "pieces in the middle third";
        EXPECT_LT(overlap, 0.12 * area) << "pieces piled on each other";
    }
}

// Chunky for small fingers, each with a fair share of the object. A few pieces are thinner: the
// abacus's bands, thin parts of some objects (a flamingo's legs) and the parrot, kept small to stay on
// screen from its fixed corner.
void expectChunkyFairPieces(const std::vector<PiecePicture>& all) {
    int thin = 0;
    for (const PiecePicture& p : all) {
        SCOPED_TRACE(p.name + " of set " + std::to_string(p.set));
        std::vector<long> mass(p.pieces.size(), 0);
        long total = 0;
        for (int y = 0; y < p.cut.h; ++y) {
            for (int x = 0; x < p.cut.w; ++x) {
                if (p.cut.at(x, y) >= 0 && pixel(p.object.get(), x, y) >> 24 >= 96) {
                    ++mass[p.cut.at(x, y)];
                    ++total;
                }
            }
        }
        for (size_t i = 0; i < p.pieces.size(); ++i) {
            const PieceBox& b = p.pieces[i];
            EXPECT_GE(std::max(b.w, b.h), 105) << "piece " << i + 1;
            EXPECT_GE(std::min(b.w, b.h), 60) << "piece " << i + 1;
            EXPECT_GE(static_cast<double>(mass[i]) * p.pieces.size() / total, 0.25) << "piece " << i + 1;
            thin += std::min(b.w, b.h) < 100;
        }
    }
    EXPECT_LE(thin, 20) << "of 947 pieces thinner than 100 px";
}

TEST_F(PiecesLayout, EveryPictureIsCutAndScatteredWell) {
    if (!allPictures()) {
        GTEST_SKIP() << "cuts all 128 pictures: KIDSAW_ALL_PICTURES=1 (a sampled run skips it)";
    }
    expectPieceCounts(all());
    expectFinishedObjectOverAssembledPieces(all());
    expectScatteredWell(all());
    expectChunkyFairPieces(all());
}

// Every object pixel is in exactly one piece image, the images keep the object's alpha exactly, and the
// colours differ only along the cuts, where the edge line is drawn.
TEST_F(PiecesLayout, PiecesAtTheirBoxesGiveBackTheObject) {
    for (const auto& [set, name] : {std::pair{1, "abacus"}, std::pair{9, "cow"}, std::pair{11, "flamingo"},
                                    std::pair{4, "tiara"}, std::pair{2, "PLAY-DOH"}}) {
        const PiecePicture& p = picture(set, name);
        SCOPED_TRACE(name);
        const int w = p.cut.w, h = p.cut.h;
        std::vector<int> covers(static_cast<size_t>(w) * h, 0);
        std::vector<uint32_t> composed(covers.size(), 0);
        int lined = 0;
        for (size_t i = 0; i < p.pieces.size(); ++i) {
            const PieceBox& b = p.pieces[i];
            const Surface img = pieceImage(p, static_cast<int>(i));
            ASSERT_EQ(cairo_image_surface_get_width(img.get()), b.w);
            ASSERT_EQ(cairo_image_surface_get_height(img.get()), b.h);
            for (int y = 0; y < b.h; ++y) {
                for (int x = 0; x < b.w; ++x) {
                    const uint32_t px = pixel(img.get(), x, y);
                    if (px >> 24 != 0) {
                        const size_t k = static_cast<size_t>(y + b.y) * w + x + b.x;
                        ++covers[k];
                        composed[k] = px;
                    }
                }
            }
        }
        int wrongAlpha = 0, twice = 0, recoloured = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t k = static_cast<size_t>(y) * w + x;
                const uint32_t o = pixel(p.object.get(), x, y);
                twice += covers[k] > 1;
                wrongAlpha += (composed[k] >> 24) != (o >> 24);
                if (composed[k] != o) {
                    (p.cut.nearCut[k] ? lined : recoloured) += 1;
                }
            }
        }
        EXPECT_EQ(twice, 0);
        EXPECT_EQ(wrongAlpha, 0);
        EXPECT_EQ(recoloured, 0);
        EXPECT_GT(lined, 100) << "the cut line shows";
    }
}

TEST_F(PiecesLayout, CuttingAgainGivesTheSameCut) {
    const PiecePicture again = makePiecePicture(testContext(), 3, "dragon");
    const PiecePicture& first = picture(3, "dragon");
    EXPECT_EQ(again.cut.label, first.cut.label);
    EXPECT_EQ(layoutLine(again), layoutLine(first));
    const PiecePicture seventh = makePiecePicture(testContext(), 7, "sailboat");
    EXPECT_EQ(seventh.cut.label, picture(1, "sailboat").cut.label);
}

}  // namespace
}  // namespace artgen::pictures
