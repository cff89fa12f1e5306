// SDL events to engine events. The mouse is touch 1 and each finger a touch of its own; the events SDL
// makes up from one for the other (mouse from touch, touch from mouse) are dropped, so nothing is handled
// twice. Minimising the window or the application going to the background suspends it.
#include "engine/sdl/EventPump.h"

#include <algorithm>
#include <cctype>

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
            mouseDown_ = ev.type == SDL_MOUSEBUTTONDOWN;
            mouse(mouseDown_ ? TouchPhase::Began : TouchPhase::Ended, ev.button.x, ev.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_)
                break;
            mouse(TouchPhase::Moved, ev.motion.x, ev.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(ev.tfinger, ev.type);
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

void EventPump::mouse(TouchPhase phase, int x, int y) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    engine_.injectTouch(phase, x * kLogicalWidth / std::max(1, w), y * kLogicalHeight / std::max(1, h), 1);
}

void EventPump::finger(const SDL_TouchFingerEvent& f, Uint32 type) {
    if (f.touchId == SDL_MOUSE_TOUCHID)
        return;
    const auto key = std::make_pair(f.touchId, f.fingerId);
    auto it = fingers_.find(key);
    if (it == fingers_.end()) {
        if (type != SDL_FINGERDOWN)
            return;
        it = fingers_.emplace(key, nextFinger_++).first;
    }
    const int id = it->second;
    const TouchPhase phase = type == SDL_FINGERDOWN ? TouchPhase::Began
                             : type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
    if (type == SDL_FINGERUP)
        fingers_.erase(it);
    engine_.injectTouch(phase, f.x * kLogicalWidth, f.y * kLogicalHeight, id);
}

}  // namespace engine
