// The window's event translation on SDL's dummy video driver: the mouse as touch 1, fingers as touches of
// their own, SDL's made-up mouse and touch events dropped, Escape as the Back key, F11, the close request,
// the life cycle.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RigFixture.h"
#include "engine/sdl/EventPump.h"
#include "engine/sdl/WindowPlatform.h"

using namespace engine;

namespace {

// Positions are in window pixels, not logical units. A `which` of 0 stands for an ordinary mouse;
// passing SDL_TOUCH_MOUSEID instead marks the event as one SDL made up from a finger.
SDL_Event button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 b = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = b;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Unlike the mouse helpers, x and y here are fractions of the window from 0 to 1, as SDL reports
// fingers, so 0.25f across is logical 320 of 1280.
SDL_Event finger(Uint32 type, SDL_TouchID device, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// A non-zero repeat marks the key-downs the system generates while a key is held.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}
SDL_Event window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// A window of 640 x 400 (half the logical size on each axis) on the dummy driver, and an engine that notes
// every touch on a full-screen object, every key and every life-cycle event.
class Window : public enginetest::RigTest {
  protected:
    // A failed ASSERT here leaves SetUp early and googletest skips the test body, but TearDown
    // still runs, so win and pump may still be null there.
    void SetUp() override {
        // SDL picks its video driver during initialisation, so this must come first; the last
        // argument replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        win = SDL_CreateWindow("test", 0, 0, 640, 400, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(win, nullptr) << SDL_GetError();
        pump = std::make_unique<EventPump>(eng(), win);
        // The object covers the whole logical area, so that a touch at any position in the window
        // lands on something that records it.
        auto screen = eng().newImageRect("red.png", kLogicalWidth, kLogicalHeight);
        screen->addTouchListener("note", [this](TouchEvent& t) {
            // The cast drops fractions, so a coordinate that came out as 127.9 would be noted as
            // 127 and fail against an expected 128.
            seen.push_back(std::string("touch ") + toString(t.phase) + " " + std::to_string(t.id) + " " +
                           std::to_string(static_cast<int>(t.x)) + "," +
                           std::to_string(static_cast<int>(t.y)));
            return true;
        });
        layer()->insert(screen);
        eng().addKeyListener("note", [this](const KeyEvent& k) {
            seen.push_back("key " + k.keyName + (k.phase == KeyPhase::Down ? " down" : " up"));
            return true;
        });
        eng().addSystemListener("note", [this](const SystemEvent& s) { seen.push_back("system " + s.type); });
    }
    // The pump was given the window, so it goes before the window does, and the video subsystem
    // goes last.
    void TearDown() override {
        pump.reset();
        if (win)
            SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* win = nullptr;
    std::unique_ptr<EventPump> pump;
    // The three listeners share this one log, so it also keeps the order between touches, keys and
    // system events.
    std::vector<std::string> seen;
};

// One row of the table below: events are fed in order, and seen is the complete log they must
// leave, an empty list meaning that no listener may be called.
struct Story {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> seen;
};
// Googletest finds this by argument-dependent lookup and shows the name as the test's parameter;
// without it a failing story would be printed as raw bytes.
void PrintTo(const Story& s, std::ostream* os) {
    *os << s.name;
}

class Translation : public Window, public ::testing::WithParamInterface<Story> {};

TEST_P(Translation, GivesTheEngineWhatThePlayerDid) {
    for (const SDL_Event& e : GetParam().events)
        pump->handle(e);
    EXPECT_EQ(seen, GetParam().seen);
}

// Any id works as the touch screen's, as long as it differs from SDL_MOUSE_TOUCHID, which marks
// touches made up from the mouse.
const SDL_TouchID kScreen = 7;

// Expected positions are window pixels doubled or fractions of 1280 x 800: a press at 100,50 gives
// 200,100 and a finger at 0.75,0.75 gives 960,600. Touch 1 belongs to the mouse, so the first
// finger down becomes 2 and the next 3; finger 9, which only moved, uses up no number. In the
// suspend story three notices in a row leave one applicationSuspend, and the two that follow leave
// one applicationResume.
INSTANTIATE_TEST_SUITE_P(
    Stories, Translation,
    ::testing::Values(
        Story{"a click and a drag with the mouse are touch 1, in logical units",
              {button(SDL_MOUSEBUTTONDOWN, 100, 50), motion(110, 60), button(SDL_MOUSEBUTTONUP, 320, 200)},
              {"touch began 1 200,100", "touch moved 1 220,120", "touch ended 1 640,400"}},
        Story{"the mouse moving with no button held touches nothing", {motion(10, 10), motion(20, 20)}, {}},
        Story{"a release whose press began outside the window touches nothing, as in the browser",
              {button(SDL_MOUSEBUTTONUP, 100, 50), motion(110, 60)},
              {}},
        Story{"other buttons than the left one touch nothing",
              {button(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT),
               button(SDL_MOUSEBUTTONUP, 10, 10, 0, SDL_BUTTON_RIGHT)},
              {}},
        Story{"a finger is a touch of its own and SDL's mouse made from it is not counted again",
              {finger(SDL_FINGERDOWN, kScreen, 1, 0.5f, 0.5f),
               button(SDL_MOUSEBUTTONDOWN, 320, 200, SDL_TOUCH_MOUSEID),
               finger(SDL_FINGERMOTION, kScreen, 1, 0.25f, 0.5f), motion(160, 200, SDL_TOUCH_MOUSEID),
               finger(SDL_FINGERUP, kScreen, 1, 0.25f, 0.75f),
               button(SDL_MOUSEBUTTONUP, 160, 300, SDL_TOUCH_MOUSEID)},
              {"touch began 2 640,400", "touch moved 2 320,400", "touch ended 2 320,600"}},
        Story{
            "the touches SDL makes up from the mouse are not counted again",
            {button(SDL_MOUSEBUTTONDOWN, 100, 50), finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.15f, 0.12f),
             finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.15f, 0.12f), button(SDL_MOUSEBUTTONUP, 100, 50)},
            {"touch began 1 200,100", "touch ended 1 200,100"}},
        Story{
            "two fingers are two touches; a finger first seen moving is ignored",
            {finger(SDL_FINGERMOTION, kScreen, 9, 0.1f, 0.1f), finger(SDL_FINGERDOWN, kScreen, 1, 0.1f, 0.1f),
             finger(SDL_FINGERDOWN, kScreen, 2, 0.75f, 0.75f), finger(SDL_FINGERUP, kScreen, 1, 0.1f, 0.1f),
             finger(SDL_FINGERUP, kScreen, 2, 0.75f, 0.75f)},
            {"touch began 2 128,80", "touch began 3 960,600", "touch ended 2 128,80",
             "touch ended 3 960,600"}},
        Story{"Escape and the Android Back key are the Back key; held keys do not repeat",
              {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, 1), key(SDL_KEYUP, SDLK_ESCAPE),
               key(SDL_KEYDOWN, SDLK_AC_BACK), key(SDL_KEYUP, SDLK_AC_BACK), key(SDL_KEYDOWN, SDLK_a)},
              {"key back down", "key back up", "key back down", "key back up", "key a down"}},
        Story{"F11 is the window's own and reaches no key listener",
              {key(SDL_KEYDOWN, SDLK_F11), key(SDL_KEYUP, SDLK_F11)},
              {}},
        Story{"minimising suspends and restoring resumes, once each however many ways they are told",
              {window(SDL_WINDOWEVENT_MINIMIZED), plain(SDL_APP_WILLENTERBACKGROUND),
               window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED),
               plain(SDL_APP_DIDENTERFOREGROUND)},
              {"system applicationSuspend", "system applicationResume"}},
        Story{"losing the keyboard focus or the mouse is no suspension",
              {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_LEAVE),
               window(SDL_WINDOWEVENT_FOCUS_GAINED)},
              {}}));

