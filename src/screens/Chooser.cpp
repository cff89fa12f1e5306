// Building the picture chooser from the catalogue and the set's progress file, and its three ways out.
#include "screens/Chooser.h"

#include <algorithm>

#include "app/Back.h"
#include "app/Buttons.h"
#include "app/Layers.h"
#include "app/Names.h"
#include "catalogue/Assets.h"

namespace screens {

namespace files = catalogue::files;

namespace {

// The thumbnails' grid: up to twelve at their own size, four to a row; more at a smaller scale, ten to a
// row, so sixty fit in six rows above the meadow (the pictures screen writes on it). Screen units.
struct Grid {
    int columns;
    double scale, gap, top;
};
constexpr Grid kLargeGrid{4, 1.0, 40, 150};
constexpr Grid kSmallGrid{10, 0.4, 12, 110};
constexpr int kLargeGridMost = 12;
constexpr double kStarShare = 0.35;  // the completed star's size, of the thumbnail's height

}  // namespace

Chooser::Chooser(app::Game& game) : Screen(game.engine), game_(game) {}

void Chooser::start() {
    auto& e = game_.engine;
    auto& layers = game_.layers;
    const int set = *game_.currentSet;

    game_.sounds.stopMusic();
    const bool own = game_.ownSetChosen();
    scope().place(layers.sceneGroup, app::newBackground(e, own ? std::string(files::puzzleMenuBack)
                                                               : files::setBackground(set)));
    scope().place(layers.chooserGroup,
                  app::newBackButton(e, app::names::chooserBackTouch, [this] { leaveToCarousel(); }));
    makePictureButtons();
    if (!own && game_.settings.isOn(app::Setting::Music) && !game_.sounds.musicOn) {
        game_.sounds.startTrack(set);
    }
    app::installBackKeyAfterASecond(scope(), app::names::chooserBackKey, [this] { leaveToCarousel(); });
}

std::vector<ThumbnailPlace> thumbnailPlaces(std::size_t count) {
    const Grid& grid = count <= kLargeGridMost ? kLargeGrid : kSmallGrid;
    const double w = catalogue::kThumbnailW * grid.scale, h = catalogue::kThumbnailH * grid.scale;
    // A single short row is centred as a whole.
    const int columns = std::min(grid.columns, static_cast<int>(count));
    const double left = (files::fullWidth - columns * w - (columns - 1) * grid.gap) / 2;
    std::vector<ThumbnailPlace> out;
    for (int k = 0; k < static_cast<int>(count); ++k) {
        const int column = k % grid.columns, row = k / grid.columns;
        out.push_back({left + column * (w + grid.gap), grid.top + row * (h + grid.gap), w});
    }
    return out;
}

std::shared_ptr<engine::Image> newThumbnailImage(app::Game& game, int number, double w) {
    // The thumbnail seen through the mask that rounds its corners.
    auto photo = game.engine.newMaskedPhoto(
        game.ownPictures.thumbnailFile(number), std::string(files::ownThumbnailMask),
        {0, 0, catalogue::kThumbnailW, catalogue::kThumbnailH}, engine::TouchArea::Box);
    // Scaled by its own width, so a thumbnail of another size still takes its place.
    if (photo->width() > 0) {
        photo->xScale = photo->yScale = w / photo->width();
    }
    return photo;
}

void Chooser::makePictureButtons() {
    const bool own = game_.ownSetChosen();
    if (!own) {
        game_.setPictures = game_.pictures.selectSet(*game_.currentSet);
    }
    game_.loadSetProgress();
    const std::vector<ThumbnailPlace> places =
        own ? thumbnailPlaces(game_.setPictures.size()) : std::vector<ThumbnailPlace>();
    int id = 1;
    for (catalogue::PictureRecord* record : game_.setPictures) {
        if (own) {
            const ThumbnailPlace& at = places.at(static_cast<std::size_t>(id - 1));
            record->sX = static_cast<int>(at.x);
            record->sY = static_cast<int>(at.y);
        }
        std::shared_ptr<engine::DisplayObject> button =
            own ? newThumbnail(*record, places.at(static_cast<std::size_t>(id - 1)).w)
                : game_.engine.newImage(record->fileStem + (record->completed ? "b.png" : "a.png"));
        button->x = record->sX;
        button->y = record->sY;
        button->id = id;
        app::makeTappable(*button, app::names::chooserPictureTouch, app::TapKind::Plain,
                          [this, id] { onPictureTouch(id); });
        scope().place(game_.layers.selectionGroup, button);
        ++id;
    }
}

std::shared_ptr<engine::DisplayObject> Chooser::newThumbnail(const catalogue::PictureRecord& record,
                                                             double w) const {
    auto& e = game_.engine;
    const auto& own = static_cast<const catalogue::OwnPicture&>(record);
    const double h = w * catalogue::kThumbnailH / catalogue::kThumbnailW;
    auto button = e.newGroup();
    button->insert(newThumbnailImage(game_, own.number, w));
    if (record.completed) {
        // The completed look: a star on the thumbnail's corner.
        auto star = e.newImage(std::string(files::starImages[0]));
        star->xScale = star->yScale = h * kStarShare / files::starSize;
        star->x = w - h * kStarShare * 0.8;
        star->y = -h * kStarShare * 0.2;
        button->insert(star);
    }
    button->fitToChildren();
    return button;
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
