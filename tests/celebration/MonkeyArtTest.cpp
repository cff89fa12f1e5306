// The monkeyShow's final state on the generated art: the monkeyShow's drawn pixels and the bubble on the
// screen, clear of its edges, the name inside its bubble; and every picture's name drawn inside the
// bubble's body with a margin. With KIDSAW_MONKEY_SHOTS set to a folder, each final state is also
// saved there as a screenshot, with how much of the finished object the monkeyShow and the bubble cover.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <set>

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

// Inside the screen, at least `margin` from each edge.
bool onScreen(const Box& b, double margin = 0) {
    return b.x0 >= margin && b.y0 >= margin && b.x1 <= files::fullWidth - margin &&
           b.y1 <= files::fullHeight - margin;
}

// How far the drawn bubble keeps from the screen's edges, and the name's letters from its outline.
constexpr double kBubbleScreenMargin = 12;
constexpr double kLetterMargin = 5;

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
    const auto bubblePicture = readPicture(art_ / files::bubbleImage(record.bubbleType));
    ASSERT_TRUE(bubblePicture);
    const Box bubbleDrawn = drawn(*bubblePicture, image.x0, image.y0);
    EXPECT_TRUE(onScreen(bubbleDrawn, kBubbleScreenMargin))
        << "the bubble drawn from " << bubbleDrawn.x0 << ", " << bubbleDrawn.y0 << " to " << bubbleDrawn.x1
        << ", " << bubbleDrawn.y1;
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

// Every picture's name as the game puts it in the bubble (in capitals, shrunk to fit, placed in the top
// band): each of its letters' pixels lies on the bubble's white body, at least kLetterMargin from the
// outline and from anything else that is not white.
class BubbleText : public testing_support::GameFixture {
  protected:
    const fs::path art_ = KIDSAW_TEST_ASSETS;
};

TEST_F(BubbleText, EveryNameStaysInsideTheBubbleWithAMargin) {
    if (!fs::exists(art_ / files::bubbleImage(1))) {
        GTEST_SKIP() << "no generated assets in " << art_;
    }
    assetsDir_ = art_;
    startGame();
    const auto bubble = readPicture(art_ / files::bubbleImage(1));
    ASSERT_TRUE(bubble);
    // Each pixel's distance to the nearest one that is not the white body, as far as it matters.
    const int w = bubble->w, h = bubble->h, far = static_cast<int>(kLetterMargin) + 8;
    const auto white = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) {
            return false;
        }
        const std::uint32_t p = bubble->at(x, y);
        return (p >> 24) == 255 && ((p >> 16) & 255) >= 240 && ((p >> 8) & 255) >= 240 && (p & 255) >= 240;
    };
    std::vector<double> clearance(static_cast<std::size_t>(w * h), far);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double& c = clearance[static_cast<std::size_t>(y * w + x)];
            for (int dy = -far; dy <= far; ++dy) {
                for (int dx = -far; dx <= far; ++dx) {
                    if (!white(x + dx, y + dy)) {
                        c = std::min(c, std::hypot(dx, dy));
                    }
                }
            }
        }
    }

    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont((art_ / files::bubbleFontFile).c_str(), 60);
    ASSERT_NE(font, nullptr);
    const catalogue::FinishedRecord& record = *game_->finishedPictures.find("ring", 4);
    ScriptedMonkeyShow show(*game_);
    app::ScreenScope scope(rig_->engine());
    scope.begin();
    show.play(scope, record, [] {});
    std::set<std::string> seen;
    double narrowest = far;
    std::string narrowestName;
    for (int set = 1; set <= 11; ++set) {
        game_->currentSet = set;
        game_->setPictures = game_->pictures.selectSet(set);
        for (std::size_t i = 0; i < game_->setPictures.size(); ++i) {
            if (!seen.insert(game_->setPictures[i]->name).second) {
                continue;
            }
            game_->currentPicture = static_cast<int>(i) + 1;
            const auto group = show.makeBubble();
            const auto& text = dynamic_cast<const engine::Text&>(*group->child(1));
            SDL_Surface* drawnText = TTF_RenderUTF8_Blended(font, text.text().c_str(), {255, 255, 255, 255});
            ASSERT_NE(drawnText, nullptr) << text.text();
            ASSERT_EQ(drawnText->w, text.width()) << "the letters as the game draws them";
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawnText, SDL_PIXELFORMAT_RGBA32, 0);
            const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
            double least = far;
            for (int j = 0; j < rgba->h; ++j) {
                for (int k = 0; k < rgba->w; ++k) {
                    if (pixels[j * rgba->pitch + k * 4 + 3] < 128) {
                        continue;
                    }
                    const int x = static_cast<int>(std::floor(text.x + (k + 0.5) * text.xScale));
                    const int y = static_cast<int>(std::floor(text.y + (j + 0.5) * text.yScale));
                    least = std::min(least, x < 0 || y < 0 || x >= w || y >= h
                                                ? 0.0
                                                : clearance[static_cast<std::size_t>(y * w + x)]);
                }
            }
            SDL_FreeSurface(rgba);
            SDL_FreeSurface(drawnText);
            EXPECT_GE(least, kLetterMargin) << text.text() << " at scale " << text.xScale;
            if (least < narrowest) {
                narrowest = least;
                narrowestName = text.text();
            }
        }
    }
    std::cout << "the letters keep at least " << narrowest << " px from the bubble's edge (" << narrowestName
              << ")\n";
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
