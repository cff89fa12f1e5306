// Building and cleaning up the settings screen, its switches, fishes and the music's switch.
#include "screens/SettingsScreen.h"

#include "app/Back.h"
#include "app/Buttons.h"
#include "app/Layers.h"
#include "app/Names.h"
#include "catalogue/Assets.h"

namespace screens {

namespace files = catalogue::files;

namespace {

using Change = void (SettingsScreen::*)(engine::Animation&);

// The four toggles in their order in settingsButtonsGroup, with the entry each shows and changes.
struct Toggle {
    app::Setting setting;
    std::string_view handler;
    std::array<std::string_view, 2> frames;  // on, off
    double x, y;
    Change change;
};

const std::array<Toggle, 4> kToggles = {{
    {app::Setting::Sound, app::names::settingsSoundTouch, files::settingsOnOff, 928, 78,
     &SettingsScreen::toggleSound},
    {app::Setting::Music, app::names::settingsMusicTouch, files::settingsOnOff, 931, 287,
     &SettingsScreen::toggleMusic},
    {app::Setting::Effects, app::names::settingsEffectsTouch, files::settingsOnOff, 933, 480,
     &SettingsScreen::toggleEffects},
    {app::Setting::Difficulty, app::names::settingsDifficultyTouch, files::settingsDifficulty, 154, 253,
     &SettingsScreen::toggleDifficulty},
}};

// The fishes beside the three switches: x, and y when the setting is on or off.
struct Fish {
    app::Setting setting;
    double x, yOn, yOff;
};

constexpr std::array<Fish, 3> kFishes = {{
    {app::Setting::Sound, 1014, 85, 145},
    {app::Setting::Music, 1015, 280, 350},
    {app::Setting::Effects, 1010, 488, 548},
}};

constexpr double kSwimMs = 300;

int frameFor(bool on) {
    return on ? 1 : 2;
}

}  // namespace

SettingsScreen::SettingsScreen(app::Game& game) : Screen(game.engine), game_(game) {}

void SettingsScreen::start() {
    auto& e = game_.engine;
    auto& layers = game_.layers;
    const auto& settings = game_.settings;

    auto& scope = this->scope();
    scope.place(layers.sceneGroup, app::newBackground(e, std::string(files::settingsBack)));

    std::array<engine::Animation*, kToggles.size()> toggles{};
    for (std::size_t i = 0; i < kToggles.size(); ++i) {
        const Toggle& t = kToggles[i];
        auto toggle = e.newAnimation({std::string(t.frames[0]), std::string(t.frames[1])});
        toggle->x = t.x;
        toggle->y = t.y;
        toggle->stopAt(frameFor(settings.isOn(t.setting)));
        toggles[i] = toggle.get();
        scope.place(layers.settingsButtonsGroup, toggle);
    }
    auto back = app::newBackButton(e);
    scope.place(layers.settingsButtonsGroup, back);

    app::installBackKey(scope, app::names::settingsBackKey, false,
                        [this] { game_.moveTo(app::ScreenId::Main); });

    for (std::size_t i = 0; i < kFishes.size(); ++i) {
        const Fish& f = kFishes[i];
        auto fish = e.newImage(std::string(files::settingsFish.at(i)));
        fish->x = f.x;
        fish->y = settings.isOn(f.setting) ? f.yOn : f.yOff;
        fishes_[i] = fish;
        scope.place(layers.settingsFishGroup, fish);
    }

    // A toggle's action runs from its own listener, so the toggle is alive whenever it runs.
    for (std::size_t i = 0; i < kToggles.size(); ++i) {
        app::makeTappable(
            *toggles[i], kToggles[i].handler, app::TapKind::Toggle,
            [this, toggle = toggles[i], change = kToggles[i].change] { (this->*change)(*toggle); });
    }
    app::makeTappable(*back, app::names::settingsBackTouch, app::TapKind::Push, [this] { onBack(); });
}

// Ending the scope takes the screen's objects off their layers; nothing else is left to do.
void SettingsScreen::cleanUp() {}

bool SettingsScreen::flip(app::Setting s, engine::Animation& sw) {
    const bool on = !game_.settings.isOn(s);
    sw.stopAt(frameFor(on));
    game_.settings.set(s, on);
    return on;
}

void SettingsScreen::swim(std::size_t row, bool on) {
    const auto fish = fishes_.at(row).lock();
    if (!fish) {
        return;
    }
    // A tap within the last swim turns the fish round where it is: this tween starts from the present y,
    // and being the later one it has the last word in every frame until the earlier one ends.
    const Fish& f = kFishes.at(row);
    scope().tweenTo(fish, {.y = on ? f.yOn : f.yOff}, {.time = kSwimMs});
}

void SettingsScreen::toggleSound(engine::Animation& sw) {
    swim(0, flip(app::Setting::Sound, sw));
}

void SettingsScreen::toggleMusic(engine::Animation& sw) {
    const bool on = flip(app::Setting::Music, sw);
    swim(1, on);
    if (!on) {
        game_.sounds.stopMusic();
    } else if (!game_.sounds.musicOn) {
        game_.sounds.startRandomTrack();
    }
}

void SettingsScreen::toggleEffects(engine::Animation& sw) {
    swim(2, flip(app::Setting::Effects, sw));
}

void SettingsScreen::toggleDifficulty(engine::Animation& toggle) {
    flip(app::Setting::Difficulty, toggle);
}

void SettingsScreen::onBack() {
    game_.settings.save();
    game_.moveTo(app::ScreenId::Main);
}

}  // namespace screens
