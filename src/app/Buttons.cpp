// One implementation of the button conventions, shared by every screen.
#include "app/Buttons.h"

namespace app {

void makeTappable(engine::DisplayObject& obj, std::string_view name, TapKind kind,
                  std::function<void()> action) {
    auto held = std::make_shared<bool>(false);
    // The object is reached through the event's target: the listener must not keep its own object alive.
    obj.addTouchListener(std::string(name), [held, kind, action = std::move(action)](engine::TouchEvent& e) {
        auto* anim = kind == TapKind::Push ? dynamic_cast<engine::Animation*>(e.target) : nullptr;
        switch (e.phase) {
            case engine::TouchPhase::Began:
                *held = true;
                if (anim) {
                    anim->stopAt(2);
                }
                break;
            case engine::TouchPhase::Moved:
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Cancelled:
                if (*held) {
                    *held = false;
                    if (anim) {
                        anim->stopAt(1);
                    }
                    if (e.phase == engine::TouchPhase::Ended && action) {
                        // The action may end the screen and with it this listener: run a copy.
                        const auto run = action;
                        run();
                    }
                }
                break;
        }
        return true;
    });
}

std::shared_ptr<engine::Animation> newPushButton(engine::Engine& engine,
                                                 const std::array<std::string_view, 2>& frames, double x,
                                                 double y, std::string_view handler,
                                                 std::function<void()> action) {
    auto button = engine.newAnimation({std::string(frames[0]), std::string(frames[1])});
    button->x = x;
    button->y = y;
    makeTappable(*button, handler, TapKind::Push, std::move(action));
    return button;
}

}  // namespace app
