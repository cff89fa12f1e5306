// A headless engine over the engine's test pictures and sounds, with a fresh documents folder per test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/Run.h"
#include "engine/headless/Rig.h"

namespace enginetest {

inline std::filesystem::path testAssets() {
    return std::filesystem::path(KIDSAW_TEST_DATA) / "engine";
}

inline std::filesystem::path freshDir(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = name + "-" + info->test_suite_name() + "-" + info->name();
    for (char& c : leaf) {
        if (c == '/')
            c = '_';
    }
    auto dir = std::filesystem::temp_directory_path() / "kidsaw-engine-tests" / leaf;
    std::filesystem::remove_all(dir);
    return dir;
}

// A headless run of `script`, in a fresh folder of its own with its documents beside it.
inline engine::RunOptions scriptedRun(const std::string& name, const std::string& script) {
    const auto dir = freshDir(name);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script") << script;
    engine::RunOptions opt;
    opt.headless = true;
    opt.documents = dir / "docs";
    opt.seed = 1;
    opt.script = dir / "script";
    return opt;
}

class RigTest : public ::testing::Test {
  protected:
    RigTest() : docs(freshDir("docs")), rig(testAssets(), docs, 7) {}
    engine::Engine& eng() { return rig.engine(); }
    engine::Clock& clock() { return rig.engine().clock(); }
    // A layer hung from the root, as the game's layers are.
    std::shared_ptr<engine::Group> layer(const std::string& name = "layer") {
        auto g = eng().newGroup(name);
        eng().root().insert(g);
        return g;
    }
    std::filesystem::path docs;
    engine::headless::Rig rig;
};

}  // namespace enginetest
