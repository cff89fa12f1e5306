// What the picture family's tests share: a generator context on the repository's pinned inputs.
#pragma once

#include <string>

#include "core/Job.h"

namespace artgen::pictures {

inline Context testContext() {
    Context ctx;
    ctx.noto = KIDSAW_TEST_NOTO;
    ctx.sourceDir = KIDSAW_SOURCE_DIR;
    return ctx;
}

}  // namespace artgen::pictures
