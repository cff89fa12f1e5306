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
// The data home the XDG base-folder rules give: XDG_DATA_HOME when it is an absolute path where nothing
// but a folder stands (a relative one is ignored); else HOME's .local/share, HOME being absolute; else the
// .local/share of the home in the user's passwd entry. `note` gets one line naming the folder chosen when
// the environment's choice was set aside; empty when no home can be found at all.
std::filesystem::path dataHome(const char* xdgDataHome, const char* home, const std::string& passwdHome,
                               std::string& note);
// The documents folder: --documents, else <data home>/<org>/<app>. `note` as dataHome() gives it, for the
// log; never left silent when the folder is not the usual one.
std::filesystem::path documentsFolder(const RunOptions& opt, std::string& note);
// --seed, else a fresh random seed.
std::uint32_t seedFor(const RunOptions& opt);
// Hands a web address to the desktop's opener as one argument of its own: no shell ever reads it. False,
// with `error` set, when the desktop cannot open it.
bool openOnDesktop(const std::string& page, std::string& error);

}  // namespace engine
