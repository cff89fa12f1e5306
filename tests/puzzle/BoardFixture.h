// A headless game opened on a puzzle board, driven by the script driver's commands, with stand-in files for
// the pictures a test opens.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "app/GameFixture.h"
#include "catalogue/Assets.h"
#include "catalogue/PieceLayouts.h"
#include "puzzle/Puzzle.h"

namespace testing_support {

// Written as the driver reads it back, to the last bit.
inline std::string num(double v) {
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return {buf, end};
}

// A monkeyShow that records its calls, and the final step's timer start to call by hand.
class RecordingMonkey : public app::MonkeyShow {
  public:
    void play(app::ScreenScope& scope, const catalogue::FinishedRecord& record,
              std::function<void()> startCompletionTimer) override {
        ++calls;
        scope_ = &scope;
        name = record.name;
        finalStep = std::move(startCompletionTimer);
    }
    int calls = 0;
    app::ScreenScope* scope_ = nullptr;
    std::string name;
    std::function<void()> finalStep;
};

class BoardFixture : public GameFixture {
  protected:
    BoardFixture() {
        writeSilence(assets_.path() / "ok.wav", 420);
        writeSilence(assets_.path() / "ko.wav", 450);
    }

    // Stand-in files of one picture: its chooser buttons, background, pieces of w x h, finished artwork and
    // object, its sound.
    void preparePicture(int set, const std::string& name, int w = 90, int h = 80) {
        const catalogue::PictureCatalogue db;
        for (const catalogue::PictureRecord* r : db.selectSet(set)) {
            if (r->name != name) {
                continue;
            }
            writeBox(assets_.path() / (r->fileStem + "Back.jpg"), 64, 40, 60, 160, 60);
            writeBox(assets_.path() / (r->fileStem + "a.png"), 150, 114, 90, 90, 200);
            writeBox(assets_.path() / (r->fileStem + "b.png"), 150, 114, 200, 200, 90);
            const int n = catalogue::pieceCount(set, name);
            for (int i = 1; i <= n; ++i) {
                writeBox(assets_.path() / catalogue::files::pieceImage(r->fileStem, i), w, h,
                         static_cast<std::uint8_t>(20 * i), 90, 200);
            }
            const std::string finished = "puzzleHotove" + r->fileStem.substr(10);
            writeBox(assets_.path() / (finished + "a.jpg"), 64, 40, 240, 220, 120);
            writeBox(assets_.path() / (finished + "b.png"), 300, 200, 200, 40, 40);
            writeSilence(assets_.path() / (r->soundStem + "a.ogg"), 1000);
        }
    }

    void startBoardGame(std::uint32_t seed = 1) {
        rig_ = std::make_unique<engine::headless::Rig>(assetsDir_, documentsDir_, seed);
        game_ = screens::newKidsaw(rig_->engine());
        game_->start();
        // The completion screen's own behaviour is tested with a monkeyShow that records its calls, so its
        // sequences' sounds and timers do not mingle with the screen's; the monkeyShow has tests of its own.
        if (recordMonkey_) {
            auto monkeyShow = std::make_unique<RecordingMonkey>();
            monkey_ = monkeyShow.get();
            game_->monkeyShow = std::move(monkeyShow);
        }
        out_.str("");
        driver_ = std::make_unique<engine::headless::Driver>(*rig_, *game_, out_);
    }

    // The game on the generated assets, or the test skipped where the build made none.
    void startOnGeneratedAssets() {
        assetsDir_ = KIDSAW_TEST_ASSETS;
        if (!std::filesystem::exists(assetsDir_ / "ok.wav")) {
            GTEST_SKIP() << "no generated assets in " << assetsDir_;
        }
        startBoardGame();
    }

