// Building and cleaning up the main menu, its touch handlers and its music start.
#include "screens/MainMenu.h"

#include "app/Buttons.h"
#include "app/Config.h"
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
    return app::newPushButton(game.engine, files::infoLink, x, y, "infoLinkTouch",
                              game.gate.guarded(scope, "link", [&game] { openRelatedApp(game); }));
}

void MainMenu::start() {
    auto& e = game_.engine;
    auto& layers = game_.layers;

    auto background =
        e.newImageRect(std::string(files::mainBack), app::config::screenWidth, app::config::screenHeight);
    layers.sceneGroup->insert(background);

    auto start = e.newAnimation(frames(files::mainStart));
    start->x = 367;
    start->y = 320;
    layers.mainMenuGroup->insert(start);

    auto settings = e.newAnimation(frames(files::mainSettings));
    settings->x = 1145;
    settings->y = 13;
    layers.mainMenuGroup->insert(settings);

    auto info = e.newAnimation(frames(files::mainInfo));
    info->x = 13;
    info->y = 13;
    layers.mainMenuGroup->insert(info);

    game_.settings.load();

    app::makeTappable(*layers.mainMenuGroup->child(0), "mainStartTouch", app::TapKind::Plain,
                      [this] { openCarousel(); });
    app::makeTappable(*layers.mainMenuGroup->child(1), "mainSettTouch", app::TapKind::Push,
                      game_.gate.guarded(scope(), "settings", [this] { openSettings(); }));
    app::makeTappable(*layers.mainMenuGroup->child(2), "mainInfoTouch", app::TapKind::Push,
                      [this] { openInfo(); });

    start->playLoop();

    layers.sceneGroup->insert(newStoreLinkButton(game_, scope(), 980, 700));

    if (game_.settings.isOn(app::Setting::Music) && !game_.sounds.musicOn) {
        game_.sounds.startRandomTrack();
    }
}

void MainMenu::cleanUp() {
    app::empty(*game_.layers.mainMenuGroup);
    app::empty(*game_.layers.sceneGroup);
}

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
