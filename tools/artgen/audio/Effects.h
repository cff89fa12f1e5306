// The game's one-off effect sounds (WAV): the board's snap and miss, and the monkeyShow's noises, each with
// the length its moment allows.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "audio/SoundFile.h"

namespace artgen {
class Language;
}

namespace artgen::audio {

inline constexpr int kEffectRate = 22050;

struct EffectBounds {
    std::string_view file;
    // The length the sound must have: the board waits for the snap's end before the completion screen,
    // and each monkeyShow step that follows a sound, a move or a timer needs it over (or still going) then.
    double minSeconds, maxSeconds;
};

// Every effect file with its length bounds.
std::span<const EffectBounds> effectBounds();

// Synthesises one effect by file name ("ok.wav", "ok3.wav", "brzda.wav", ...), a cheer in the language
// given (English without). Deterministic; the cheers run the speech program. Throws for a name not in
// effectBounds().
Sound makeEffect(std::string_view file, const Language* language = nullptr);
// The English words an effect says (a cheer's, translated with the context "cheer"), or "" for none.
std::string effectWords(std::string_view file);

}  // namespace artgen::audio
