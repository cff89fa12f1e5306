// The back button and the Back-key listener, written once for every screen.
#include "app/Back.h"

#include <string>

#include "app/Buttons.h"
#include "app/Game.h"
#include "app/Names.h"
#include "catalogue/Assets.h"

namespace app {

std::shared_ptr<engine::Animation> newBackButton(engine::Engine& engine) {
    const auto& frames = catalogue::files::globalMenu;
    // frames[0] becomes frame 1 and frames[1] frame 2, the numbers makeTappable passes to stopAt
    // for a Push button.
    auto button = engine.newAnimation({std::string(frames[0]), std::string(frames[1])});
    button->x = backButtonX;
    button->y = backButtonY;
    return button;
}

std::shared_ptr<engine::Animation> newBackButton(engine::Engine& engine, std::string_view handler,
                                                 std::function<void()> action) {
    auto button = newBackButton(engine);
    makeTappable(*button, handler, TapKind::Push, std::move(action));
    return button;
}

void installBackKey(ScreenScope& scope, std::string_view name, bool removesItself,
                    std::function<void()> action) {
    // The closure holds `scope` by reference, so the scope has to outlive the listener. The name
    // is copied into a string because a string_view owns no text and the key may come long after
    // this call.
    scope.addKeyListener(name, [&scope, name = std::string(name), removesItself,
                                action = std::move(action)](const engine::KeyEvent& e) {
        if (!isBackRelease(e)) {
            return false;
        }
        // The action ends the screen, and with it this listener: keep what it needs on the stack.
        const auto run = action;
        if (removesItself) {
            scope.removeKeyListener(name);
        }
        run();
        return true;
    });
}

void installBackKeyAfterASecond(ScreenScope& scope, std::string_view name, std::function<void()> action) {
    // Until the timer fires, a Back release finds no listener from this call. `action` is const
    // inside the closure, so installBackKey gets a copy of it.
    scope.timer(backKeyDelayMs, names::keyBackTimer,
                [&scope, name = std::string(name), action = std::move(action)] {
                    installBackKey(scope, name, true, action);
                });
}

}  // namespace app
