// The synthesiser's instrument voices: one note of a music box, xylophone, harp, flute, drum and the
// rest, rendered on its own so tracks and effects can place it anywhere.
#pragma once

#include <vector>

#include "audio/Dsp.h"

namespace artgen::audio {

enum class Instrument {
    MusicBox,
    Xylophone,
    Celesta,
    Harp,
    Glockenspiel,
    Marimba,
    Flute,
    Pizzicato,
    Banjo,
    Pad,
    Bass,       // round sustained bass
    PluckBass,  // plucked upright-style bass
    HandDrumLow,
    HandDrumHigh,
    Shaker,
    Chug,  // a steam engine's puff
    Woodblock,
    Kick,
    Bell,
};

// One note of `hold` seconds at `hz` and loudness `velocity` (0..1), including its natural ring-out.
// Drums ignore the pitch where they have none of their own.
std::vector<float> renderNote(Instrument instrument, int rate, double hz, double hold, double velocity,
                              Rng& rng);

}  // namespace artgen::audio