    // What the chooser's tap leaves: the set's records with their flags loaded, the picture chosen, the
    // music stopped; then the board.
    void openBoard(int set, int position) {
        game_->currentSet = set;
        game_->setPictures = game_->pictures.selectSet(set);
        game_->pictures.loadCompleted(game_->setPictures, set, documentsDir_,
                                      [this](const std::string& line) { game_->engine.log(line); });
        game_->currentPicture = position;
        game_->sounds.stopMusic();
        game_->moveTo(app::ScreenId::Puzzle);
    }
    void openBoard(int set, const std::string& name) {
        const auto list = game_->pictures.selectSet(set);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]->name == name) {
                return openBoard(set, static_cast<int>(i) + 1);
            }
        }
        FAIL() << name << " is not in set " << set;
    }

    puzzle::Puzzle& board() const {
        return static_cast<puzzle::Puzzle&>(*game_->screen(app::ScreenId::Puzzle));
    }
    const catalogue::LayoutRecord& layout() const { return board().pieceLayout().front(); }
    // Where piece `id` snaps: its assembled place less the board's shift of 2.
    double targetX(int id) const { return layout().assembled[static_cast<std::size_t>(id - 1)].sX - 2; }
    double targetY(int id) const { return layout().assembled[static_cast<std::size_t>(id - 1)].sY - 2; }

    void run(const std::string& line) { driver_->runLine(line); }
    void touch(const char* phase, double x, double y, int id = 1) {
        run(std::string(phase) + " " + num(x) + " " + num(y) + " " + std::to_string(id));
    }

    // How many times the chooser of set `set` was built: each build starts the set's own track anew.
    int chooserStarts(int set) const { return count("play", catalogue::files::setTrack(set)); }

    // The piece with this ID as the dump shows it, and the IDs of piecesGroup bottom first.
    nlohmann::json piece(int id) const {
        for (const auto& o : layer("piecesGroup")) {
            if (o.value("ID", 0) == id) {
                return o;
            }
        }
        return nullptr;
    }
    std::vector<int> stacking() const {
        std::vector<int> ids;
        for (const auto& o : layer("piecesGroup")) {
            ids.push_back(o.value("ID", 0));
        }
        return ids;
    }
    // A point on piece `id` where its picture is opaque and that no object above it takes (loose pieces
    // stacked higher, the back button), near its middle where one is free, as the piece's corner plus a
    // whole-number offset. A stand-in piece (not a PNG) is opaque all over.
    struct Grab {
        double x, y;
    };
    std::optional<Grab> grab(int id) const {
        const auto d = dump();
        std::vector<nlohmann::json> above;
        bool found = false;
        nlohmann::json me;
        for (const auto& l : d["layers"]) {
            for (const auto& o : l["objects"]) {
                if (found && !o["listeners"].empty()) {
                    above.push_back(o);
                }
                if (l["name"] == "piecesGroup" && o.value("ID", 0) == id) {
                    found = true;
                    me = o;
                }
            }
        }
        if (!found) {
            return std::nullopt;
        }
        const double x = me["x"], y = me["y"], w = me["w"], h = me["h"];
        const auto picture = engine::headless::readPicture(assetsDir_ / me["file"].get<std::string>());
        const auto opaque = [&picture](double dx, double dy) {
            return !picture || (picture->at(static_cast<int>(dx), static_cast<int>(dy)) >> 24) >= 128;
        };
        std::vector<std::pair<double, double>> offsets;
        for (double dy = 1; dy < h; dy += 3) {
            for (double dx = 1; dx < w; dx += 3) {
                offsets.emplace_back(dx, dy);
            }
        }
        std::stable_sort(offsets.begin(), offsets.end(), [w, h](const auto& a, const auto& b) {
            return std::abs(a.first - w / 2) + std::abs(a.second - h / 2) <
                   std::abs(b.first - w / 2) + std::abs(b.second - h / 2);
        });
        for (const auto& [dx, dy] : offsets) {
            if (!opaque(dx, dy)) {
                continue;
            }
            const double px = x + dx, py = y + dy;
            const bool covered = std::any_of(above.begin(), above.end(), [px, py](const nlohmann::json& o) {
                const double ox = o["x"], oy = o["y"], ow = o["w"], oh = o["h"];
                return px >= ox && px < ox + ow && py >= oy && py < oy + oh;
            });
            if (!covered) {
                return Grab{px, py};
            }
        }
        return std::nullopt;
    }
    // Takes piece `id` where it is free and moves its corner by (dx, dy) in `steps` movements, then lets go.
    void dragBy(int id, double dx, double dy, int steps = 1, int touchId = 1) {
        const auto g = grab(id);
        ASSERT_TRUE(g) << "piece " << id << " is covered";
        touch("down", g->x, g->y, touchId);
        for (int i = 1; i <= steps; ++i) {
            run("wait " + num(engine::kFrameMs));
            touch("move", g->x + dx * i / steps, g->y + dy * i / steps, touchId);
        }
        touch("up", g->x + dx, g->y + dy, touchId);
    }
    // Drags piece `id` from where it lies onto its target.
    void snap(int id, int steps = 1) {
        const auto p = piece(id);
        dragBy(id, targetX(id) - p["x"].get<double>(), targetY(id) - p["y"].get<double>(), steps);
    }

    // The one background of sceneGroup and the one back button of puzzleButtonsGroup.
    void expectScreen(const std::string& background, const std::string& backButton) const {
        const auto scene = layer("sceneGroup");
        ASSERT_EQ(scene.size(), 1u);
        EXPECT_EQ(scene[0]["file"], background);
        EXPECT_EQ(scene[0]["w"], 1280);
        EXPECT_EQ(scene[0]["h"], 800);
        const auto buttons = layer("puzzleButtonsGroup");
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0]["file"], backButton);
        EXPECT_EQ(buttons[0]["x"], 1178);
        EXPECT_EQ(buttons[0]["y"], 0);
        EXPECT_EQ(buttons[0]["listeners"], nlohmann::json{"puzzleBackTouch"});
    }

    // Nothing of the board or the completion screen is left after its clean-up, whatever the chooser
    // that follows builds: no object, listener, timer or sound of theirs.
    void expectPuzzleGone() const {
        const auto d = dump();
        for (const char* l : {"puzzleButtonsGroup", "piecesGroup", "opiceGroup"}) {
            EXPECT_TRUE(layer(l).empty()) << l;
        }
        for (const auto& o : layer("sceneGroup")) {
            const std::string file = o.value("file", "");
            // A picture's board ("puzzleMenu01_13Back.jpg") or finished artwork; the chooser's own
            // background carries no picture number ("puzzleMenu1Back.jpg").
            const bool pictures = file.rfind("puzzleHotove", 0) == 0 ||
                                  (file.rfind("puzzleMenu", 0) == 0 && file.find('_') != std::string::npos);
            EXPECT_FALSE(pictures) << file;
        }
        EXPECT_EQ(d["keyListeners"].dump().find("puzzleKeyBackTouch"), std::string::npos);
        EXPECT_LE(d["timers"].size(), 1u);
        for (const auto& t : d["timers"]) {
            EXPECT_EQ(t["name"], "keyBackTimer") << "only the next screen's";
        }
        for (const auto& c : rig_->audio().playing()) {
            EXPECT_EQ(c.channel, app::Sounds::musicChannel) << c.file;
        }
        EXPECT_EQ(d["state"]["puzzleDone"], nullptr);
        EXPECT_EQ(board().finishedRecord(), nullptr);
    }

    int count(const std::string& event, const std::string& file) const {
        int n = 0;
        for (const auto& ev : rig_->soundEvents()) {
            n += ev.event == event && ev.file == file;
        }
        return n;
    }
    int logLinesWith(const std::string& text) const {
        int n = 0;
        for (const std::string& line : rig_->platform().logLines()) {
            n += line.find(text) != std::string::npos;
        }
        return n;
    }

    // Where the game finds its files: the stand-ins, or the generated assets for a test that uses them.
    fs::path assetsDir_ = assets_.path();
    std::ostringstream out_;
    std::unique_ptr<engine::headless::Driver> driver_;
    bool recordMonkey_ = true;  // false: the game's own monkeyShow
    RecordingMonkey* monkey_ = nullptr;
};

}  // namespace testing_support
