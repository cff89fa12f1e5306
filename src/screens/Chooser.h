// The picture chooser: one button per picture of the chosen set on the set's background, each showing
// whether its picture is completed, with the set's own music.
#pragma once

#include "app/Game.h"
#include "app/Screen.h"

namespace screens {

class Chooser : public app::Screen {
  public:
    explicit Chooser(app::Game& game);

    void spust() override { spustPuzzlePodmenu(); }
    void uklid() override { uklidPuzzlePodmenu(); }
    std::string dumpName() const override { return "chooser"; }

    void spustPuzzlePodmenu();
    void uklidPuzzlePodmenu();

  private:
    void puzzlePodmenuVytvorZvirata();
    void puzzlePodmenuZvireTouch(int id);
    void puzzlePodmenuBackTouch();
    void puzzlePodmenuAddKeyBack();
    void leaveToCarousel();

    app::Game& game_;
};

}  // namespace screens
