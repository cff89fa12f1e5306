// The whole way of a family's photo: added by `kidsaw --add-picture` in a process of its own, then played
// headless from the main menu through the twelfth card and its chooser to the completion, which a restart
// keeps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "Harness.h"
#include "catalogue/OwnPictures.h"

namespace reliability {
namespace {

TEST(OwnPicturesPlay, AddedOnTheCommandLinePlayedToCompletionAndKept) {
    ScratchDir dir("own-play");
    const fs::path docs = dir.path() / "docs";
    const fs::path photo = fs::path(KIDSAW_RELIABILITY_DIR) / ".." / "data" / "engine" / "green.jpg";
    const std::string add = "'" + std::string(KIDSAW_EXECUTABLE) + "' --documents '" + docs.string() +
                            "' --add-picture '" + photo.string() + "' > '" + (dir.path() / "out").string() +
                            "'";
    ASSERT_EQ(std::system(add.c_str()), 0) << add;
    std::ifstream out(dir.path() / "out");
    std::string line;
    std::getline(out, line);
    EXPECT_NE(line.find("added as \"green\""), std::string::npos) << line;
    {
        Session session(KIDSAW_TEST_ASSETS, docs, 7);
        Walker w(session);
        ASSERT_TRUE(w.tap("mainStartTouch"));
        w.wait(1200);
        // The strip starts on set 11's card; the card before it is the twelfth.
        w.run("drag 300 350 900 350 12");
        w.wait(600);
        ASSERT_TRUE(w.tap("puzzleMenuVyberTouch"));
        w.wait(1200);
        ASSERT_EQ(w.screen(), "chooser");
        EXPECT_EQ(session.dump()["state"]["currentSet"], catalogue::kOwnSet);
        ASSERT_TRUE(w.tap("puzzlePodmenuZvireTouch"));
        w.wait(500);
        ASSERT_EQ(w.screen(), "board");
        w.solvePuzzle();
        EXPECT_EQ(w.screen(), "completion");
    }
    Session again(KIDSAW_TEST_ASSETS, docs, 8);
    const json pictures = again.game().query("pictures 12");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]["pouzite"], true) << "the completion is kept after a restart";
}

}  // namespace
}  // namespace reliability
