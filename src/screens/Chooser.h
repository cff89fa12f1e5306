// The picture chooser: one button per picture of the chosen set on the set's background, each showing
// whether its picture is completed, with the set's own music.
#pragma once

#include "app/Game.h"
#include "app/Screen.h"

namespace screens {

// Where the own pictures' thumbnails go, in rows: up to twelve at the thumbnail's size, more smaller, so
// sixty fit. Top-left corner and width, screen units.
struct ThumbnailPlace {
    double x, y, w;
};
std::vector<ThumbnailPlace> thumbnailPlaces(std::size_t count);
// A picture's thumbnail drawn `w` wide.
std::shared_ptr<engine::Image> newThumbnailImage(app::Game& game, int number, double w);

class Chooser : public app::Screen {
  public:
    explicit Chooser(app::Game& game);
    std::string dumpName() const override { return "chooser"; }

    void start() override;
    void cleanUp() override;

  private:
    void makePictureButtons();
    // An own picture's button: its thumbnail, with a star on it once completed.
    std::shared_ptr<engine::DisplayObject> newThumbnail(const catalogue::PictureRecord& record,
                                                        double w) const;
    void onPictureTouch(int id);
    void leaveToCarousel();

    app::Game& game_;
};

}  // namespace screens
