// SDL events to engine events. The mouse is touch 1 and each finger a touch of its own; the events SDL
// makes up from one for the other (mouse from touch, touch from mouse) are dropped, so nothing is handled
// twice. Minimising the window or the application going to the background suspends it.
#include "engine/sdl/EventPump.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace engine {

std::string keyName(SDL_Keycode k) {
    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK)
        return "back";
    std::string n = SDL_GetKeyName(k);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    return n;
}

void EventPump::handle(const SDL_Event& ev) {
    frameRequested_ = true;
    switch (ev.type) {
        case SDL_QUIT:
            // The window's close request (its close button, the window manager's shortcut): the game may
            // hold it.
            engine_.requestClose();
            break;
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine_.setSuspended(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine_.setSuspended(false);
            redrawRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            window(ev.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(ev.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                break;
            mouse(touches_.mouseButton(ev.type == SDL_MOUSEBUTTONDOWN), ev.button.x, ev.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID)
                break;
            mouse(touches_.mouseMove(), ev.motion.x, ev.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(ev.tfinger, ev.type);
            break;
        case SDL_DROPFILE:
            // SDL hands over the path and leaves freeing it to us.
            if (ev.drop.file) {
                engine_.injectSystem({"fileDropped", "fileDropped", ev.drop.file});
                SDL_free(ev.drop.file);
            }
            break;
        case SDL_TEXTINPUT:
            if (engine_.platform().textInputOn())
                engine_.injectSystem({"textInput", "textInput", {}, ev.text.text});
            break;
        default:
            break;
    }
}

void EventPump::window(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            engine_.setSuspended(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            engine_.setSuspended(false);
            redrawRequested_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            redrawRequested_ = true;
            break;
        default:
            break;
    }
}

void EventPump::key(const SDL_KeyboardEvent& k) {
    if (k.repeat)
        return;
    if (k.keysym.sym == SDLK_F11) {
        if (k.type == SDL_KEYDOWN) {
            engine_.toggleFullscreen();
            redrawRequested_ = true;
        }
        return;
    }
    engine_.injectKey(keyName(k.keysym.sym), k.type == SDL_KEYDOWN ? KeyPhase::Down : KeyPhase::Up);
}

void EventPump::mouse(std::optional<TouchPhase> phase, int x, int y) {
    if (!phase)
        return;
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    const LogicalPoint p = toLogical(x, y, w, h);
    engine_.injectTouch(*phase, p.x, p.y, TouchIds::kMouse);
}

void EventPump::finger(const SDL_TouchFingerEvent& f, Uint32 type) {
    if (f.touchId == SDL_MOUSE_TOUCHID)
        return;
    const TouchPhase phase = type == SDL_FINGERDOWN ? TouchPhase::Began
                             : type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
    const std::optional<int> id = touches_.finger({f.touchId, f.fingerId}, phase);
    if (!id)
        return;
    // Finger positions come normalised to the window.
    const LogicalPoint p = toLogical(f.x, f.y, 1, 1);
    engine_.injectTouch(phase, p.x, p.y, *id);
}

}  // namespace engine
