// The info screen's two help pages and its page arrows.
#pragma once

#include <string>
#include <vector>

#include "core/Job.h"
#include "core/Raster.h"

namespace artgen::menus {

inline constexpr int kArrowW = 180, kArrowH = 150;

Surface drawInfoPage(const Context& ctx, int page);  // 1: how to play, 2: the settings explained
// The English texts a page draws (those of the settings images it shows included).
std::vector<std::string> infoPageTexts(int page);
Surface drawPageArrow(bool next, bool pressed);  // infoNext (next), infoBack (previous)

}  // namespace artgen::menus
