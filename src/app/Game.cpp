// Start-up, screen switching, the life-cycle listener and the dump of shared state.
#include "app/Game.h"

#include "app/Names.h"
#include "catalogue/Assets.h"

namespace app {

// The members are built in the order of the start-up: layers, the picture catalogue, the channels and
// their reservation, then the finished-picture catalogue and the monkeyShow table.
Game::Game(engine::Engine& e)
    : engine(e),
      layers(e),
      gate(e),
      sounds(e),
      settings(e.platform().documentsDir(), [&e](const std::string& line) { e.log(line); }),
      ownPictures(e.platform().documentsDir(), [&e](const std::string& line) { e.log(line); }) {
    // The bubble's font is not free: the free rounded bold font shipped in the assets stands in for it.
    engine.mapFont(std::string(catalogue::files::bubbleFont), std::string(catalogue::files::bubbleFontFile));
}

Game::~Game() {
    // The handler set in start() captures `this`, so it must not stay with the engine once the
    // game is gone.
    engine.setHostRequestHandler(nullptr);
}

void Game::addScreen(ScreenId id, std::unique_ptr<Screen> s) {
    // A second screen under the same id replaces and destroys the first.
    screens_[id] = std::move(s);
}

Screen* Game::screen(ScreenId id) const {
    // find() instead of operator[], which would add an empty entry for an unknown id and cannot be
    // used in a const method.
    const auto it = screens_.find(id);
    return it == screens_.end() ? nullptr : it->second.get();
}

void Game::start() {
    sounds.musicOn = false;
    engine.addSystemListener(std::string(names::systemEvents),
                             [this](const engine::SystemEvent& ev) { onSystemEvent(ev); });
    // The lock is read once, here: if it is off at this moment, onHostRequest is never installed.
    if (gate.locked()) {
        engine.setHostRequestHandler([this](engine::HostRequest r) { return onHostRequest(r); });
    }
    if (stars) {
        stars->startUp();
    }
    ownPictures.load();
    current_ = ScreenId::Main;
    started_ = true;
    if (Screen* s = screen(ScreenId::Main)) {
        // The scope has to be open before start(), which registers the screen's objects and
        // listeners in it; moveTo keeps the same order.
        s->scope().begin();
        s->start();
    }
}

void Game::moveTo(ScreenId id) {
    // Looked up before anything is torn down, so an unregistered id leaves the current screen
    // running. Moving to the current id restarts that screen: the same object is cleaned up and
    // started again.
    Screen* next = screen(id);
    if (next == nullptr) {
        return;
    }
    if (Screen* old = screen(current_)) {
        // The clean-up runs while the old scope is still open, and current_ changes only after
        // both calls, so code run by them still sees the old id.
        old->cleanUp();
        old->scope().end();
    }
    current_ = id;
    next->scope().begin();
    next->start();
}

void Game::loadSetProgress() {
    if (ownSetChosen()) {
        ownPictures.load();
        setPictures = ownPictures.list();
        return;
    }
    // Needs a chosen set: an empty currentSet also makes ownSetChosen() false, and it is
    // dereferenced here. The same holds in saveSetProgress.
    pictures.loadCompleted(setPictures, *currentSet, engine.platform().documentsDir(),
                           [this](const std::string& line) { engine.log(line); });
}

void Game::saveSetProgress() {
    if (ownSetChosen()) {
        ownPictures.saveCompleted();
        return;
    }
    pictures.saveCompleted(setPictures, *currentSet, engine.platform().documentsDir(),
                           [this](const std::string& line) { engine.log(line); });
}

void Game::onSystemEvent(const engine::SystemEvent& e) {
    engine.log(e.name + "  " + e.type);
    if (e.type == "applicationSuspend") {
        sounds.stopMusic();
    }
    // A dropped file is a picture to add, a grown-up's act: the gate first, then the pictures' screen adds
    // it. That screen takes the drops itself while it is shown.
    Screen* s = screen(current_);
    if (e.type == "fileDropped" && current_ != ScreenId::OwnPictures && s != nullptr && started_) {
        // The path is copied because the event may be gone by the time the gate is answered.
        gate.askAlways(s->scope(), std::string(names::gateAsksPictures), [this, path = e.path] {
            // Set before moveTo, which runs the new screen's start() before it returns.
            droppedFile = path;
            moveTo(ScreenId::OwnPictures);
        });
    }
}

bool Game::onHostRequest(engine::HostRequest request) {
    Screen* s = screen(current_);
    if (s == nullptr || !started_) {
        return false;
    }
    auto& host = engine.platform();
    if (request == engine::HostRequest::Close) {
        // The callback holds the platform, not the game or the screen. True is returned below
        // whatever the gate's answer; the quit itself happens only in this callback.
        gate.ask(s->scope(), std::string(names::gateAsksClose), [&host] { host.quit(); });
    } else {
        gate.ask(s->scope(), std::string(names::gateAsksLeaveFullscreen),
                 [&host] { host.setFullscreen(false); });
    }
    return true;
}

nlohmann::json Game::setPicturesJson() const {
    // No chosen pictures are reported as null, not as an empty array.
    if (setPictures.empty()) {
        return nullptr;
    }
    nlohmann::json names = nlohmann::json::array();
    for (const catalogue::PictureRecord* r : setPictures) {
        names.push_back(r->name);
    }
    return names;
}

nlohmann::json Game::dumpState() const {
    using nlohmann::json;
    json settingsJson = json::array();
    for (const SettingValue& v : settings.table()) {
        // The generic lambda appends whichever type the variant holds, so each setting keeps its
        // own JSON type in the array.
        std::visit([&settingsJson](auto x) { settingsJson.push_back(x); }, v);
    }
    // The fields that belong to single screens start as null, so their keys are present whichever
    // screen is shown; the current screen then writes into this object through its own dumpState.
    json state = {{"currentSet", orNull(currentSet)},
                  {"currentPicture", orNull(currentPicture)},
                  {"carouselIndex", orNull(carouselIndex)},
                  {names::promoFrameState, nullptr},
                  {names::infoPageState, nullptr},
                  {names::puzzleDoneState, nullptr},
                  {"emitterCount", stars ? stars->emitterCount() : 0},
                  {"setPictures", setPicturesJson()},
                  {"gate", gate.dump()}};
    const Screen* s = screen(current_);
    if (s != nullptr) {
        s->dumpState(state);
    }
    // Before start() the name is "none" although current_ is already Main. Without star bursts the
    // same three keys are given with empty values.
    return {{"screen", s != nullptr && started_ ? s->dumpName() : "none"},
            {"settings", settingsJson},
            {"state", state},
            {"audio", {{"musicOn", sounds.musicOn}}},
            {"stars", stars ? stars->dump()
                            : json{{"count", 0}, {"emitters", json::array()}, {"types", json::array()}}}};
}

bool isBackRelease(const engine::KeyEvent& e) {
    return e.phase == engine::KeyPhase::Up && e.keyName == "back";
}

}  // namespace app
