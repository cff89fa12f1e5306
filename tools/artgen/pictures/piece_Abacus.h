// The abacus of set 1: a cut designed so that its seven pieces lie at the board's fixed positions.
#pragma once

#include <string>

#include "core/Job.h"

namespace artgen::pictures {

struct PiecePicture;

bool isAbacus(int artSet, const std::string& name);

// Fills p's object, cut, pieces, origin and both point lists for the abacus.
void cutAbacus(const Context& ctx, PiecePicture& p);

}  // namespace artgen::pictures
