// Building the picture chooser from the catalogue and the set's progress file, and its three ways out.
#include "screens/Chooser.h"

#include "app/Back.h"
#include "app/Buttons.h"
#include "app/Config.h"
#include "catalogue/Assets.h"

namespace screens {

namespace files = catalogue::files;

Chooser::Chooser(app::Game& game) : Screen(game.engine), game_(game) {}

void Chooser::spustPuzzlePodmenu() {
    auto& e = game_.engine;
    auto& layers = game_.layers;
    const int set = *game_.currentSet;

    game_.zvuky.vypniHudbu();
    layers.sceneGroup->insert(
        e.newImageRect(files::setBackground(set), app::config::screenWidth, app::config::screenHeight));
    layers.podmenuGroup->insert(
        app::newBackButton(e, "puzzlePodmenuBackTouch", [this] { puzzlePodmenuBackTouch(); }));
    puzzlePodmenuVytvorZvirata();
    if (game_.settings.isOn(app::Setting::Music) && !game_.zvuky.musicOn) {
        game_.zvuky.startTrack(set);
    }
    game_.startKeyBackTimer(scope(), [this] { puzzlePodmenuAddKeyBack(); });
}

void Chooser::puzzlePodmenuVytvorZvirata() {
    const int set = *game_.currentSet;
    game_.setPictures = game_.menuData.vyberSkupinu(set);
    game_.loadSetProgress();
    int id = 1;
    for (const catalogue::PictureRecord* record : game_.setPictures) {
        auto button = game_.engine.newImage(record->syntax + (record->pouzite ? "b.png" : "a.png"));
        button->x = record->sX;
        button->y = record->sY;
        button->id = std::to_string(id);
        app::makeTappable(*button, "puzzlePodmenuZvireTouch", app::TapKind::Plain,
                          [this, id] { puzzlePodmenuZvireTouch(id); });
        game_.layers.selectionGroup->insert(button);
        ++id;
    }
}

void Chooser::puzzlePodmenuZvireTouch(int id) {
    game_.zvuky.vypniHudbu();
    game_.currentPicture = id;
    catalogue::PictureRecord& picture = *game_.setPictures.at(static_cast<std::size_t>(id - 1));
    if (picture.pouzite) {
        picture.pouzite = false;
        game_.saveSetProgress();
    }
    game_.moveTo(app::ScreenId::Puzzle);
}

void Chooser::puzzlePodmenuBackTouch() {
    leaveToCarousel();
}

void Chooser::leaveToCarousel() {
    game_.setPictures.clear();
    game_.moveTo(app::ScreenId::Carousel);
}

void Chooser::puzzlePodmenuAddKeyBack() {
    app::installBackKey(scope(), "podmenuKeyBackTouch", true, [this] { leaveToCarousel(); });
}

void Chooser::uklidPuzzlePodmenu() {
    game_.cancelKeyBackTimer();
    scope().removeKeyListener("podmenuKeyBackTouch");
    app::empty(*game_.layers.podmenuGroup);
    app::empty(*game_.layers.selectionGroup);
    app::empty(*game_.layers.sceneGroup);
}

}  // namespace screens
