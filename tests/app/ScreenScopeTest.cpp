// A screen owns what it starts: once the screen has changed, none of its timers, tweens, key, touch or frame
// listeners, guarded callbacks or placed objects is left in the engine, though its clean-up ended nothing;
// the Back-key listener shared by the screens.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "app/Back.h"

namespace {

using engine::KeyPhase;

// A screen that starts one of everything and whose clean-up cancels nothing.
class Forgetful : public app::Screen {
  public:
    // The list is held by reference, so it must outlive the screen; the fixture reads the same
    // list.
    Forgetful(engine::Engine& e, std::vector<std::string>& acted) : Screen(e), engine_(e), acted_(acted) {}
    void start() override {
        auto& s = scope();
        s.timer(100, "once", [this] { acted_.push_back("timer"); });
        // The count of 0 makes this timer repeat without end: it acts eight times in the 400 ms of
        // the first test.
        s.timer(
            50, "repeat", [this] { acted_.push_back("repeat"); }, 0);
        object = engine_.newGroup("dot");
        // Inserted straight into the root, not placed through the scope, so of this object just
        // the tween is the scope's to end.
        engine_.root().insert(object);
        s.tweenTo(object, {.x = 100}, {.time = 300, .onComplete = [this] { acted_.push_back("tween"); }});
        s.addFrameListener("forgetfulFrame", [this](double) { ++frames; });
        button = engine_.newGroup("button");
        s.addTouchListener(*button, "forgetfulTouch", [this](engine::TouchEvent&) {
            acted_.push_back("touch");
            return true;
        });
        s.place(layer, button);
        s.addKeyListener("forgetfulKey", [this](const engine::KeyEvent&) {
            acted_.push_back("key");
            return true;
        });
        // Kept so that a test can call it by hand, like a sound completion that arrives after the
        // screen has gone. Each start() replaces it with a new guarded callback.
        late = s.guard([this](const engine::SoundCompletion&) { acted_.push_back("sound"); });
    }
    // Left empty on purpose: whatever has ended after a screen change was ended by the scope, not
    // by the screen.
    void cleanUp() override {}
    std::string dumpName() const override { return "forgetful"; }
    std::shared_ptr<engine::Group> object, button;
    // Must be set before the screen is first shown, because start() places the button in it.
    std::shared_ptr<engine::Group> layer;  // one of the game's layers
    std::function<void(const engine::SoundCompletion&)> late;
    int frames = 0;

