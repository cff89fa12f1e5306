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
    void onPictureTouch(int id);
    void leaveToCarousel();

    app::Game& game_;
};

}  // namespace screens
