// The window's host services.
#include "engine/sdl/WindowPlatform.h"

#include "engine/desktop/Host.h"

namespace engine {

void WindowPlatform::openPage(const std::string& page) {
    std::string error;
    if (!openOnDesktop(page, error))
        log("cannot open " + page + ": " + error);
}

// In the child lock a full-screen window also keeps the keyboard, so the desktop's own shortcuts (switching
// windows, the system key) reach the game, which ignores them, instead of taking the child out of it.
void WindowPlatform::setFullscreen(bool on) {
    if (!window_)
        return;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (childLock())
        SDL_SetWindowKeyboardGrab(window_, on ? SDL_TRUE : SDL_FALSE);
}

bool WindowPlatform::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace engine
