// The window's host services.
#include "engine/sdl/WindowPlatform.h"

#include "engine/FileRead.h"
#include "engine/desktop/Host.h"
#include "engine/sdl/FilePicker.h"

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

void WindowPlatform::startTextInput() {
    Platform::startTextInput();
    SDL_StartTextInput();
}

void WindowPlatform::stopTextInput() {
    Platform::stopTextInput();
    SDL_StopTextInput();
}

void WindowPlatform::pickImage(std::function<void(std::optional<PickedFile>)> done) {
    std::string error;
    std::optional<std::filesystem::path> file = pickWithPortal(window_, error);
    if (!file && !error.empty()) {
        // No portal answers (none runs, or it failed): the path is asked for on the terminal.
        log("no file chooser (" + error + "): asking on the terminal");
        file = pickOnTerminal();
    }
    if (!file)
        return done(std::nullopt);
    FileBytes read = readFile(*file, readLimits::kImage);
    if (!read.ok()) {
        log("cannot read " + file->string() + ": " + describe(read.status, readLimits::kImage));
        return done(std::nullopt);
    }
    done(PickedFile{{read.bytes.begin(), read.bytes.end()}, file->filename().string()});
}

bool WindowPlatform::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace engine
