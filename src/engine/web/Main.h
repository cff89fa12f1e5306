// The browser page's entry point: the application under the page's canvas.
#pragma once

#include "engine/Run.h"

namespace engine {

// Parses the command line the page passes (a bad one returns 2) and runs the application in the
// browser's main loop, which never returns to the caller.
int runMain(int argc, char** argv, const AppFactory& factory, RunOptions base = {});

}  // namespace engine
