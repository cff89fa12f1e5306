// Building the picture chooser from the catalogue and the set's progress file, and its three ways out.
#include "screens/Chooser.h"

#include "app/Back.h"
#include "app/Buttons.h"
#include "app/Config.h"
#include "catalogue/Assets.h"

namespace screens {

namespace files = catalogue::files;

Chooser::Chooser(app::Game& game) : Screen(game.engine), game_(game) {}

void Chooser::start() {
    auto& e = game_.engine;
    auto& layers = game_.layers;
    const int set = *game_.currentSet;

    game_.sounds.stopMusic();
    layers.sceneGroup->insert(
        e.newImageRect(files::setBackground(set), app::config::screenWidth, app::config::screenHeight));
    layers.chooserGroup->insert(app::newBackButton(e, "puzzlePodmenuBackTouch", [this] { onBack(); }));
    makePictureButtons();
    if (game_.settings.isOn(app::Setting::Music) && !game_.sounds.musicOn) {
        game_.sounds.startTrack(set);
    }
    game_.startKeyBackTimer(scope(), [this] { addKeyBack(); });
}

void Chooser::makePictureButtons() {
    const int set = *game_.currentSet;
    game_.setPictures = game_.pictures.selectSet(set);
    game_.loadSetProgress();
    int id = 1;
    for (const catalogue::PictureRecord* record : game_.setPictures) {
        auto button = game_.engine.newImage(record->fileStem + (record->completed ? "b.png" : "a.png"));
        button->x = record->sX;
        button->y = record->sY;
        button->id = std::to_string(id);
        app::makeTappable(*button, "puzzlePodmenuZvireTouch", app::TapKind::Plain,
                          [this, id] { onPictureTouch(id); });
        game_.layers.selectionGroup->insert(button);
        ++id;
    }
}

void Chooser::onPictureTouch(int id) {
    game_.sounds.stopMusic();
    game_.currentPicture = id;
    catalogue::PictureRecord& picture = *game_.setPictures.at(static_cast<std::size_t>(id - 1));
    if (picture.completed) {
        picture.completed = false;
        game_.saveSetProgress();
    }
    game_.moveTo(app::ScreenId::Puzzle);
}

void Chooser::onBack() {
    leaveToCarousel();
}

void Chooser::leaveToCarousel() {
    game_.setPictures.clear();
    game_.moveTo(app::ScreenId::Carousel);
}

void Chooser::addKeyBack() {
    app::installBackKey(scope(), "podmenuKeyBackTouch", true, [this] { leaveToCarousel(); });
}

void Chooser::cleanUp() {
    game_.cancelKeyBackTimer();
    scope().removeKeyListener("podmenuKeyBackTouch");
    app::empty(*game_.layers.chooserGroup);
    app::empty(*game_.layers.selectionGroup);
    app::empty(*game_.layers.sceneGroup);
}

}  // namespace screens
