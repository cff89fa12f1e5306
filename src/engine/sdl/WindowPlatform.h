// The window's host services: store links through the desktop's opener, full screen
// through SDL and, in the child lock, the keyboard kept by the window while it covers the screen.
#pragma once

#include <SDL.h>

#include "engine/Platform.h"

namespace engine {

class WindowPlatform : public Platform {
  public:
    using Platform::Platform;
    // The window whose full screen setFullscreen() changes; none until it exists.
    void attach(SDL_Window* window) { window_ = window; }

    void setFullscreen(bool on) override;
    bool fullscreen() const override;

  protected:
    // Through the desktop's opener.
    void openPage(const std::string& page) override;

  private:
    SDL_Window* window_ = nullptr;
};

}  // namespace engine
