// The table of the game's screens.
#include "screens/Kidsaw.h"

#include "celebration/ParticleStarBursts.h"
#include "celebration/ScriptedMonkeyShow.h"
#include "puzzle/Puzzle.h"
#include "screens/Carousel.h"
#include "screens/Chooser.h"
#include "screens/InfoScreen.h"
#include "screens/MainMenu.h"
#include "screens/OwnPicturesScreen.h"
#include "screens/SettingsScreen.h"

namespace screens {

// The Game goes on the heap first, because the monkey show and the screens are handed a reference
// to it and screens such as InfoScreen keep that reference. One object per screen id serves all
// visits, so a screen resets its own state in start() or cleanUp().
std::unique_ptr<app::Game> newKidsaw(engine::Engine& engine) {
    auto game = std::make_unique<app::Game>(engine);
    game->stars = std::make_unique<celebration::ParticleStarBursts>(engine);
    game->monkeyShow = std::make_unique<celebration::ScriptedMonkeyShow>(*game);
    game->addScreen(app::ScreenId::Main, std::make_unique<MainMenu>(*game));
    game->addScreen(app::ScreenId::Carousel, std::make_unique<Carousel>(*game));
    game->addScreen(app::ScreenId::Chooser, std::make_unique<Chooser>(*game));
    game->addScreen(app::ScreenId::Settings, std::make_unique<SettingsScreen>(*game));
    game->addScreen(app::ScreenId::Info, std::make_unique<InfoScreen>(*game));
    game->addScreen(app::ScreenId::Puzzle, std::make_unique<puzzle::Puzzle>(*game));
    game->addScreen(app::ScreenId::OwnPictures, std::make_unique<OwnPicturesScreen>(*game));
    // Only the pointer moves out; the Game keeps its address, so the references stay valid.
    return game;
}

}  // namespace screens
