// The info screen: two help pages with buttons between them, the back button and two store links.
#pragma once

#include <optional>

#include "app/Game.h"
#include "app/Screen.h"

namespace screens {

class InfoScreen : public app::Screen {
  public:
    explicit InfoScreen(app::Game& game);
    std::string dumpName() const override { return "info"; }
    void dumpState(nlohmann::json& state) const override;

    void start() override;
    void cleanUp() override;
    // Empties sceneGroup and builds the given page (1 or 2) in it.
    void makePage(int page);

  private:
    void onNext();
    void onPrevious();

    app::Game& game_;
    std::optional<int> infoPage_;
};

// The more-games button's action: opens the store's list of the maker's apps.
void openMakerSearch(app::Game& game);

}  // namespace screens
