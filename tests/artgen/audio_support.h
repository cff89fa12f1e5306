// What the sound family's tests share: a scratch folder removed with its files.
#pragma once

#include <stdlib.h>

#include <string>

#include "core/Job.h"

namespace artgen::audio {

struct TempDir {
    fs::path path;
    TempDir() {
        std::string p = (fs::temp_directory_path() / "artgen-audio-test-XXXXXX").string();
        path = mkdtemp(p.data());
    }
    ~TempDir() { fs::remove_all(path); }
};

}  // namespace artgen::audio
