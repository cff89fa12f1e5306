// The child lock through the headless driver on the generated assets: every button that leads out of the
// game asks the grown-ups' gate first; a wrong answer leaves the screen exactly as it was, the right one
// does what the button does; the window's close and leaving full screen wait for the gate too; without
// the lock every button acts at once.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/Config.h"
#include "screens/MenuScreensFixture.h"

namespace {

using nlohmann::json;
using testing_support::generatedAssets;
using testing_support::MenuScreens;

const std::string relatedLink =
    std::string(app::config::storeDetailsUrl) + std::string(app::config::relatedAppId);

// The centre of each object of the open gate that listens under `listener`, by its ID (0 without one).
std::map<int, std::pair<double, double>> gateButtons(const json& dump, const char* listener) {
    std::map<int, std::pair<double, double>> buttons;
    for (const auto& o : dump["overlay"]) {
        if (o.value("kind", "") != "group") {
            continue;
        }
        for (const auto& c : o["children"]) {
            if (c["listeners"] == json{listener}) {
                buttons[c.value("ID", 0)] = {c["x"].get<double>() + c["w"].get<double>() / 2,
                                             c["y"].get<double>() + c["h"].get<double>() / 2};
            }
        }
    }
    return buttons;
}

// The centre of each digit key of the open gate, by digit.
std::map<int, std::pair<double, double>> gateKeys(const json& dump) {
    return gateButtons(dump, "gateDigitTouch");
}

// The taps of a grown-up who reads the line: the digits asked for, `pauseMs` apart.
std::string adultAnswer(const json& dump, int pauseMs) {
    const auto keys = gateKeys(dump);
    std::string script;
    for (const auto& d : dump["state"]["gate"]["code"]) {
        const auto [x, y] = keys.at(d.get<int>());
        script +=
            "wait " + std::to_string(pauseMs) + "\ntap " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    return script;
}

// A wrong digit: the first one of the keypad not asked for first.
std::string wrongDigit(const json& dump) {
    const int first = dump["state"]["gate"]["code"][0];
    for (const auto& [d, at] : gateKeys(dump)) {
        if (d != first) {
            return "tap " + std::to_string(at.first) + " " + std::to_string(at.second) + "\n";
        }
    }
    return {};
}

class ChildLock : public MenuScreens {
  protected:
    ChildLock() { assetsDir_ = generatedAssets(); }

    json dumpNow() {
        const auto lines = drive("dump\n");
        return ofKind(lines, "dump").at(0);
    }
    // What must be as it was after a wrong answer: everything the dump shows but its time.
    static json withoutTime(json d) {
        d.erase("t");
        return d;
    }
};

// A guarded button: the lines that reach its screen, where to tap it, and what it does.
struct Guarded {
    const char* name;
    const char* reach;  // driver lines from the main menu
    double x, y;
    std::string link;    // the link it opens, or empty
    const char* screen;  // the screen it leads to, or the screen it stays on
};
void PrintTo(const Guarded& g, std::ostream* os) {
    *os << g.name;
}

const std::vector<Guarded> guardedButtons = {
    {"mainSettings", "", 1180, 40, "", "settings"},
    {"mainStoreLink", "", 1100, 740, relatedLink, "main"},
    {"carouselStoreLink", "tap 640 450\nwait 1200\n", 1100, 740, relatedLink, "carousel"},
    // At 5 s the promo shows its third frame; the link stays that frame's while the frames go on changing.
    {"carouselPromo", "tap 640 450\nwait 5000\n", 150, 700,
     std::string(app::config::storeDetailsUrl) + std::string(app::config::promoStoreIds[2]), "carousel"},
    {"infoStoreLink", "tap 60 60\n", 350, 740, relatedLink, "info"},
    {"infoMoreGames", "tap 60 60\n", 900, 740,
     std::string(app::config::storeSearchUrl) + std::string(app::config::makerSearchTerm), "info"},
    {"infoMoreGamesPage2", "tap 60 60\ntap 1150 700\n", 900, 740,
     std::string(app::config::storeSearchUrl) + std::string(app::config::makerSearchTerm), "info"},
};

class ChildLockButton : public ChildLock, public ::testing::WithParamInterface<Guarded> {
  protected:
    std::string press() const {
        const auto& g = GetParam();
        return "tap " + std::to_string(g.x) + " " + std::to_string(g.y) + "\n";
    }
    void expectDone(const std::vector<json>& lines) const {
        const auto& g = GetParam();
        const auto opened = ofKind(lines, "open");
        if (g.link.empty()) {
            EXPECT_TRUE(opened.empty());
        } else {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0]["url"], g.link);
        }
        EXPECT_EQ(ofKind(lines, "dump").back()["screen"], g.screen);
    }
};

