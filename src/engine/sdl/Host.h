// The host's folders and seed, shared by the window and headless entry points.
#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/Run.h"

namespace engine {

// The documents folder: --documents, else the user's folder for this app (SDL_GetPrefPath).
std::filesystem::path documentsFolder(const RunOptions& opt);
// --seed, else a fresh random seed.
std::uint32_t seedFor(const RunOptions& opt);

}  // namespace engine
