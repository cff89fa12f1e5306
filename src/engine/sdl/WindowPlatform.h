// The window's host services: store links through the desktop's opener, full screen
// through SDL and, in the child lock, the keyboard kept by the window while it covers the screen.
#pragma once

#include <SDL.h>

#include "engine/desktop/PhotoCodec.h"

namespace engine {

class WindowPlatform : public DesktopPlatform {
  public:
    using DesktopPlatform::DesktopPlatform;
    // The window whose full screen setFullscreen() changes; none until it exists.
    void attach(SDL_Window* window) { window_ = window; }

    void setFullscreen(bool on) override;
    bool fullscreen() const override;
    // SDL's text input (its input method too) is on only between these calls.
    void startTextInput() override;
    void stopTextInput() override;
    // The desktop portal's file chooser, else a path typed on the terminal (engine/sdl/FilePicker.h).
    void pickImage(std::function<void(std::optional<PickedFile>)> done) override;

  protected:
    // Through the desktop's opener.
    void openPage(const std::string& page) override;

  private:
    SDL_Window* window_ = nullptr;
};

}  // namespace engine
