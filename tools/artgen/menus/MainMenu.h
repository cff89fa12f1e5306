// The main menu's art and the buttons shared by several screens.
#pragma once

#include "core/Job.h"
#include "core/Raster.h"

namespace artgen::menus {

// Sizes of the images (the game draws them at natural size at the places it gives).
inline constexpr int kStartW = 546, kStartH = 300, kStartFrames = 12;
inline constexpr int kCornerButton = 122;  // mainSettings, mainInfo
inline constexpr int kGlobalButton = 102;  // globalMenu, globalBack
inline constexpr int kBadgeW = 290, kBadgeH = 95, kMoreGamesW = 280;

Surface drawMainBack(const Context& ctx);
Surface drawStartFrame(const Context& ctx, int frame);  // frame 1 to 12, a seamless loop
Surface drawSettingsButton(bool pressed);
Surface drawInfoButton(bool pressed);
// The back arrow of every back button (globalMenu and globalBack alike): each goes back one step.
Surface drawBackButton(bool pressed);
Surface drawStoreBadge(const Context& ctx, bool pressed);
Surface drawMoreGames(const Context& ctx, bool pressed);

}  // namespace artgen::menus
