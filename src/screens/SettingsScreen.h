// The settings screen: three on/off switches with their fishes, the difficulty toggle and the back button.
#pragma once

#include <array>
#include <memory>

#include "app/Game.h"
#include "app/Screen.h"

namespace screens {

class SettingsScreen : public app::Screen {
  public:
    explicit SettingsScreen(app::Game& game);
    std::string dumpName() const override { return "settings"; }

    void start() override;
    void cleanUp() override;

    // Each flips its setting and shows it on the tapped switch (and its fish).
    void toggleSound(engine::Animation& sw);
    void toggleMusic(engine::Animation& sw);
    void toggleEffects(engine::Animation& sw);
    void toggleDifficulty(engine::Animation& toggle);

  private:
    // Flips entry `s`, shows frame 1 (on) or 2 (off) and returns the new state.
    bool flip(app::Setting s, engine::Animation& sw);
    // Swims the fish of switch `row` (0 sound, 1 music, 2 effects) to its on or off place in 300 ms,
    // from wherever it is.
    void swim(std::size_t row, bool on);
    void onBack();

    app::Game& game_;
    std::array<std::weak_ptr<engine::DisplayObject>, 3> fishes_;
};

}  // namespace screens
