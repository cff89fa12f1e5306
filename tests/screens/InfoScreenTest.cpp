// The info screen: its two pages and the buttons between them, the store links on both pages, and the
// back button and Back key to the main menu.
#include <gtest/gtest.h>

#include "screens/MenuScreensFixture.h"

namespace {

using nlohmann::json;
namespace at = testing_support::at;

class InfoScreen : public testing_support::MenuScreens {
  protected:
    void openInfo() {
        tap(at::mainInfo);
        ASSERT_EQ(screenName(), "info");
    }
    // sceneGroup as (file, x, y, listener) rows, in order.
    std::vector<std::tuple<std::string, double, double, std::string>> page() const {
        std::vector<std::tuple<std::string, double, double, std::string>> rows;
        for (const auto& o : layer("sceneGroup")) {
            const auto& l = o["listeners"];
            rows.emplace_back(o["file"], o["x"], o["y"], l.empty() ? "" : l[0].get<std::string>());
        }
        return rows;
    }
    int infoPage() const { return dump()["state"]["infoPage"]; }
};

using Rows = std::vector<std::tuple<std::string, double, double, std::string>>;

const Rows kPage1 = {{"infoPozadi1.jpg", 0, 0, ""},
                     {"globalMenu1.png", 1178, 0, "infoBackTouch"},
                     {"ownPictures1.png", 20, 14, "ownPicturesTouch"},
                     {"infoDalsi1.png", 1068, 630, "infoDalsiTouch"},
                     {"infoLink1.png", 230, 700, "infoLinkTouch"},
                     {"moreGames1.png", 780, 700, "menuLinkTouch"}};
const Rows kPage2 = {{"infoPozadi2.jpg", 0, 0, ""},
                     {"globalMenu1.png", 1178, 0, "infoBackTouch"},
                     {"infoZpet1.png", 31, 630, "infoZpetTouch"},
                     {"infoLink1.png", 230, 700, "infoLinkTouch"},
                     {"moreGames1.png", 780, 700, "menuLinkTouch"}};

// Page 1 has no previous-page button and page 2 no next-page one; paging rebuilds the page each way,
// with the Back key's listener installed at once and kept across the pages.
TEST_F(InfoScreen, PagesAndTheButtonsBetweenThem) {
    startGame();
    const std::string track = musicFile();
    openInfo();
    EXPECT_EQ(page(), kPage1);
    EXPECT_EQ(infoPage(), 1);
    EXPECT_EQ(layer("sceneGroup").at(0)["w"], 1280);
    EXPECT_EQ(layer("sceneGroup").at(0)["h"], 800);
    EXPECT_TRUE(layer("mainMenuGroup").empty());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        tap(at::next);
        EXPECT_EQ(page(), kPage2);
        EXPECT_EQ(infoPage(), 2);
        EXPECT_EQ(dump()["keyListeners"], json{"infoKeyBackTouch"});
        tap(at::next);  // no next-page button on page 2
        EXPECT_EQ(infoPage(), 2);
        tap(at::previous);
        EXPECT_EQ(page(), kPage1);
        EXPECT_EQ(infoPage(), 1);
        tap(at::previous);  // none on page 1
        EXPECT_EQ(infoPage(), 1);
    }
    EXPECT_EQ(dump()["keyListeners"], json{"infoKeyBackTouch"});
    EXPECT_EQ(musicFile(), track);
    EXPECT_EQ(musicPlays(), 1);
}

struct LinkCase {
    const char* name;
    int page;
    at::Point point;
    const char* url;
};

// Test listings name the cases instead of dumping their bytes.
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class InfoLinks : public InfoScreen, public testing::WithParamInterface<LinkCase> {};

// Each store link opens its address through the platform and leaves the screen on its page, the
// button at rest again.
TEST_P(InfoLinks, OpenTheirLinkAndStay) {
    const LinkCase& c = GetParam();
    startGame();
    openInfo();
    if (c.page == 2) {
        tap(at::next);
    }
    const Rows before = page();
    tap(c.point);
    EXPECT_EQ(rig_->platform().openedUrls(), std::vector<std::string>{c.url});
    EXPECT_EQ(screenName(), "info");
    EXPECT_EQ(infoPage(), c.page);
    EXPECT_EQ(page(), before);
}

const LinkCase kLinks[] = {
    {"store1", 1, at::storeLink, "market://details?id=com.kidsaw.picturepuzzle"},
    {"store2", 2, at::storeLink, "market://details?id=com.kidsaw.picturepuzzle"},
    {"more1", 1, at::moreGames, "market://search?q=Kidsaw"},
    {"more2", 2, at::moreGames, "market://search?q=Kidsaw"},
};

INSTANTIATE_TEST_SUITE_P(BothPages, InfoLinks, testing::ValuesIn(kLinks),
                         [](const auto& info) { return std::string(info.param.name); });

struct WayBack {
    const char* name;
    int page;
    bool key;  // the Back key, else the back button
};

void PrintTo(const WayBack& c, std::ostream* os) {
    *os << c.name;
}

class InfoBack : public InfoScreen, public testing::WithParamInterface<WayBack> {};

// The back button and the Back key lead to the main menu from either page, the key at once after the
// screen starts; the screen's objects, its page and its listener are gone, the music plays on.
TEST_P(InfoBack, ReturnsToTheMainMenu) {
    const WayBack& c = GetParam();
    startGame();
    const std::string track = musicFile();
    openInfo();
    if (c.page == 2) {
        tap(at::next);
    }
    if (c.key) {
        rig_->engine().injectKey("back", engine::KeyPhase::Down);
        EXPECT_EQ(screenName(), "info") << "the key acts on its release";
        EXPECT_TRUE(rig_->engine().injectKey("back", engine::KeyPhase::Up));
    } else {
        tap(at::back);
    }
    const json d = dump();
    EXPECT_EQ(d["screen"], "main");
    EXPECT_TRUE(d["state"]["infoPage"].is_null());
    EXPECT_TRUE(d["keyListeners"].empty());
    const auto scene = layer("sceneGroup");
    ASSERT_EQ(scene.size(), 2u);
    EXPECT_EQ(scene[0]["file"], "mainBack.jpg");
    EXPECT_EQ(layer("mainMenuGroup").size(), 3u);
    EXPECT_EQ(musicFile(), track);
    EXPECT_EQ(musicPlays(), 1);
    // A later visit starts on page 1 again.
    openInfo();
    EXPECT_EQ(infoPage(), 1);
}

const WayBack kWays[] = {{"button1", 1, false}, {"button2", 2, false}, {"key1", 1, true}, {"key2", 2, true}};

INSTANTIATE_TEST_SUITE_P(EitherPage, InfoBack, testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
