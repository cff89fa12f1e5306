// Registers the sound family's generator jobs (effects, music, voices, object sounds) and decodes sound
// files for the asset check.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "audio/Dsp.h"
#include "audio/Effects.h"
#include "audio/Music.h"
#include "audio/ObjectSounds.h"
#include "audio/SoundFile.h"
#include "audio/Speech.h"
#include "catalogue/Assets.h"
#include "catalogue/PictureTable.h"
#include "core/Job.h"
#include "core/Language.h"

namespace artgen {

namespace {

using namespace audio;

constexpr double kVoiceQuality = 0.3;
constexpr double kMusicQuality = 0.35;

std::uint32_t serialFor(const std::string& file) {
    return std::uint32_t(artgen::hashText(file.c_str(), kSoundHashBasis) & 0x7fffffff);
}

// Encodes, then checks the decoded peak: the encoder can overshoot sharp attacks by several percent, so
// a file that would come back above -1 dBFS is encoded again a little quieter.
void writeOggNamed(const Sound& s, const Context& ctx, const std::string& file, double quality) {
    constexpr double kMaxPeak = 0.88;  // -1.1 dBFS
    Sound scaled = s;
    for (int attempt = 0; attempt < 4; ++attempt) {
        writeOgg(scaled, ctx.out / file, quality, serialFor(file));
        Sound back;
        if (!readOgg(ctx.out / file, back)) {
            throw std::runtime_error("cannot read back " + file);
        }
        const double peak = peakOf(back);
        if (peak <= kMaxPeak) {
            return;
        }
        applyGain(scaled, 0.97 * kMaxPeak / peak);
    }
    throw std::runtime_error(file + " keeps overshooting -1 dBFS");
}

// The speech program, its voice and its pronouncing dictionary are inputs: a different build of them
// says things differently.
std::vector<fs::path> speechInputs() {
    return voiceInputs(nullptr);
}

// A job saying `words` (with `context`) is made again in each language whose file has them, in its voice
// (even a word that is the same in it: the voice is the language's).
std::function<std::optional<InLanguage>(const Language&)> says(std::string context, std::string words) {
    if (words.empty()) {
        return nullptr;
    }
    return [context = std::move(context),
            words = std::move(words)](const Language& language) -> std::optional<InLanguage> {
        if (!language.has(context, words)) {
            return std::nullopt;
        }
        return InLanguage{language.text(context, words), voiceInputs(&language), {}};
    };
}

}  // namespace

void addAudioJobs(JobList& jobs, const Context&) {
    for (const EffectBounds& e : effectBounds()) {
        const std::string file(e.file);
        jobs.push_back(
            {{file},
             "effect",
             speechInputs(),
             [file](const Context& ctx) { writeWav(makeEffect(file, ctx.language), ctx.out / file); },
             says("cheer", effectWords(file))});
    }
    for (int n = 1; n <= kTrackCount; ++n) {
        const std::string file = catalogue::files::setTrack(n);
        jobs.push_back({{file}, "music", {}, [file, n](const Context& ctx) {
                            writeOggNamed(renderTrack(n), ctx, file, kMusicQuality);
                        }});
    }
    for (const catalogue::PictureRow& row : catalogue::pictureRows()) {
        const std::string stem = catalogue::soundStem(row.set, row.pp);
        const std::string name(row.name);
        jobs.push_back(
            {{stem + ".ogg"},
             "voice " + nameLine(name).text + " " + std::to_string(nameLine(name).delivery.stretch),
             speechInputs(),
             [stem, name](const Context& ctx) {
                 writeOggNamed(nameVoice(name, kVoiceRate, ctx.language), ctx, stem + ".ogg", kVoiceQuality);
             },
             // Its recipe in a language is what the voice is given, so a changed respelling says it again.
             [name, said = says("picture", std::string(catalogue::shownName(name)))](
                 const Language& language) -> std::optional<InLanguage> {
                 std::optional<InLanguage> in = said(language);
                 if (in) {
                     in->recipe = nameLine(name, &language).text;
                 }
                 return in;
             }});
        const int set = row.set;
        jobs.push_back({{stem + "a.ogg"},
                        "object " + objectRecipeKey(set, name),
                        speechInputs(),
                        [stem, set, name](const Context& ctx) {
                            writeOggNamed(objectSound(set, name, ctx.language), ctx, stem + "a.ogg",
                                          kVoiceQuality);
                        },
                        says("words", objectWords(set, name))});
    }
}

bool decodeSound(const fs::path& file, double& seconds) {
    Sound s;
    if (!readSound(file, s)) {
        return false;
    }
    seconds = s.seconds();
    return true;
}

}  // namespace artgen
