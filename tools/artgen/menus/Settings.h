// The settings screen's art: the underwater background with its labels, switches, difficulty and fishes.
#pragma once

#include "core/Job.h"
#include "core/Raster.h"

namespace artgen::menus {

inline constexpr int kSwitchW = 250, kSwitchH = 180;
inline constexpr int kDiffW = 420, kDiffH = 300;
inline constexpr int kFishW = 112, kFishH = 78;

Surface drawSettingsBack(const Context& ctx);
Surface drawSwitch(bool on);                            // settOnOff1 (on), settOnOff2 (off)
Surface drawDifficulty(const Context& ctx, bool easy);  // settDiff1 (easy), settDiff2 (hard)
Surface drawFish(int which);                            // settRyba1..3

}  // namespace artgen::menus
