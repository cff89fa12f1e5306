// The window's host services.
#include "engine/sdl/WindowPlatform.h"

#include <iostream>

#include "engine/StoreLinks.h"

namespace engine {

// Only well-formed store links are opened, as the store's web page, and SDL hands that address to the
// desktop's opener as one argument of its own: no shell ever reads it.
void WindowPlatform::openUrl(const std::string& url) {
    const auto page = storeWebPage(url);
    if (!page) {
        log("not opening " + url + ": only store links are opened");
        return;
    }
    if (SDL_OpenURL(page->c_str()) != 0)
        log("cannot open " + *page + ": " + SDL_GetError());
}

void WindowPlatform::log(const std::string& line) {
    std::cerr << line << '\n';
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