TEST_P(ChildLockButton, WithoutTheLockTheButtonActsAtOnce) {
    startGame(5);
    drive(GetParam().reach);
    const auto lines = drive(press() + "dump\n");
    expectDone(lines);
    EXPECT_TRUE(ofKind(lines, "dump")[0]["state"]["gate"].is_null());
}

TEST_P(ChildLockButton, AnyWrongAnswerLeavesTheScreenAsItWas) {
    startGame(5, true);
    drive(GetParam().reach);
    const json before = dumpNow();
    ASSERT_TRUE(before["state"]["gate"].is_null());
    // Each wrong answer in turn, at the same moment of the screen: a wrong digit, a right one then a
    // wrong one, a tap beside the keys, on the panel, on the dimmed screen, a touch the system cancels,
    // the Back key, a touch that begins on a key and ends away from it, and the cancel button after a
    // right digit.
    const std::vector<std::function<std::string(const json&)>> wrongs = {
        wrongDigit,
        [](const json& d) {
            const auto keys = gateKeys(d);
            const auto right = keys.at(d["state"]["gate"]["code"][0].get<int>());
            return "tap " + std::to_string(right.first) + " " + std::to_string(right.second) + "\n" +
                   wrongDigit(d);  // the first digit again is not the second one
        },
        [](const json&) { return std::string("tap 640 360\n"); },
        [](const json&) { return std::string("tap 300 200\n"); },
        [](const json&) { return std::string("tap 1180 40\n"); },
        [](const json&) { return std::string("down 20 20\ncancel 20 20\n"); },
        [](const json&) { return std::string("key back\n"); },
        [](const json& d) {
            const auto at = gateKeys(d).begin()->second;
            return "down " + std::to_string(at.first) + " " + std::to_string(at.second) + "\nup 20 780\n";
        },
        [](const json& d) {
            const auto right = gateKeys(d).at(d["state"]["gate"]["code"][0].get<int>());
            const auto cancel = gateButtons(d, "gateCancelTouch").at(0);
            return "tap " + std::to_string(right.first) + " " + std::to_string(right.second) + "\ntap " +
                   std::to_string(cancel.first) + " " + std::to_string(cancel.second) + "\n";
        },
    };
    for (std::size_t i = 0; i < wrongs.size(); ++i) {
        const auto opened = drive(press() + "dump\n");
        const json gate = ofKind(opened, "dump").at(0);
        ASSERT_EQ(gate["state"]["gate"]["asks"], GetParam().link.empty() ? "settings" : "link");
        EXPECT_TRUE(ofKind(opened, "open").empty());
        EXPECT_EQ(gate["screen"], before["screen"]);
        EXPECT_EQ(gate["timers"], before["timers"]) << "the screen's timers go on as they were";
        const auto lines = drive(wrongs[i](gate) + "dump\n");
        EXPECT_TRUE(ofKind(lines, "open").empty()) << i;
        EXPECT_EQ(withoutTime(ofKind(lines, "dump").at(0)), withoutTime(before))
            << "wrong answer " << i << " changed the screen";
    }
}

TEST_P(ChildLockButton, AGrownUpPassesWithinFiveSecondsAndTheButtonActs) {
    startGame(5, true);
    drive(GetParam().reach);
    const auto opened = drive(press() + "dump\n");
    const json gate = ofKind(opened, "dump").at(0);
    // A second and a half to read the line, then a key every 0.8 s: about 4 s of virtual time.
    const auto lines = drive(adultAnswer(gate, 1200) + "dump\n");
    expectDone(lines);
    const auto done = ofKind(lines, "dump").back();
    EXPECT_LT(done["t"].get<double>() - gate["t"].get<double>(), 5000);
    EXPECT_TRUE(done["state"]["gate"].is_null());
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, ChildLockButton, ::testing::ValuesIn(guardedButtons),
                         [](const auto& info) { return std::string(info.param.name); });

