// Building the picture chooser from the catalogue and the set's progress file, and its three ways out.
#include "screens/Chooser.h"

#include "app/Back.h"
#include "app/Buttons.h"
#include "app/Layers.h"
#include "app/Names.h"
#include "catalogue/Assets.h"

namespace screens {

namespace files = catalogue::files;

Chooser::Chooser(app::Game& game) : Screen(game.engine), game_(game) {}

void Chooser::start() {
    auto& e = game_.engine;
    auto& layers = game_.layers;
    const int set = *game_.currentSet;

    game_.sounds.stopMusic();
    scope().place(layers.sceneGroup, app::newBackground(e, files::setBackground(set)));
    scope().place(layers.chooserGroup,
                  app::newBackButton(e, app::names::chooserBackTouch, [this] { leaveToCarousel(); }));
    makePictureButtons();
    if (game_.settings.isOn(app::Setting::Music) && !game_.sounds.musicOn) {
        game_.sounds.startTrack(set);
    }
    app::installBackKeyAfterASecond(scope(), app::names::chooserBackKey, [this] { leaveToCarousel(); });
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
        button->id = id;
        app::makeTappable(*button, app::names::chooserPictureTouch, app::TapKind::Plain,
                          [this, id] { onPictureTouch(id); });
        scope().place(game_.layers.selectionGroup, button);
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

void Chooser::leaveToCarousel() {
    game_.setPictures.clear();
    game_.moveTo(app::ScreenId::Carousel);
}

// Ending the scope ends keyBackTimer and the Back-key listener and takes the screen's objects off their
// layers; nothing else is left to do.
void Chooser::cleanUp() {}

}  // namespace screens