TEST_F(Window, F11TogglesFullScreen) {
    auto& host = rig.platform();
    ASSERT_FALSE(host.fullscreen());
    pump->handle(key(SDL_KEYDOWN, SDLK_F11));
    // The release must leave the state alone; if it toggled as well, each full press of the key
    // would undo itself.
    pump->handle(key(SDL_KEYUP, SDLK_F11));
    EXPECT_TRUE(host.fullscreen());
    pump->handle(key(SDL_KEYDOWN, SDLK_F11));
    EXPECT_FALSE(host.fullscreen());
    EXPECT_TRUE(pump->takeRedrawRequest());
}

// The application's say over the ways out: a held request changes nothing until the application grants
// it; entering full screen and the system ending the application are never asked about.
TEST_F(Window, CloseAndLeavingFullScreenWaitForTheApplicationThatHoldsThem) {
    auto& host = rig.platform();
    std::vector<HostRequest> asked;
    // Returning true holds the request for the application to decide; the handler lower down
    // returns false to let it through.
    eng().setHostRequestHandler([&asked](HostRequest r) {
        asked.push_back(r);
        return true;
    });
    pump->handle(plain(SDL_QUIT));
    EXPECT_FALSE(pump->quit());
    pump->handle(key(SDL_KEYDOWN, SDLK_F11));
    EXPECT_TRUE(host.fullscreen()) << "entering full screen is not held";
    // The window is in full screen by now, so the same key asks to leave, and the held request
    // keeps it there.
    pump->handle(key(SDL_KEYDOWN, SDLK_F11));
    EXPECT_TRUE(host.fullscreen()) << "leaving it is";
    // Of the three events sent only two were asked about, which shows that the F11 that entered
    // full screen never reached the handler.
    EXPECT_EQ(asked, (std::vector<HostRequest>{HostRequest::Close, HostRequest::LeaveFullscreen}));
    // The grant goes through the platform, and the pump reports it without another event being
    // handled.
    host.quit();
    EXPECT_TRUE(pump->quit()) << "granted by the application";

    // Full screen is still on from the steps above, so the next F11 is a request to leave.
    // Replacing the handler also drops the one that refers to the local list.
    eng().setHostRequestHandler([](HostRequest) { return false; });
    pump->handle(key(SDL_KEYDOWN, SDLK_F11));
    EXPECT_FALSE(host.fullscreen()) << "a request the application lets through acts at once";
}

