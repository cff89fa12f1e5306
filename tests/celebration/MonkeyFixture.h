// A headless game left as the completion screen hands it to the monkeyShow, with stand-in sounds of known
// lengths, and a recorder of everything the monkeyShow does, as labels with their virtual times.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameFixture.h"
#include "catalogue/Assets.h"

namespace testing_support {

// Stand-in lengths of the sounds, ms.
inline constexpr double kParachuteMs = 1000, kOkMs = 600, kBrakeMs = 400, kAutoMs = 500, kJumpMs = 300,
                        kSkateMs = 1200, kZongloveniMs = 1000, kNameMs = 800;
// Stand-in monkeyShow pictures and bubbles.
inline constexpr int kFrameSide = 80, kBubbleW = 288, kBubbleH = 112;

struct Seen {
    double t;
    std::string what;
};

class MonkeyFixture : public GameFixture {
  protected:
    MonkeyFixture() {
        namespace files = catalogue::files;
        const std::pair<std::string_view, double> sounds[] = {
            {files::parachuteSound, kParachuteMs}, {files::brakeSound, kBrakeMs},
            {files::autoSound, kAutoMs},           {files::jumpSound, kJumpMs},
            {files::skateSound, kSkateMs},         {files::juggleSound, kZongloveniMs}};
        for (const auto& [file, ms] : sounds) {
            writeSilence(assets_.path() / file, static_cast<int>(ms));
        }
        for (const std::string_view ok : files::okSounds) {
            writeSilence(assets_.path() / ok, static_cast<int>(kOkMs));
        }
        writeBox(assets_.path() / files::bubbleImage(1), kBubbleW, kBubbleH, 250, 250, 250);
        writeBox(assets_.path() / files::bubbleImage(3), kBubbleW, kBubbleH, 230, 230, 250);
        // The real bubble font when the generated assets are there, so names measure as in the game.
        const fs::path font = fs::path(KIDSAW_TEST_ASSETS) / files::bubbleFontFile;
        if (fs::exists(font)) {
            fs::create_directories((assets_.path() / files::bubbleFontFile).parent_path());
            fs::copy_file(font, assets_.path() / files::bubbleFontFile);
        }
    }

    // Starts a game on the fixture's folders with the effects setting as given (music off), leaves the
    // main menu, selects the picture and calls play with its finished record, after `change` has
    // altered a copy of that record.
    void complete(int set, const std::string& name, bool effects = true,
                  const std::function<void(catalogue::FinishedRecord&)>& change = {},
                  std::uint32_t seed = 1) {
        scope_.reset();
        writeDocument("settings.dat", effects ? "T\nF\nT\nT" : "T\nF\nF\nT");
        startGame(seed);
        app::Screen* menu = game_->screen(app::ScreenId::Main);
        menu->cleanUp();
        menu->scope().end();
        scope_ = std::make_unique<app::ScreenScope>(rig_->engine());
        rig_->soundEcho = [this](const engine::SoundEvent& e) { onSound(e); };
        rig_->engine().clock().addFrameListener("monkeyRecorder", [this](double) { snapshot(); });
        select(set, name);
        record_ = *game_->finishedPictures.find(name, set);
        if (change) {
            change(record_);
        }
        begin();
    }

    // Calls play again on the same game, in a new life of the scope.
    void begin() {
        writeMonkey(record_.monkeyType);
        writeSilence(assets_.path() / (picture().soundStem + ".ogg"), static_cast<int>(kNameMs));
        scope_->begin();
        seen_.clear();
        last_.clear();
        game_->monkeyShow->play(*scope_, record_, [this] { seen_.push_back({now(), "hotovo"}); });
        snapshot();
    }

    // What the puzzle screen's clean-up and the scope's end do to the monkeyShow: every sound stopped, the
    // monkeyShow's layer emptied, the scope ended. Returns the step objects, kept to watch them afterwards.
    std::vector<engine::ObjectPtr> cleanUp() {
        auto& layer = *game_->layers.monkeyGroup;
        std::vector<engine::ObjectPtr> kept(layer.children().begin(), layer.children().end());
        auto& z = game_->sounds;
        z.stopMusic();
        z.stopSpeech();
        z.stopEffectSound();
        z.stopFreeChannel();
        app::empty(layer);
        scope_->end();
        return kept;
    }

