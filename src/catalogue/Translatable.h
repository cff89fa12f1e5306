// The marks of the texts that are translated (N_ and NC_), for the game's code as for the engine's.
#pragma once

#include "engine/Translatable.h"
