// The grown-ups' screen of the family's own pictures, reached from the info screen through the gate: the
// pictures with a remove button each, the "+" that opens the platform's picker, the choice of 6, 9 or 12
// pieces, the name typed where a keyboard exists, and one line on how the last add went.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/Game.h"
#include "app/Screen.h"

namespace screens {

class OwnPicturesScreen : public app::Screen {
  public:
    explicit OwnPicturesScreen(app::Game& game);
    std::string dumpName() const override { return "pictures"; }
    void dumpState(nlohmann::json& state) const override;

    void start() override;
    void cleanUp() override;

    // A file to add (picked, or dropped onto the window): named by the grown-up where a keyboard exists,
    // else by its file name, then imported.
    void offer(engine::PickedFile file);

  private:
    void build();
    void placeList();
    void placeToolbar();
    void onAdd();
    void onRemove(int number);
    void onSystemEvent(const engine::SystemEvent& e);
    bool onNameKey(const engine::KeyEvent& e);
    void finishNaming();
    void cancelNaming();
    void import(engine::PickedFile file, const std::string& name);
    void say(std::string line);
    // A reason the pictures' store or the engine gave, in the language in force.
    std::string reason(std::string_view why) const;
    void leave();

    app::Game& game_;
    int pieces_ = catalogue::kOwnPieceCounts[0];
    std::optional<engine::PickedFile> naming_;  // the file whose name is being typed
    std::string typed_;
    std::string message_;
    bool importing_ = false;  // an import is under way (the web page prepares photos later)
};

}  // namespace screens
