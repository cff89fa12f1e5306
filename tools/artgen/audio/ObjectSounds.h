// Each picture's own sound, played when its puzzle is finished: animals call, vehicles run their engine,
// horn or siren, toys rattle, ring or play a tune. One recipe per picture, 1 to 3 seconds each.
#pragma once

#include <string>
#include <string_view>

#include "audio/SoundFile.h"

namespace artgen {
class Language;
}

namespace artgen::audio {

// True when the picture (set, catalogue name) has a recipe.
bool hasObjectSound(int set, std::string_view name);
// The recipe's name and settings as text, for the generator's stamps ("quack 1.00 2").
std::string objectRecipeKey(int set, std::string_view name);
// The English words the picture's sound says (translated with the context "words"), or "" where it says
// none (an animal's call is a sound, not a word). Throws for a picture without a recipe.
std::string objectWords(int set, std::string_view name);
// Renders the picture's sound at kVoiceRate, its words in the language given (English without).
// Deterministic. Throws for a picture without a recipe.
Sound objectSound(int set, std::string_view name, const Language* language = nullptr);

}  // namespace artgen::audio
