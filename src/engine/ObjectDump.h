// Display objects as dumps give them: the headless driver's layers and overlay, and the web page's overlay
// for its browser tests, one description for both.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/Display.h"

namespace engine {

class Engine;

// Dumps carry numbers rounded to a millionth, so sums of frame lengths read as the times they are.
double tidy(double v);

// One object: its kind, place, reference point, size, rotation, scales, alpha, visibility, touch listeners,
// ID, name and fields, then by kind its file and frames, its text, or its children described alike.
nlohmann::json describeObject(DisplayObject& o);

// The objects of the host's overlay (the grown-ups' gate), each described as above.
nlohmann::json describeOverlay(const Engine& e);

}  // namespace engine
