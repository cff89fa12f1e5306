// The desktop's host services, shared by the window and headless: the assets and documents folders, the
// seed and the desktop's opener for links.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Run.h"

namespace engine {

// The assets folder: --assets, else "assets" beside the executable, else "share/<app>/assets" beside the
// folder the executable is in (an installed game, wherever it was installed), else the data folder the
// build was configured to install to.
std::filesystem::path findAssets(const RunOptions& opt, const char* argv0);
// The documents folder: --documents, else the user's folder for this app (SDL_GetPrefPath).
std::filesystem::path documentsFolder(const RunOptions& opt);
// --seed, else a fresh random seed.
std::uint32_t seedFor(const RunOptions& opt);
// Hands a web address to the desktop's opener as one argument of its own: no shell ever reads it. False,
// with `error` set, when the desktop cannot open it.
bool openOnDesktop(const std::string& page, std::string& error);

}  // namespace engine
