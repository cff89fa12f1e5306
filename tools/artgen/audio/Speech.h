// Spoken words for the voices and the monkeyShow's cheers: the text-to-speech program run as a child
// process, and how each picture's name is said.
#pragma once

#include <string>
#include <string_view>

#include "audio/SoundFile.h"

namespace artgen::audio {

// Voices and object sounds are shipped at this rate.
inline constexpr int kVoiceRate = 22050;

// How a line is spoken: the voice's mean pitch in Hz and its pace (below 1 is faster).
struct Delivery {
    int pitchHz = 170;
    double stretch = 1.0;
};

// Speaks `text` with the friendly female voice (flite, voice "slt") into a sound at the program's own
// rate. Deterministic. Throws when the program is missing or fails.
Sound speak(const std::string& text, Delivery delivery);

// The text handed to the speech program for a picture name of the catalogue: its shown name
// ("wizzard" -> "wizard", "rubik's cube" -> "magic cube"), respelt where the voice would misread it.
std::string spokenName(std::string_view name);

// A picture's spoken name as shipped: trimmed, cleaned of rumble, levelled, at `rate`.
Sound nameVoice(std::string_view name, int rate);

}  // namespace artgen::audio