    double now() const { return rig_->engine().clock().now(); }
    const catalogue::PictureRecord& picture() const {
        return *game_->setPictures[static_cast<std::size_t>(*game_->currentPicture - 1)];
    }
    engine::Group& monkeyLayer() const { return *game_->layers.monkeyGroup; }
    engine::Animation& step(int k) const {
        return dynamic_cast<engine::Animation&>(*monkeyLayer().child(static_cast<std::size_t>(k - 1)));
    }
    // The bubble, when there is one: the group after the steps.
    engine::Group* bubble() const {
        for (const auto& c : monkeyLayer().children()) {
            if (c->kind() == engine::ObjectKind::Group) {
                return static_cast<engine::Group*>(c.get());
            }
        }
        return nullptr;
    }
    // Touch phases at the centre of an object.
    void touchAt(const engine::DisplayObject& o, engine::TouchPhase phase) {
        const auto b = o.screenBounds();
        rig_->engine().injectTouch(phase, (b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2);
    }
    void tapOn(const engine::DisplayObject& o) {
        touchAt(o, engine::TouchPhase::Began);
        touchAt(o, engine::TouchPhase::Ended);
    }
    int count(const std::string& what) const {
        int n = 0;
        for (const Seen& s : seen_) {
            n += s.what == what ? 1 : 0;
        }
        return n;
    }

    std::unique_ptr<app::ScreenScope> scope_;
    catalogue::FinishedRecord record_;
    std::vector<Seen> seen_;

  private:
    void select(int set, const std::string& name) {
        game_->currentSet = set;
        game_->setPictures = game_->pictures.selectSet(set);
        for (std::size_t i = 0; i < game_->setPictures.size(); ++i) {
            if (game_->setPictures[i]->name == name) {
                game_->currentPicture = static_cast<int>(i) + 1;
            }
        }
        ASSERT_TRUE(game_->currentPicture) << name;
    }

    void writeMonkey(int type) {
        const catalogue::MonkeySequence d = game_->monkeySteps.sequence(type);
        for (int s = 1; s <= d.count; ++s) {
            for (int f = 1; f <= d.stepFrames[static_cast<std::size_t>(s - 1)]; ++f) {
                const fs::path file = assets_.path() / catalogue::files::monkeyFrame(type, s, f);
                if (!fs::exists(file)) {
                    writeBox(file, kFrameSide, kFrameSide, 140, 90, 40);
                }
            }
        }
    }

    // Sounds as they start: the effects by file ("ok" for any ok<n>), the name as "name" on the speech
    // channel ("name@<channel>" elsewhere).
    void onSound(const engine::SoundEvent& e) {
        if (e.event != "play") {
            return;
        }
        std::string what = e.file;
        if (what.rfind("ok", 0) == 0 && what.size() == 7) {
            what = "ok";
        } else if (game_->currentPicture && what == picture().soundStem + ".ogg") {
            what = e.channel == app::Sounds::speechChannel ? "name" : "name@" + std::to_string(e.channel);
        }
        seen_.push_back({now(), what});
    }

    // Once per frame: a step shown ("step k"), a step starting to loop or to play once ("loop k",
    // "once k"), a looping step stopping ("halt k@picture"), the bubble appearing ("bubble").
    void snapshot() {
        std::map<std::string, std::string> state;
        const auto& kids = monkeyLayer().children();
        for (std::size_t i = 0; i < kids.size(); ++i) {
            const std::string k = std::to_string(i + 1);
            if (kids[i]->kind() == engine::ObjectKind::Group) {
                state["bubble"] = "bubble";
                continue;
            }
            const auto& a = static_cast<const engine::Animation&>(*kids[i]);
            state["shown " + k] = a.visible ? "step " + k : "";
            const engine::PlayState p = a.playState();
            state["play " + k] = p == engine::PlayState::Loop ? "loop " + k
                                 : p == engine::PlayState::Once
                                     ? "once " + k
                                     : "halt " + k + "@" + std::to_string(a.frame());
        }
        for (const auto& [key, value] : state) {
            const std::string before = last_.count(key) ? last_[key] : std::string();
            const bool haltAfterLoop = value.rfind("halt", 0) == 0 && before.rfind("loop", 0) == 0;
            if (value != before && !value.empty() && (value.rfind("halt", 0) != 0 || haltAfterLoop)) {
                seen_.push_back({now(), value});
            }
        }
        last_ = std::move(state);
    }

    std::map<std::string, std::string> last_;
};

}  // namespace testing_support
