// Building and cleaning up the main menu, its touch handlers and its music start.
#include "screens/MainMenu.h"

#include "app/Buttons.h"
#include "app/Config.h"
#include "app/Layers.h"
#include "app/Names.h"
#include "catalogue/Assets.h"

namespace screens {

namespace files = catalogue::files;

namespace {

template <std::size_t N>
std::vector<std::string> frames(const std::array<std::string_view, N>& files) {
    return {files.begin(), files.end()};
}

}  // namespace

MainMenu::MainMenu(app::Game& game) : Screen(game.engine), game_(game) {}

void openRelatedApp(app::Game& game) {
    game.engine.platform().openUrl(std::string(app::config::storeDetailsUrl) +
                                   std::string(app::config::relatedAppId));
}

std::shared_ptr<engine::Animation> newStoreLinkButton(app::Game& game, app::ScreenScope& scope, double x,
                                                      double y) {
    return app::newPushButton(
        game.engine, files::infoLink, x, y, app::names::storeLinkTouch,
        game.gate.guarded(scope, std::string(app::names::gateAsksLink), [&game] { openRelatedApp(game); }));
}

void MainMenu::start() {
    auto& e = game_.engine;
    auto& layers = game_.layers;
    auto& scope = this->scope();

    scope.place(layers.sceneGroup, app::newBackground(e, std::string(files::mainBack)));

    auto start = e.newAnimation(frames(files::mainStart));
    start->x = 367;
    start->y = 320;
    scope.place(layers.mainMenuGroup, start);

    auto settings = e.newAnimation(frames(files::mainSettings));
    settings->x = 1145;
    settings->y = 13;
    scope.place(layers.mainMenuGroup, settings);

    auto info = e.newAnimation(frames(files::mainInfo));
    info->x = 13;
    info->y = 13;
    scope.place(layers.mainMenuGroup, info);

    game_.settings.load();

    app::makeTappable(*start, app::names::mainStartTouch, app::TapKind::Plain, [this] { openCarousel(); });
    app::makeTappable(
        *settings, app::names::mainSettingsTouch, app::TapKind::Push,
        game_.gate.guarded(scope, std::string(app::names::gateAsksSettings), [this] { openSettings(); }));
    app::makeTappable(*info, app::names::mainInfoTouch, app::TapKind::Push, [this] { openInfo(); });

    start->playLoop();

    scope.place(layers.sceneGroup, newStoreLinkButton(game_, scope, 980, 700));

    if (game_.settings.isOn(app::Setting::Music) && !game_.sounds.musicOn) {
        game_.sounds.startRandomTrack();
    }
}

// Ending the scope takes the menu's objects off their layers; nothing else is left to do.
void MainMenu::cleanUp() {}

// Each move leads to a screen that registers itself with the game; until it exists the move does nothing.
void MainMenu::openCarousel() {
    game_.moveTo(app::ScreenId::Carousel);
}
void MainMenu::openSettings() {
    game_.moveTo(app::ScreenId::Settings);
}
void MainMenu::openInfo() {
    game_.moveTo(app::ScreenId::Info);
}

}  // namespace screens
