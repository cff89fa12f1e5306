// Building the info screen's pages, turning them, and its way back to the main menu.
#include "screens/InfoScreen.h"

#include "app/Back.h"
#include "app/Buttons.h"
#include "app/Config.h"
#include "app/Layers.h"
#include "app/Names.h"
#include "catalogue/Assets.h"
#include "screens/MainMenu.h"

namespace screens {

namespace files = catalogue::files;

namespace {

// Help pages there are images for; the next-page button is offered below the last one only.
constexpr int kPages = static_cast<int>(files::infoBackground.size());
// The own pictures' badge: the first page's top-left corner, clear of its title and its four panels.
constexpr double kOwnPicturesX = 20, kOwnPicturesY = 14;

}  // namespace

InfoScreen::InfoScreen(app::Game& game) : Screen(game.engine), game_(game) {}

void openMakerSearch(app::Game& game) {
    game.engine.platform().openUrl(std::string(app::config::storeSearchUrl) +
                                   std::string(app::config::makerSearchTerm));
}

void InfoScreen::start() {
    infoPage_ = 1;
    makePage(*infoPage_);
    app::installBackKey(scope(), app::names::infoBackKey, false,
                        [this] { game_.moveTo(app::ScreenId::Main); });
}

void InfoScreen::makePage(int page) {
    auto& e = game_.engine;
    auto& scope = this->scope();
    const auto& scene = game_.layers.sceneGroup;
    app::empty(*scene);
    scope.place(scene, app::newBackground(
                           e, std::string(files::infoBackground.at(static_cast<std::size_t>(page - 1)))));
    scope.place(scene, app::newBackButton(e, app::names::infoBackTouch,
                                          [this] { game_.moveTo(app::ScreenId::Main); }));
    if (page > 1) {
        scope.place(scene, app::newPushButton(e, files::infoBack, 31, 630, app::names::infoPreviousTouch,
                                              [this] { onPrevious(); }));
    } else {
        // The parents' way to the family's own pictures, in a free corner of the first page; always
        // behind the gate, child lock or not.
        scope.place(scene, app::newPushButton(e, files::ownPicturesBadge, kOwnPicturesX, kOwnPicturesY,
                                              app::names::ownPicturesTouch, [this] {
                                                  game_.gate.askAlways(
                                                      this->scope(),
                                                      std::string(app::names::gateAsksPictures),
                                                      [this] { game_.moveTo(app::ScreenId::OwnPictures); });
                                              }));
    }
    if (page < kPages) {
        scope.place(scene, app::newPushButton(e, files::infoNext, 1068, 630, app::names::infoNextTouch,
                                              [this] { onNext(); }));
    }
    scope.place(scene, newStoreLinkButton(game_, scope, 230, 700));
    scope.place(scene, app::newPushButton(e, files::moreGames, 780, 700, app::names::moreGamesTouch,
                                          game_.gate.guarded(scope, std::string(app::names::gateAsksLink),
                                                             [this] { openMakerSearch(game_); })));
}

void InfoScreen::onNext() {
    infoPage_ = infoPage_.value_or(0) + 1;
    makePage(*infoPage_);
}

void InfoScreen::onPrevious() {
    if (infoPage_ && *infoPage_ > 1) {
        infoPage_ = *infoPage_ - 1;
        makePage(*infoPage_);
    }
}

void InfoScreen::cleanUp() {
    infoPage_.reset();
}

void InfoScreen::dumpState(nlohmann::json& state) const {
    state[std::string(app::names::infoPageState)] = app::orNull(infoPage_);
}

}  // namespace screens
