// The desktop executable's entry point: the application in a window, or headless under the script driver.
#pragma once

#include "engine/Run.h"

namespace engine {

// A whole executable: parses the command line, answers --help and --version (exit code 0), refuses a bad
// command line (the usage on standard error, 2) and an assets folder that is missing or empty (one line
// naming it and how to make the assets, 2), and runs the application in a window or headless.
int runMain(int argc, char** argv, const AppFactory& factory, RunOptions base = {});

}  // namespace engine
