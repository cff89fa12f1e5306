// The window platform's entry point.
#pragma once

#include <filesystem>

#include "engine/Run.h"

namespace engine {

// Runs the application in an SDL window with SDL_mixer's audio until it quits; 1 when SDL, the window or
// its renderer cannot start.
int runWindow(const RunOptions& opt, const std::filesystem::path& assets, const AppFactory& factory);

}  // namespace engine
