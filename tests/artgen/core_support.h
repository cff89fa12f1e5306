// What the tests of the generator's core and menus share: a context on the pinned inputs writing into a
// folder, and a file's bytes.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "core/Job.h"

namespace artgen {

inline Context menuContext(const fs::path& out) {
    Context ctx;
    ctx.out = out;
    ctx.noto = KIDSAW_TEST_NOTO;
    ctx.fontsDir = "/usr/share/fonts/truetype";
    ctx.sourceDir = KIDSAW_SOURCE_DIR;
    return ctx;
}

inline std::string bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace artgen