  private:
    engine::Engine& engine_;
    std::vector<std::string>& acted_;
};

class ScreenScopeTest : public testing_support::GameFixture {
  protected:
    void SetUp() override {
        startGame();
        auto screen = std::make_unique<Forgetful>(rig_->engine(), acted);
        // Taken before the move below hands the screen to the game; the pointer does not own it.
        forgetful = screen.get();
        forgetful->layer = game_->layers.piecesGroup;
        game_->addScreen(app::ScreenId::Info, std::move(screen));
    }
    std::vector<std::string> acted;
    Forgetful* forgetful = nullptr;
};

TEST_F(ScreenScopeTest, WhileShownEverythingActs) {
    game_->moveTo(app::ScreenId::Info);
    rig_->advance(400);
    rig_->engine().injectKey("x", KeyPhase::Down);
    // The key and the sound are set off by hand after the 400 ms, so they come last in the list;
    // no touch is injected, so none is expected.
    forgetful->late({});
    // Ties at 100 and 300 ms run in creation order.
    EXPECT_EQ(acted, (std::vector<std::string>{"repeat", "timer", "repeat", "repeat", "repeat", "repeat",
                                               "repeat", "tween", "repeat", "repeat", "key", "sound"}));
}

TEST_F(ScreenScopeTest, AfterTheScreenChangesTheEngineHoldsNothingOfIt) {
    // Compared before and after the visit, since the engine may have frame listeners that are not
    // this screen's.
    const auto frameListeners = [this] { return rig_->engine().clock().frameListenerNames(); };
    const auto before = frameListeners();
    game_->moveTo(app::ScreenId::Info);
    // Two frames must stay shorter than the 50 ms of the repeating timer, or acted would not be
    // empty below.
    rig_->advance(2 * engine::kFrameMs);
    EXPECT_EQ(forgetful->frames, 2);
    EXPECT_EQ(forgetful->button->parent(), forgetful->layer.get());
    EXPECT_EQ(forgetful->button->touchListenerNames(), std::vector<std::string>{"forgetfulTouch"});
    EXPECT_EQ(dump()["keyListeners"], nlohmann::json{"forgetfulKey"});
    game_->moveTo(app::ScreenId::Main);
    const double stoppedAt = forgetful->object->x;
    // Long enough for the 50 ms, 100 ms and 300 ms callbacks to have come due, had any of them
    // survived the change.
    rig_->advance(1000);
    rig_->engine().injectKey("x", KeyPhase::Down);
    forgetful->late({});
    EXPECT_TRUE(forgetful->button->touchListenerNames().empty());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(acted.empty()) << acted.front();
    EXPECT_EQ(forgetful->object->x, stoppedAt);  // the tween was ended, not run to its end
    EXPECT_EQ(forgetful->frames, 2);
    EXPECT_EQ(frameListeners(), before);
    EXPECT_EQ(forgetful->button->parent(), nullptr);
    EXPECT_TRUE(layer("piecesGroup").empty());
    EXPECT_TRUE(dump()["timers"].empty());
    EXPECT_TRUE(dump()["keyListeners"].empty());
}

TEST_F(ScreenScopeTest, ACallbackOfAnEarlierVisitStaysDeadOnTheNext) {
    game_->moveTo(app::ScreenId::Info);
    // Copied, because the second visit's start() overwrites the member.
    const auto firstVisit = forgetful->late;
    game_->moveTo(app::ScreenId::Main);
    game_->moveTo(app::ScreenId::Info);
    // The same screen object is shown again by now, so a guard that merely asked whether its
    // screen is showing would let this call through. It has to be tied to the visit.
    firstVisit({});
    EXPECT_TRUE(acted.empty());
    forgetful->late({});
    EXPECT_EQ(acted, std::vector<std::string>{"sound"});
}

// The Back-key listener: the release of Back only; the self-removing kind is gone once it has acted.
TEST_F(ScreenScopeTest, BackKeyListenerActsOnReleaseOnly) {
    for (const bool removesItself : {false, true}) {
        SCOPED_TRACE(removesItself);
        // A scope of the test's own, used without a screen, so begin() and end() are called by
        // hand around the listener.
        app::ScreenScope scope(rig_->engine());
        scope.begin();
        int acted = 0;
        app::installBackKey(scope, "testKeyBackTouch", removesItself, [&acted] { ++acted; });
        auto& e = rig_->engine();
        // injectKey tells whether a listener took the key: false for the press and for another
        // key, true for the release of Back.
        EXPECT_FALSE(e.injectKey("back", KeyPhase::Down));
        EXPECT_FALSE(e.injectKey("escape", KeyPhase::Up));
        EXPECT_EQ(acted, 0);
        EXPECT_TRUE(e.injectKey("back", KeyPhase::Up));
        EXPECT_EQ(acted, 1);
        // One check serves both kinds: the list is empty after the first release exactly when the
        // listener removes itself.
        EXPECT_EQ(e.keyListenerNames().empty(), removesItself);
        e.injectKey("back", KeyPhase::Up);
        // The second release reaches just the lasting kind, which makes its count 2 while the
        // other stays at 1.
        EXPECT_EQ(acted, removesItself ? 1 : 2);
        scope.end();
        // Ending the scope takes away the lasting listener, and copes with one that has already
        // removed itself.
        EXPECT_TRUE(e.keyListenerNames().empty());
    }
}

}  // namespace
