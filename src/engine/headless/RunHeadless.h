// The headless platform's entry point.
#pragma once

#include <filesystem>

#include "engine/Run.h"

namespace engine {

// Runs the application on a headless rig under the script driver (--script FILE, else standard input);
// 1 when the script cannot be read.
int runHeadless(const RunOptions& opt, const std::filesystem::path& assets, const AppFactory& factory);

}  // namespace engine
