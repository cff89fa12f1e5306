// Builds the whole game: the shared state and every screen it has.
#pragma once

#include <memory>

#include "app/Game.h"

namespace screens {

std::unique_ptr<app::Game> newKidsaw(engine::Engine& engine);

}  // namespace screens
