// The table of the game's screens.
#include "screens/Kidsaw.h"

#include "screens/MainMenu.h"

namespace screens {

std::unique_ptr<app::Game> newKidsaw(engine::Engine& engine) {
    auto game = std::make_unique<app::Game>(engine);
    game->addScreen(app::ScreenId::Main, std::make_unique<MainMenu>(*game));
    return game;
}

}  // namespace screens
