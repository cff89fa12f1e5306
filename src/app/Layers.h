// The nine display layers, created once in stacking order (bottom first); a screen places its objects in
// them through its scope, which takes them off again when the screen ends.
#pragma once

#include <array>
#include <memory>
#include <string>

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

// An image of `file` stretched over the whole drawing area: a screen's background.
std::shared_ptr<engine::Image> newBackground(engine::Engine& engine, const std::string& file);

}  // namespace app
