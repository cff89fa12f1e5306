// The desktop's ways of choosing a file: the desktop portal's file chooser over D-Bus, and a path typed on
// the terminal where no portal answers.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Opens the portal's chooser of an image file over `window` and waits for the grown-up's answer: the file
// chosen, or nothing when they cancel (error left empty) or when no portal answers (error set). The wait
// is modal: the game's loop stands still while the chooser is open, as it would behind a dialog of its
// own; the chooser is the grown-up's act, and the game has nothing to show meanwhile.
std::optional<std::filesystem::path> pickWithPortal(SDL_Window* window, std::string& error);

// Asks for a path on the terminal the game was started from; nothing when there is none or the answer is
// empty.
std::optional<std::filesystem::path> pickOnTerminal();

// The local path of a file:// URI, its %XX escapes decoded; nothing for any other URI or a bad escape.
std::optional<std::filesystem::path> pathOfFileUri(std::string_view uri);

}  // namespace engine
