// The monkeyShow's final state on the generated art: the monkeyShow's drawn pixels and the bubble on the
// screen, the name inside its bubble. With KIDSAW_MONKEY_SHOTS set to a folder, each final state is also
// saved there as a screenshot, with how much of the finished object the monkeyShow and the bubble cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "app/GameFixture.h"
#include "catalogue/Assets.h"
#include "celebration/ScriptedMonkeyShow.h"

namespace {

namespace fs = std::filesystem;
namespace files = catalogue::files;
using celebration::ScriptedMonkeyShow;
using engine::headless::Picture;
using engine::headless::readPicture;

struct Box {
    double x0, y0, x1, y1;
    double area() const { return std::max(0.0, x1 - x0) * std::max(0.0, y1 - y0); }
};

Box overlap(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The box of a picture's drawn (not transparent) pixels, placed with its top-left corner at (x, y).
Box drawn(const Picture& p, double x, double y) {
    int x0 = p.w, y0 = p.h, x1 = 0, y1 = 0;
    for (int j = 0; j < p.h; ++j) {
        for (int i = 0; i < p.w; ++i) {
            if ((p.at(i, j) >> 24) > 16) {
                x0 = std::min(x0, i), y0 = std::min(y0, j), x1 = std::max(x1, i + 1),
                y1 = std::max(y1, j + 1);
            }
        }
    }
    return {x + x0, y + y0, x + x1, y + y1};
}

bool onScreen(const Box& b) {
    return b.x0 >= 0 && b.y0 >= 0 && b.x1 <= files::fullWidth && b.y1 <= files::fullHeight;
}

struct Shown {
    int set;
    const char* name;
};

void PrintTo(const Shown& c, std::ostream* os) {
    *os << c.name << " of set " << c.set;
}

class MonkeyArt : public testing_support::GameFixture, public ::testing::WithParamInterface<Shown> {
  protected:
    const fs::path art_ = KIDSAW_TEST_ASSETS;
};

TEST_P(MonkeyArt, FinalStateShowsTheMonkeyWholeAndTheNameInItsBubble) {
    if (!fs::exists(art_ / files::bubbleImage(1))) {
        GTEST_SKIP() << "no generated assets in " << art_;
    }
    const Shown& c = GetParam();
    writeDocument("settings.dat", "T\nF\nT\nT");
    rig_ = std::make_unique<engine::headless::Rig>(art_, documentsDir_, 1);
    game_ = screens::newKidsaw(rig_->engine());
    game_->start();
    app::Screen* menu = game_->screen(app::ScreenId::Main);
    menu->cleanUp();
    menu->scope().end();

    // What the completion screen draws before it calls the monkeyShow.
    game_->currentSet = c.set;
    game_->setPictures = game_->pictures.selectSet(c.set);
    for (std::size_t i = 0; i < game_->setPictures.size(); ++i) {
        if (game_->setPictures[i]->name == c.name) {
            game_->currentPicture = static_cast<int>(i) + 1;
        }
    }
    const catalogue::FinishedRecord& record = *game_->finishedPictures.find(c.name, c.set);
    auto& e = rig_->engine();
    game_->layers.sceneGroup->insert(
        e.newImageRect(record.fileStem + "a.jpg", files::fullWidth, files::fullHeight));
    auto object = e.newImage(record.fileStem + "b.png");
    object->x = record.sX;
    object->y = record.sY;
    game_->layers.piecesGroup->insert(object);
    app::ScreenScope scope(e);
    scope.begin();
    game_->monkeyShow->play(scope, record, [] {});
    rig_->advance(12000);

    auto& layer = *game_->layers.monkeyGroup;
    const auto& last = dynamic_cast<engine::Animation&>(
        *layer.child(static_cast<std::size_t>(ScriptedMonkeyShow::ending(record.monkeyType).finalStep - 1)));
    const auto frame = readPicture(art_ / last.file());
    ASSERT_TRUE(frame);
    const Box monkeyShow = drawn(*frame, last.x, last.y);
    EXPECT_TRUE(onScreen(monkeyShow)) << last.file() << " drawn from " << monkeyShow.x0 << ", "
                                      << monkeyShow.y0 << " to " << monkeyShow.x1 << ", " << monkeyShow.y1;

    const auto* bubble = dynamic_cast<engine::Group*>(layer.children().back().get());
    ASSERT_NE(bubble, nullptr);
    const auto image = bubble->child(0)->screenBounds();
    const auto text = bubble->child(1)->screenBounds();
    EXPECT_TRUE(onScreen({image.x0, image.y0, image.x1, image.y1}));
    EXPECT_GE(text.x0, image.x0 + 10 - 1e-9);
    EXPECT_LE(text.x1, image.x1 - 10 + 1e-9);
    EXPECT_GE(text.y0, image.y0);
    EXPECT_LE(text.y1, image.y1);

    if (const char* shots = std::getenv("KIDSAW_MONKEY_SHOTS")) {
        const auto objectPicture = readPicture(art_ / (record.fileStem + "b.png"));
        ASSERT_TRUE(objectPicture);
        const Box target = drawn(*objectPicture, record.sX, record.sY);
        const Box bubbleBox{image.x0, image.y0, image.x1, image.y1};
        std::string stem = std::to_string(record.monkeyType) + "_" + c.name;
        std::replace(stem.begin(), stem.end(), ' ', '_');
        rig_->screenshot(fs::path(shots) / (stem + ".png"));
        std::cout << stem << ": monkey covers " << 100 * overlap(monkeyShow, target).area() / target.area()
                  << " %, bubble " << 100 * overlap(bubbleBox, target).area() / target.area()
                  << " % of the object's box; text scale " << bubble->child(1)->xScale << "\n";
    }
}

// One picture of each sequence with a short name (set 4 runs sequences 1 to 7 in picture order) and one
// with a long name.
INSTANTIATE_TEST_SUITE_P(
    ShortAndLongNames, MonkeyArt,
    ::testing::Values(Shown{4, "princess"}, Shown{4, "ring"}, Shown{4, "tiara"}, Shown{4, "bracelet"},
                      Shown{4, "fan"}, Shown{4, "earring"}, Shown{4, "dress"}, Shown{5, "roller skates"},
                      Shown{2, "jack in the box"}, Shown{2, "rocking horse"}, Shown{1, "xylophone"},
                      Shown{1, "telephone"}, Shown{1, "watering can"}, Shown{2, "rubik's cube"}),
    [](const auto& info) {
        std::string s = std::to_string(info.param.set) + info.param.name;
        std::erase_if(s, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
        return s;
    });

}  // namespace
