// Spoken words for the voices, the monkeyShow's cheers and the characters' object sounds: the
// text-to-speech program run as a child process, how each picture's name is said, and the one loudness
// every spoken file is levelled to.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundFile.h"

namespace artgen {
class Language;
}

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

// Speaks every line in the language's voice (English: festival's HTS voice "cmu_us_slt_arctic_hts", the
// friendly female voice; Italian and Czech: festival's Italian and Czech female voices; the others:
// espeak-ng's voice of the language in a female variant), into sounds at the voice's own rate, in the
// order given. Festival says all of them in one run of the program; espeak-ng, which writes one file a
// run, is started once a line. Deterministic. Throws when the program or the voice is missing or fails,
// or when the language has no voice.
std::vector<Sound> speakAll(std::span<const Line> lines, const Language* language = nullptr);
Sound speak(const std::string& text, Delivery delivery, const Language* language = nullptr);
// The same by the language's code ("en" for English).
std::vector<Sound> speakAllIn(std::span<const Line> lines, const std::string& code);
// The files of the language's voice (the program, its voice and dictionary): a job speaking in the
// language lists them among its inputs, since another build of them says things differently.
std::vector<std::filesystem::path> voiceInputs(const Language* language);

// A fixed set of lines spoken together the first time any of them is asked for (one start of the
// program for all of them instead of one each); a line outside the set is spoken on its own. Safe to
// call from the generator's threads.
class SpokenLines {
  public:
    explicit SpokenLines(std::vector<Line> lines, std::string code = "en")
        : lines_(std::move(lines)), code_(std::move(code)) {}
    Sound operator()(const Line& line);

  private:
    std::vector<Line> lines_;
    std::string code_;
    std::vector<Sound> sounds_;
    std::exception_ptr error_;
    std::once_flag once_;
};

// A SpokenLines for each language (nullptr: English), its lines made by `lines` the first time the
// language asks for one. Safe to call from the generator's threads.
class SpokenLinesByLanguage {
  public:
    explicit SpokenLinesByLanguage(std::function<std::vector<Line>(const Language*)> lines)
        : lines_(std::move(lines)) {}
    Sound operator()(const Line& line, const Language* language);

  private:
    std::function<std::vector<Line>(const Language*)> lines_;
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<SpokenLines>> byLines_;  // by the language's code and lines
};

// A picture name as a parent would write it: lower case, hyphens as spaces ("guinea-pig" -> "guinea pig").
std::string plainName(std::string_view name);

// How the speech program is asked to say a picture name of the catalogue: its shown name (the one the
// bubble shows, "rubik's cube" -> "magic cube") made plain, or where the voice would misread it (or a
// listener mishear it) a respelling and pace ("sea anemone" -> "sea a nemanee"). In another language,
// the language's name for it, hyphens as spaces, at the voice's own pace.
Line nameLine(std::string_view name, const Language* language = nullptr);

// Every spoken file's loudness in dB relative to full scale: the mean power of its sounding part (50 ms
// blocks, gated like broadcast loudness: blocks below -60 dB and then those 10 dB under the mean of the
// rest do not count, so pauses and a file's length do not move it).
double speechLoudness(const Sound& sound);
inline constexpr double kSpeechLoudness = -16.0;
// Brings `sound` to kSpeechLoudness, rounding off the few peaks that would pass `peakCap`.
void levelSpeech(Sound& sound, double peakCap);

// Speech as shipped for a name: trimmed, cleaned of rumble, at `rate`, levelled.
Sound shipVoice(Sound voice, int rate);
// A picture's spoken name as shipped (each language's names are spoken together, once).
Sound nameVoice(std::string_view name, int rate, const Language* language = nullptr);

}  // namespace artgen::audio
