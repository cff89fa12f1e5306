// Each picture's own sound, played when its puzzle is finished: animals call, vehicles run their engine,
// horn or siren, toys rattle, ring or play a tune. One recipe per picture, 1 to 3 seconds each.
#pragma once

#include <string>
#include <string_view>

#include "audio/SoundFile.h"

namespace artgen::audio {

// True when the picture (set, catalogue name) has a recipe.
bool hasObjectSound(int set, std::string_view name);
// The recipe's name and settings as text, for the generator's stamps ("quack 1.00 2").
std::string objectRecipeKey(int set, std::string_view name);
// Renders the picture's sound at kVoiceRate. Deterministic. Throws for a picture without a recipe.
Sound objectSound(int set, std::string_view name);

}  // namespace artgen::audio
