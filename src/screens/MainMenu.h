// The main menu: the looping start button, the settings, info and store-link buttons, and the music start.
#pragma once

#include "app/Game.h"
#include "app/Screen.h"

namespace screens {

class MainMenu : public app::Screen {
  public:
    explicit MainMenu(app::Game& game);
    std::string dumpName() const override { return "main"; }

    void start() override;
    void cleanUp() override;

    // The three moves away from the main menu.
    void openCarousel();
    void openSettings();
    void openInfo();

  private:
    app::Game& game_;
};

// The store-link button's action, shared with the info screen and the set carousel: opens the related
// app's store page.
void openRelatedApp(app::Game& game);
// The store-link button ("infoLink1.png", "infoLink2.png") at (x, y) with `infoLinkTouch`, which in the
// child lock asks the grown-ups' gate first.
std::shared_ptr<engine::Animation> newStoreLinkButton(app::Game& game, app::ScreenScope& scope, double x,
                                                      double y);

}  // namespace screens
