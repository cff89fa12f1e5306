// Opening the real mixer without exposing SDL: the window uses it, and so can tests on a dummy device.
#pragma once

#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Platform.h"

namespace engine {

// Starts SDL's audio, opens the device and SDL_mixer with 32 channels, and returns audio that closes them
// again when destroyed. Null, with `error` set, when there is no device.
std::unique_ptr<Audio> openMixerAudio(Platform& platform, std::string& error);

}  // namespace engine