TEST_F(Window, TheSystemEndingTheApplicationIsNotAsked) {
    // This handler would hold any request put to it, so the quit below can only come about by not
    // asking.
    eng().setHostRequestHandler([](HostRequest) { return true; });
    pump->handle(plain(SDL_APP_TERMINATING));
    EXPECT_TRUE(pump->quit());
}

// The window's own platform puts its window in and out of full screen, and keeps the keyboard while full
// screen in the child lock only.
TEST_F(Window, TheWindowPlatformSetsTheWindowsFullScreen) {
    // Both rounds use the same window, so the first must leave it out of full screen and ungrabbed
    // for the second to start clean.
    for (const bool lock : {false, true}) {
        WindowPlatform host("", "", 1);
        host.setChildLock(lock);
        EXPECT_FALSE(host.fullscreen()) << "no window yet";
        // With no window attached this call has nothing to act on and must simply be survived; it
        // is made again after attach, so the test does not rely on the early wish being
        // remembered.
        host.setFullscreen(true);
        host.attach(win);
        host.setFullscreen(true);
        EXPECT_TRUE(host.fullscreen());
        // SDL_WINDOW_FULLSCREEN_DESKTOP is made of two bits, one shared with
        // SDL_WINDOW_FULLSCREEN, so this passes if either is set, while the check after leaving
        // needs both clear.
        EXPECT_TRUE(SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP);
        // The grab itself takes effect when the window has the input focus, which the dummy driver never
        // gives: the window's asking for it is what can be seen here.
        EXPECT_EQ((SDL_GetWindowFlags(win) & SDL_WINDOW_KEYBOARD_GRABBED) != 0, lock);
        host.setFullscreen(false);
        EXPECT_FALSE(SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP);
        // This matters in the locked round, where leaving full screen has to give the keyboard
        // back.
        EXPECT_FALSE(SDL_GetWindowFlags(win) & SDL_WINDOW_KEYBOARD_GRABBED);
    }
}

TEST_F(Window, EventsAskForAFrameAndALostPictureForARedraw) {
    EXPECT_FALSE(pump->takeFrameRequest());
    // No button is held, so this motion makes no touch, yet it must still ask for a frame.
    pump->handle(motion(5, 5));
    EXPECT_TRUE(pump->takeFrameRequest()) << "whatever came may change what is drawn";
    EXPECT_FALSE(pump->takeFrameRequest()) << "asked once";
    EXPECT_FALSE(pump->takeRedrawRequest());
    // Taking a request clears it, so each of the three events has to raise its own and cannot pass
    // on the one before.
    for (auto what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED}) {
        pump->handle(window(what));
        EXPECT_TRUE(pump->takeRedrawRequest()) << what;
    }
    EXPECT_FALSE(pump->quit());
    // No handler is set in this test, so the close request takes effect at once.
    pump->handle(plain(SDL_QUIT));
    EXPECT_TRUE(pump->quit()) << "nothing holds the close request";
}

}  // namespace
