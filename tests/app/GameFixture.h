// A headless game on fresh folders: temporary documents and an assets folder with short test sounds.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Game.h"
#include "engine/headless/Driver.h"
#include "engine/headless/Rig.h"
#include "screens/Kidsaw.h"

namespace testing_support {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
  public:
    explicit TempDir(const std::string& tag) {
        static int counter = 0;
        path_ = fs::temp_directory_path() /
                ("kidsaw-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// A mono 16-bit WAV of silence lasting `ms` milliseconds. SDL_mixer reads the format from the content,
// so it may carry an .ogg name.
inline void writeSilence(const fs::path& file, int ms) {
    const std::uint32_t rate = 8000;
    const std::uint32_t samples = rate * static_cast<std::uint32_t>(ms) / 1000;
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    const std::vector<char> zeros(dataBytes, 0);
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

// A w x h 24-bit BMP of one colour. SDL_image reads the format from the content, so it may carry a .png
// or .jpg name: the fixture's images have the sizes of the real ones without needing the generator.
inline void writeBox(const fs::path& file, int w, int h, std::uint8_t r = 200, std::uint8_t g = 120,
                     std::uint8_t b = 40) {
    const int rowBytes = (w * 3 + 3) & ~3;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(rowBytes * h);
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("BM", 2);
    u32(54 + dataBytes);
    u32(0);
    u32(54);
    u32(40);
    u32(static_cast<std::uint32_t>(w));
    u32(static_cast<std::uint32_t>(h));
    u16(1);
    u16(24);
    u32(0);
    u32(dataBytes);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    std::vector<char> row(static_cast<std::size_t>(rowBytes), 0);
    for (int x = 0; x < w; ++x) {
        row[static_cast<std::size_t>(x * 3)] = static_cast<char>(b);
        row[static_cast<std::size_t>(x * 3 + 1)] = static_cast<char>(g);
        row[static_cast<std::size_t>(x * 3 + 2)] = static_cast<char>(r);
    }
    for (int y = 0; y < h; ++y) {
        out.write(row.data(), rowBytes);
    }
}

// The assets the build generated, for tests that play the real screens.
inline fs::path generatedAssets() {
    return KIDSAW_TEST_ASSETS;
}

class GameFixture : public ::testing::Test {
  protected:
    GameFixture() : assets_("assets"), documents_("docs") {
        for (int n = 1; n <= 11; ++n) {
            writeSilence(assets_.path() / ("puzzleMenuBack" + std::to_string(n) + ".ogg"), 3000);
        }
        writeBox(assets_.path() / "mainBack.jpg", 64, 40, 120, 200, 240);
        for (int n = 1; n <= 12; ++n) {
            writeBox(assets_.path() / ("mainStart" + std::to_string(n) + ".png"), 546, 300);
        }
        for (const char* stem : {"mainSett", "mainInfo", "globalMenu", "globalBack"}) {
            writeBox(assets_.path() / (std::string(stem) + "1.png"), 120, 120);
            writeBox(assets_.path() / (std::string(stem) + "2.png"), 120, 120, 100, 60, 20);
        }
        writeBox(assets_.path() / "infoLink1.png", 290, 95);
        writeBox(assets_.path() / "infoLink2.png", 290, 95, 100, 60, 20);
    }

    // Builds the game on the fixture's folders and runs its start-up; `childLock` as `--child-lock` does,
    // full screen.
    void startGame(std::uint32_t seed = 1, bool childLock = false) {
        game_.reset();  // a game ends before the engine it runs on
        rig_ = std::make_unique<engine::headless::Rig>(assetsDir_, documentsDir_, seed);
        rig_->platform().setChildLock(childLock);
        rig_->platform().setFullscreen(childLock);
        game_ = screens::newKidsaw(rig_->engine());
        game_->start();
    }

    // The centres of the keys of the open gate, in the order they are shown, with their digits (read from
    // the display list itself: a dump per opening would make the random tapper's run slow).
    std::vector<std::pair<int, std::pair<double, double>>> shownGateKeys() const {
        std::vector<std::pair<int, std::pair<double, double>>> out;
        for (const auto& o : game_->engine.overlayGroup().children()) {
            for (const auto& c : static_cast<engine::Group&>(*o).children()) {
                if (c->id) {
                    out.push_back({*c->id, {c->x + c->width() / 2, c->y + c->height() / 2}});
                }
            }
        }
        return out;
    }
    // Taps the digits the open gate asks for, as a grown-up does.
    void passGate() {
        const auto keys = shownGateKeys();
        const nlohmann::json code = game_->gate.dump()["code"];
        for (const auto& asked : code) {
            for (const auto& [digit, at] : keys) {
                if (digit == asked.get<int>()) {
                    tap(at.first, at.second);
                }
            }
        }
    }

    nlohmann::json dump() const {
        nlohmann::json d = rig_->dump();
        engine::headless::mergeInto(d, game_->dumpState());
        return d;
    }
    nlohmann::json layer(const std::string& name) const {
        const nlohmann::json d = dump();
        for (const auto& l : d["layers"]) {
            if (l["name"] == name) {
                return l["objects"];
            }
        }
        return nullptr;
    }
    void tap(double x, double y) {
        rig_->engine().injectTouch(engine::TouchPhase::Began, x, y);
        rig_->engine().injectTouch(engine::TouchPhase::Ended, x, y);
    }
    // A touch from (x1, y) to (x2, y) in `steps` moves one frame apart, as the driver's drag.
    void drag(double x1, double y, double x2, int steps = 10) {
        auto& e = rig_->engine();
        e.injectTouch(engine::TouchPhase::Began, x1, y);
        for (int i = 1; i <= steps; ++i) {
            rig_->advance(engine::kFrameMs);
            e.injectTouch(engine::TouchPhase::Moved, x1 + (x2 - x1) * i / steps, y);
        }
        e.injectTouch(engine::TouchPhase::Ended, x2, y);
    }
    void backKey() {
        rig_->engine().injectKey("back", engine::KeyPhase::Down);
        rig_->engine().injectKey("back", engine::KeyPhase::Up);
    }
    std::string screenName() const { return dump()["screen"]; }
    std::vector<std::string> logLines() const { return rig_->platform().logLines(); }
    std::string musicFile() const {
        for (const auto& c : rig_->audio().playing()) {
            if (c.channel == app::Sounds::musicChannel) {
                return c.file;
            }
        }
        return {};
    }
    void writeDocument(const std::string& name, const std::string& bytes) {
        std::ofstream(documents_.path() / name, std::ios::binary) << bytes;
    }
    std::string readDocument(const std::string& name) const {
        std::ifstream in(documents_.path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    TempDir assets_, documents_;
    // Where the game keeps its files and finds its assets; a test may point them elsewhere before
    // startGame (the generated assets: generatedAssets()).
    fs::path documentsDir_ = documents_.path();
    fs::path assetsDir_ = assets_.path();
    std::unique_ptr<engine::headless::Rig> rig_;
    std::unique_ptr<app::Game> game_;
};

}  // namespace testing_support
