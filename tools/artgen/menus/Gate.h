// The grown-ups' gate of the child lock: its veil, panel, digit keys and the dots of the digits entered.
#pragma once

#include "core/Job.h"
#include "core/Raster.h"

namespace artgen::menus {

Surface drawGateVeil();
Surface drawGatePanel(const Context& ctx);
Surface drawGateDigit(const Context& ctx, int digit, bool pressed);
Surface drawGateDot(bool filled);
Surface drawGateCancel(bool pressed);
// The grown-ups' own pictures: the info screen's badge, the list's "+" and each picture's remove button.
Surface drawOwnPicturesBadge(const Context& ctx, bool pressed);
Surface drawOwnAdd(bool pressed);
Surface drawOwnRemove(bool pressed);  // a round button with a cross, the way out of the gate

}  // namespace artgen::menus
