// A screen of the game: a start operation that fills the layers and a clean-up that empties them, and the
// scope that owns everything the screen starts.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ScreenScope.h"

namespace app {

// A dump's value of an optional field: null while unset.
template <typename T>
nlohmann::json orNull(const std::optional<T>& v) {
    return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

enum class ScreenId { Main, Info, Settings, Carousel, Chooser, Puzzle, OwnPictures };

class Screen {
  public:
    explicit Screen(engine::Engine& engine) : scope_(engine) {}
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    virtual void start() = 0;
    virtual void cleanUp() = 0;
    // The screen's name in dumps ("main", "carousel", "board", "completion", ...).
    virtual std::string dumpName() const = 0;
    // Adds the screen's own fields to a dump's "state".
    virtual void dumpState(nlohmann::json& /*state*/) const {}

    // Everything the screen starts and places (timers, tweens, listeners, guarded callbacks, its objects in
    // the layers): the game ends the scope right after the screen's clean-up.
    ScreenScope& scope() { return scope_; }

  private:
    ScreenScope scope_;
};

}  // namespace app
