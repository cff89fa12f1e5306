// A screen of the game: a start operation that fills the layers and a clean-up that empties them.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

enum class ScreenId { Main, Info, Settings, Carousel, Chooser, Puzzle };

class Screen {
  public:
    virtual ~Screen() = default;
    virtual void spust() = 0;
    virtual void uklid() = 0;
    // The screen's name in dumps ("main", "carousel", "board", "completion", ...).
    virtual std::string dumpName() const = 0;
    // Adds the screen's own fields to a dump's "state".
    virtual void dumpState(nlohmann::json& /*state*/) const {}
};

}  // namespace app
