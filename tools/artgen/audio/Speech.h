// Spoken words for the voices, the monkeyShow's cheers and the characters' object sounds: the
// text-to-speech program run as a child process, how each picture's name is said, and the one loudness
// every spoken file is levelled to.
#pragma once

#include <exception>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundFile.h"

namespace artgen::audio {

// Voices and object sounds are shipped at this rate.
inline constexpr int kVoiceRate = 22050;

// How a line is spoken: its pace (below 1 is faster). The voice keeps its own pitch (its engine takes no
// pitch setting); the callers raise it by playing the speech faster.
struct Delivery {
    double stretch = 1.0;
    bool operator==(const Delivery&) const = default;
};

struct Line {
    std::string text;
    Delivery delivery;
    bool operator==(const Line&) const = default;
};

// Speaks every line with the friendly female voice (festival's HTS voice "cmu_us_slt_arctic_hts") in one
// run of the program, into sounds at the voice's own rate, in the order given. Deterministic. Throws when
// the program or the voice is missing or fails.
std::vector<Sound> speakAll(std::span<const Line> lines);
Sound speak(const std::string& text, Delivery delivery);

// A fixed set of lines spoken together the first time any of them is asked for (one start of the
// program for all of them instead of one each); a line outside the set is spoken on its own. Safe to
// call from the generator's threads.
class SpokenLines {
  public:
    explicit SpokenLines(std::vector<Line> lines) : lines_(std::move(lines)) {}
    Sound operator()(const Line& line);

  private:
    std::vector<Line> lines_;
    std::vector<Sound> sounds_;
    std::exception_ptr error_;
    std::once_flag once_;
};

// A picture name as a parent would write it: lower case, hyphens as spaces ("guinea-pig" -> "guinea pig").
std::string plainName(std::string_view name);

// How the speech program is asked to say a picture name of the catalogue: its shown name (the one the
// bubble shows, "rubik's cube" -> "magic cube") made plain, or where the voice would misread it (or a
// listener mishear it) a respelling and pace ("sea anemone" -> "sea a nemanee").
Line nameLine(std::string_view name);

// Every spoken file's loudness in dB relative to full scale: the mean power of its sounding part (50 ms
// blocks, gated like broadcast loudness: blocks below -60 dB and then those 10 dB under the mean of the
// rest do not count, so pauses and a file's length do not move it).
double speechLoudness(const Sound& sound);
inline constexpr double kSpeechLoudness = -16.0;
// Brings `sound` to kSpeechLoudness, rounding off the few peaks that would pass `peakCap`.
void levelSpeech(Sound& sound, double peakCap);

// Speech as shipped for a name: trimmed, cleaned of rumble, at `rate`, levelled.
Sound shipVoice(Sound voice, int rate);
// A picture's spoken name as shipped (the names are spoken together, once).
Sound nameVoice(std::string_view name, int rate);

}  // namespace artgen::audio
