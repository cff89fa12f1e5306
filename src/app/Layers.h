// The nine display layers, created once in stacking order (bottom first) and emptied by the clean-ups.
#pragma once

#include <array>
#include <memory>

#include "engine/Engine.h"

namespace app {

struct Layers {
    explicit Layers(engine::Engine& engine);

    std::shared_ptr<engine::Group> sceneGroup, mainMenuGroup, settingsButtonsGroup, settingsFishGroup,
        selectionGroup, chooserGroup, piecesGroup, puzzleButtonsGroup, monkeyGroup;

    // All nine, bottom first.
    std::array<std::shared_ptr<engine::Group>, 9> all() const;
};

// Removes a layer's objects from the last inserted to the first.
void empty(engine::Group& layer);

}  // namespace app
