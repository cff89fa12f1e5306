// Creation of the nine layers in their stacking order, and the screen-filling background.
#include "app/Layers.h"

#include <string>

#include "app/Names.h"

namespace app {

namespace {
std::shared_ptr<engine::Group> addLayer(engine::Engine& engine, std::string_view name) {
    auto g = engine.newGroup(std::string(name));
    engine.root().insert(g);
    return g;
}
}  // namespace

// Each layer is inserted on top of the ones before it, so the order of these lines is the stacking order.
Layers::Layers(engine::Engine& e)
    : sceneGroup(addLayer(e, names::sceneLayer)),
      mainMenuGroup(addLayer(e, names::mainMenuLayer)),
      settingsButtonsGroup(addLayer(e, names::settingsButtonsLayer)),
      settingsFishGroup(addLayer(e, names::settingsFishLayer)),
      selectionGroup(addLayer(e, names::selectionLayer)),
      chooserGroup(addLayer(e, names::chooserLayer)),
      piecesGroup(addLayer(e, names::piecesLayer)),
      puzzleButtonsGroup(addLayer(e, names::puzzleButtonsLayer)),
      monkeyGroup(addLayer(e, names::monkeyLayer)) {}

std::array<std::shared_ptr<engine::Group>, 9> Layers::all() const {
    return {sceneGroup,   mainMenuGroup, settingsButtonsGroup, settingsFishGroup, selectionGroup,
            chooserGroup, piecesGroup,   puzzleButtonsGroup,   monkeyGroup};
}

void empty(engine::Group& layer) {
    layer.removeAll();
}

std::shared_ptr<engine::Image> newBackground(engine::Engine& engine, const std::string& file) {
    return engine.newImageRect(file, engine::kScreenWidth, engine::kScreenHeight);
}

}  // namespace app
