// The logical drawing area every platform stretches to its screen, 1280 x 800 units, origin top left: the
// one place its size is stated (the game's screen size and full-screen pictures refer to it).
#pragma once

namespace engine {

inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 800;
// The same, for the arithmetic of positions.
inline constexpr double kLogicalWidth = kScreenWidth;
inline constexpr double kLogicalHeight = kScreenHeight;

}  // namespace engine
