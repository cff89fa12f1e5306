// The picture chooser: one button per picture of the chosen set on the set's background, each showing
// whether its picture is completed, with the set's own music.
#pragma once

#include "app/Game.h"
#include "app/Screen.h"

namespace screens {

class Chooser : public app::Screen {
  public:
    explicit Chooser(app::Game& game);
    std::string dumpName() const override { return "chooser"; }

    void start() override;
    void cleanUp() override;

  private:
    void makePictureButtons();
    // The own pictures: their places in rows (sX, sY), and each one's button, its thumbnail with a star
    // on it once completed.
    void layOutThumbnails();
    std::shared_ptr<engine::DisplayObject> newThumbnail(const catalogue::PictureRecord& record) const;
    void onPictureTouch(int id);
    void leaveToCarousel();

    app::Game& game_;
    double thumbnailW_ = 0;  // screen units
};

}  // namespace screens
