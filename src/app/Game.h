// The game's shared state (layers, catalogues, selection, settings, audio) and its start-up, screen
// switching and life cycle. One object, owned for the whole run, handed to every screen.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AdultGate.h"
#include "app/Layers.h"
#include "app/MonkeyShow.h"
#include "app/Screen.h"
#include "app/Settings.h"
#include "app/Sounds.h"
#include "app/StarBursts.h"
#include "catalogue/FinishedPictures.h"
#include "catalogue/MonkeySteps.h"
#include "catalogue/OwnPictures.h"
#include "catalogue/PictureCatalogue.h"
#include "engine/Run.h"

namespace app {

class Game : public engine::Application {
  public:
    // Does what happens while the main module loads: layers, catalogues, channel reservation.
    explicit Game(engine::Engine& engine);
    ~Game() override;

    // The screens the game knows; moves to a screen that is not registered do nothing.
    void addScreen(ScreenId id, std::unique_ptr<Screen> screen);
    Screen* screen(ScreenId id) const;
    ScreenId currentScreen() const { return current_; }

    // `main`: music off, the life-cycle listener, the star bursts' start-up, then the main menu.
    void start() override;
    // The old screen's clean-up and the end of its scope, followed at once by the new screen's start.
    void moveTo(ScreenId id);

    // The chosen set's completed flags (those of setPictures, for currentSet) read from and written to its
    // progress file in the documents folder, with the catalogue's rules and its log lines; the own
    // pictures' flags to theirs.
    bool ownSetChosen() const { return currentSet == catalogue::kOwnSet; }
    void loadSetProgress();
    void saveSetProgress();

    void onSystemEvent(const engine::SystemEvent& e);
    // In the child lock, the window's close request and leaving full screen wait for the gate over the
    // current screen, and the gate's answer grants them.
    bool onHostRequest(engine::HostRequest request);

    nlohmann::json dumpState() const override;
    nlohmann::json query(const std::string& words) const override;

    engine::Engine& engine;
    Layers layers;
    // The grown-ups' gate of the child lock, drawn in the engine's overlay over whichever screen shows it.
    AdultGate gate;
    catalogue::PictureCatalogue pictures;
    Sounds sounds;
    catalogue::FinishedPictures finishedPictures;
    catalogue::MonkeySteps monkeySteps;
    Settings settings;
    // The family's own pictures (the twelfth set, shown only while one exists).
    catalogue::OwnPictures ownPictures;

    // Selection state, carried from screen to screen.
    std::optional<int> currentSet;
    catalogue::PictureList setPictures;
    std::optional<int> currentPicture;  // position in setPictures, from 1
    std::optional<int> carouselIndex;
    // A file dropped onto the window and let through the gate, for the own pictures' screen to add.
    std::optional<std::filesystem::path> droppedFile;

    // The star bursts; the whole game's builder provides them (none in a game built without them).
    std::unique_ptr<StarBursts> stars;
    // The completion screen's monkeyShow, likewise.
    std::unique_ptr<MonkeyShow> monkeyShow;

  private:
    nlohmann::json setPicturesJson() const;
    std::map<ScreenId, std::unique_ptr<Screen>> screens_;
    ScreenId current_ = ScreenId::Main;
    bool started_ = false;
};

// True for the event every Back-key listener acts on: the Back key released.
bool isBackRelease(const engine::KeyEvent& e);

}  // namespace app
