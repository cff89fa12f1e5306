// The menus' background tracks: a small composer and arranger that writes one cheerful, seamlessly
// looping tune per set in that set's character.
#pragma once

#include "audio/SoundFile.h"

namespace artgen::audio {

inline constexpr int kTrackCount = 11;
inline constexpr int kMusicRate = 44100;

// The track of set n (1 to 11): whole bars ending on the tonic, rendered as one period of a loop (ring
// tails and echoes wrap round into the beginning), so the last sample flows into the first.
Sound renderTrack(int n);

}  // namespace artgen::audio