// The ways out of the window: the close request and F11 out of full screen ask the gate over whatever
// screen is shown, the puzzle board included; F11 back into full screen does not.
struct HostWay {
    const char* name;
    const char* request;
    const char* asks;
};
void PrintTo(const HostWay& h, std::ostream* os) {
    *os << h.name;
}
class ChildLockHost : public ChildLock, public ::testing::WithParamInterface<HostWay> {};

TEST_P(ChildLockHost, TheWindowsWayOutWaitsForTheGate) {
    startGame(9, true);
    // The board of set 11's first picture.
    drive("tap 640 450\nwait 1200\ntap 640 450\nwait 500\ntap 210 160\nwait 300\n");
    const json board = dumpNow();
    ASSERT_EQ(board["screen"], "board");
    auto lines = drive(std::string(GetParam().request) + "\ndump\n");
    json gate = ofKind(lines, "dump").at(0);
    EXPECT_EQ(gate["state"]["gate"]["asks"], GetParam().asks);
    EXPECT_TRUE(ofKind(lines, "quit").empty());
    EXPECT_TRUE(ofKind(lines, "fullscreen").empty());
    // Asked again while open: nothing more.
    lines = drive(std::string(GetParam().request) + "\ndump\n");
    EXPECT_EQ(ofKind(lines, "dump").at(0)["state"]["gate"], gate["state"]["gate"]);
    // Mashed keys do not pass or close it; a wrong digit closes it with nothing done.
    lines = drive("key a\nkey return\nkey space\ndump\n" + wrongDigit(gate) + "dump\n");
    EXPECT_EQ(ofKind(lines, "dump").at(0)["state"]["gate"], gate["state"]["gate"]);
    EXPECT_EQ(withoutTime(ofKind(lines, "dump").at(1)), withoutTime(board));
    EXPECT_TRUE(ofKind(lines, "quit").empty());
    EXPECT_TRUE(ofKind(lines, "fullscreen").empty());

    lines = drive(std::string(GetParam().request) + "\ndump\n");
    gate = ofKind(lines, "dump").at(0);
    lines = drive(adultAnswer(gate, 800) + "dump\nkey f11\ndump\n");
    if (std::string(GetParam().asks) == "close") {
        EXPECT_EQ(ofKind(lines, "quit").size(), 1u);
        EXPECT_TRUE(ofKind(lines, "dump").empty()) << "the run ends with the quit";
    } else {
        const auto full = ofKind(lines, "fullscreen");
        ASSERT_EQ(full.size(), 2u);
        EXPECT_EQ(full[0]["on"], false);
        EXPECT_EQ(full[1]["on"], true) << "back into full screen without the gate";
        EXPECT_EQ(ofKind(lines, "dump").at(0)["screen"], "board");
        EXPECT_TRUE(ofKind(lines, "dump").at(1)["state"]["gate"].is_null());
        EXPECT_TRUE(ofKind(lines, "quit").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, ChildLockHost,
                         ::testing::Values(HostWay{"Close", "close", "close"},
                                           HostWay{"LeaveFullScreen", "key f11", "leaveFullscreen"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChildLock, WithoutTheLockTheWindowsWaysOutActAtOnce) {
    startGame(9);
    auto lines = drive("key f11\nkey f11\ndump\nclose\ndump\n");
    const auto full = ofKind(lines, "fullscreen");
    ASSERT_EQ(full.size(), 2u);
    EXPECT_EQ(full[1]["on"], false);
    EXPECT_EQ(ofKind(lines, "dump").size(), 1u);
    EXPECT_EQ(ofKind(lines, "quit").size(), 1u);
}

TEST_F(ChildLock, TheGameOpensFullScreenAndTheBackKeyKeepsItsMeaning) {
    startGame(9, true);
    const auto lines = drive("dump\ntap 640 450\nwait 1200\nkey back\ndump\n");
    const auto dumps = ofKind(lines, "dump");
    EXPECT_EQ(dumps[0]["host"], (json{{"fullscreen", true}, {"childLock", true}}));
    EXPECT_EQ(dumps[1]["screen"], "main") << "the carousel's Back key leads to the main menu";
    EXPECT_TRUE(dumps[1]["state"]["gate"].is_null());
}

}  // namespace
