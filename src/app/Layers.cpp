// Creation of the nine layers in their stacking order.
#include "app/Layers.h"

namespace app {

namespace {
std::shared_ptr<engine::Group> addLayer(engine::Engine& engine, const char* name) {
    auto g = engine.newGroup(name);
    engine.root().insert(g);
    return g;
}
}  // namespace

// Each layer is inserted on top of the ones before it, so the order of these lines is the stacking order.
Layers::Layers(engine::Engine& e)
    : sceneGroup(addLayer(e, "sceneGroup")),
      mainMenuGroup(addLayer(e, "mainMenuGroup")),
      settingsButtonsGroup(addLayer(e, "settButtonsGroup")),
      settingsFishGroup(addLayer(e, "settFishGroup")),
      selectionGroup(addLayer(e, "selectionGroup")),
      chooserGroup(addLayer(e, "podmenuGroup")),
      piecesGroup(addLayer(e, "piecesGroup")),
      puzzleButtonsGroup(addLayer(e, "puzzleButtonsGroup")),
      monkeyGroup(addLayer(e, "opiceGroup")) {}

std::array<std::shared_ptr<engine::Group>, 9> Layers::all() const {
    return {sceneGroup,   mainMenuGroup, settingsButtonsGroup, settingsFishGroup, selectionGroup,
            chooserGroup, piecesGroup,   puzzleButtonsGroup,   monkeyGroup};
}

void empty(engine::Group& layer) {
    layer.removeAll();
}

}  // namespace app
