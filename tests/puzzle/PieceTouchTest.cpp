// Pieces answer to their shape on the generated boards: a finger takes the topmost loose piece whose
// picture is opaque under it, though the boxes of pieces stacked higher reach over that point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"

namespace {

using testing_support::BoardFixture;
using testing_support::num;

class PieceTouch : public BoardFixture {
  protected:
    void SetUp() override { startOnGeneratedAssets(); }
    // The ID of the piece a finger put down at (x, y) takes (0 for none); the touch is then cancelled,
    // which leaves every piece where and as it was stacked.
    int taken(double x, double y) {
        touch("down", x, y);
        const engine::DisplayObject* held = rig_->engine().focus(1);
        const int id = held != nullptr && held->id ? *held->id : 0;
        touch("cancel", x, y);
        return id;
    }
};

// On the lion's board the finger on piece 2's mane lies inside piece 10's box, where that piece is clear.
TEST_F(PieceTouch, TheLionsManeLiftsItsOwnPiece) {
    openBoard(11, "lion");
    ASSERT_EQ(dump()["screen"], "board");
    const auto over = piece(10);
    const double x = 1094, y = 686;
    ASSERT_TRUE(x >= over["x"].get<double>() && x < over["x"].get<double>() + over["w"].get<double>() &&
                y >= over["y"].get<double>() && y < over["y"].get<double>() + over["h"].get<double>())
        << "piece 10's box reaches over the point";
    EXPECT_EQ(taken(x, y), 2);
}

// Over every point where loose pieces' boxes overlap and some piece is opaque, the piece taken is the
// topmost one opaque there, as its picture file says.
class OverlappingBoxes : public PieceTouch,
                         public testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(OverlappingBoxes, TakeTheTopmostPieceOpaqueUnderTheFinger) {
    const auto [set, name] = GetParam();
    openBoard(set, name);
    ASSERT_EQ(dump()["screen"], "board");
    struct Loose {
        int id;
        double x, y;
        engine::headless::Picture picture;
    };
    std::vector<Loose> pieces;  // bottom first
    for (const auto& o : layer("piecesGroup")) {
        auto picture = engine::headless::readPicture(assetsDir_ / o["file"].get<std::string>());
        ASSERT_TRUE(picture) << o["file"];
        pieces.push_back({o["ID"], o["x"], o["y"], std::move(*picture)});
    }
    const auto inBox = [](const Loose& p, double x, double y) {
        return x >= p.x && x < p.x + p.picture.w && y >= p.y && y < p.y + p.picture.h;
    };
    const auto opaque = [&inBox](const Loose& p, double x, double y) {
        return inBox(p, x, y) &&
               (p.picture.at(static_cast<int>(x - p.x), static_cast<int>(y - p.y)) >> 24) >= 128;
    };
    bool boxesWouldErr = false;
    for (double y = 0.5; y < 800; y += 6) {
        for (double x = 0.5; x < 1280; x += 6) {
            int boxes = 0, topBox = 0, topOpaque = 0;
            for (const Loose& p : pieces) {
                if (inBox(p, x, y)) {
                    ++boxes;
                    topBox = p.id;
                }
                if (opaque(p, x, y)) {
                    topOpaque = p.id;
                }
            }
            if (boxes < 2 || topOpaque == 0 || (x >= 1178 && y < 102)) {
                continue;  // not an overlap on a piece, or under the back button
            }
            boxesWouldErr |= topBox != topOpaque;
            ASSERT_EQ(taken(x, y), topOpaque) << "at " << num(x) << ", " << num(y);
        }
    }
    EXPECT_TRUE(boxesWouldErr) << "the board has a point where a higher box is clear over a piece";
    EXPECT_EQ(stacking(), [&] {
        std::vector<int> ids;
        for (const Loose& p : pieces) {
            ids.push_back(p.id);
        }
        return ids;
    }());
}

INSTANTIATE_TEST_SUITE_P(Boards, OverlappingBoxes,
                         testing::Values(std::pair{11, "lion"}, std::pair{1, "sailboat"},
                                         std::pair{10, "jellyfish"}));

}  // namespace
