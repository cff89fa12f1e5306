// Text-to-speech through festival as a child process (build time only), the pronunciation table and the
// voices' loudness.
#include "audio/Speech.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "audio/Dsp.h"
#include "catalogue/PictureTable.h"

extern char** environ;

namespace artgen::audio {

namespace {

namespace fs = std::filesystem;

// The names are spoken quicker than the voice's own pace: shipVoice plays them slower (deeper) again.
constexpr double kNameStretch = 0.85;

// How shown names are said where the voice, as written, says them wrongly or unclearly. Keys are the
// shown names as plainName writes them. Every other name is said as shown, at kNameStretch.
struct Respelling {
    std::string_view name, said;
    double stretch = kNameStretch;
};
constexpr std::array<Respelling, 2> kRespellings = {{
    {"sea anemone", "sea a nemanee"},  // otherwise read as "an-ih-moan"
    {"pig", "pig", 0.95},              // said a little slower, or the short word is heard as "lamp"
}};
// shipVoice plays the voice this much slower: a little deeper and fuller than its own bright tone, which
// a listener (and the recogniser in the tests) tells short words apart in much better.
constexpr double kDeeper = 0.87;

// A temporary folder that is removed with everything in it when it goes out of scope.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "artgen-speech-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder for speech");
        }
        path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

void run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot start " + args[0] + " (is it installed?)");
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("lost the " + args[0] + " process");
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(args[0] + " failed on " + args.back());
    }
}

// A Scheme string literal.
std::string schemeString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// Brings peaks above `knee` of `cap` smoothly under `cap`, leaving the rest untouched.
void roundPeaks(Sound& sound, double cap, double knee) {
    const double k = knee * cap, room = cap - k;
    for (float& v : sound.s) {
        const double a = std::fabs(v);
        if (a > k) {
            v = float(std::copysign(k + room * std::tanh((a - k) / room), v));
        }
    }
}

}  // namespace

std::vector<Sound> speakAll(std::span<const Line> lines) {
    TempDir dir;
    const fs::path script = dir.path / "batch.scm";
    {
        std::ofstream out(script);
        out << "(voice_cmu_us_slt_arctic_hts)\n";
        for (size_t i = 0; i < lines.size(); ++i) {
            // The engine's speed: above 1 is faster.
            out << "(set! hts_engine_params (append cmu_us_slt_arctic_hts::hts_engine_params (list (list "
                   "\"-r\" "
                << number(1.0 / lines[i].delivery.stretch) << "))))\n"
                << "(utt.save.wave (utt.synth (Utterance Text " << schemeString(lines[i].text) << ")) "
                << schemeString((dir.path / (std::to_string(i) + ".wav")).string()) << " 'riff)\n";
        }
        if (!out) {
            throw std::runtime_error("cannot write the speech script");
        }
    }
    run({"festival", "-b", script.string()});
    std::vector<Sound> sounds(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!readWav(dir.path / (std::to_string(i) + ".wav"), sounds[i]) || sounds[i].s.empty()) {
            throw std::runtime_error("festival wrote no speech for \"" + lines[i].text + "\"");
        }
    }
    return sounds;
}

Sound speak(const std::string& text, Delivery delivery) {
    const Line line{text, delivery};
    return std::move(speakAll({&line, 1}).front());
}

Sound SpokenLines::operator()(const Line& line) {
    const auto at = std::find(lines_.begin(), lines_.end(), line);
    if (at == lines_.end()) {
        return speak(line.text, line.delivery);
    }
    std::call_once(once_, [this] {
        try {
            sounds_ = speakAll(lines_);
        } catch (...) {
            error_ = std::current_exception();
        }
    });
    if (error_) {
        std::rethrow_exception(error_);
    }
    return sounds_[size_t(at - lines_.begin())];
}

std::string plainName(std::string_view name) {
    std::string clean;
    for (char c : name) {
        clean += c == '-' ? ' ' : char(std::tolower(static_cast<unsigned char>(c)));
    }
    return clean;
}

double speechLoudness(const Sound& sound) {
    const size_t block = size_t(sound.rate / 20), hop = block / 2;
    std::vector<double> powers;
    for (size_t at = 0; at + block <= sound.s.size(); at += hop) {
        double sum = 0;
        for (size_t i = at; i < at + block; ++i) {
            sum += double(sound.s[i]) * sound.s[i];
        }
        powers.push_back(sum / double(block));
    }
    auto meanAbove = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double p : powers) {
            if (p > gate) {
                sum += p;
                ++n;
            }
        }
        return n > 0 ? sum / n : 0.0;
    };
    const double ungated = meanAbove(1e-6);  // -60 dB
    const double gated = meanAbove(std::max(1e-6, ungated * 0.1));
    return gated > 0 ? 10.0 * std::log10(gated) : -120.0;
}

void levelSpeech(Sound& sound, double peakCap) {
    // Rounding the peaks takes a little of the loudest words' power: a second pass makes it up.
    for (int pass = 0; pass < 2; ++pass) {
        applyGain(sound, std::pow(10.0, (kSpeechLoudness - speechLoudness(sound)) / 20.0));
        roundPeaks(sound, peakCap, 0.85);
    }
}

Line nameLine(std::string_view name) {
    const std::string clean = plainName(catalogue::shownName(name));
    for (const Respelling& r : kRespellings) {
        if (r.name == clean) {
            return {std::string(r.said), {r.stretch}};
        }
    }
    return {clean, {kNameStretch}};
}

Sound shipVoice(Sound voice, int rate) {
    applyFilter(voice, Biquad::highpass(voice.rate, 80.0));          // the voice carries a low rumble
    applyFilter(voice, Biquad::peak(voice.rate, 3000.0, 1.0, 2.5));  // a little presence for clarity
    trimSilence(voice, 0.01f, 0.06);
    fadeIn(voice, 0.01);
    fadeOut(voice, 0.03);
    for (int pass = 0; pass < 3; ++pass) {
        applyFilter(voice, Biquad::lowpass(voice.rate, 0.45 * rate));  // nothing to fold back at `rate`
    }
    Sound out = resample(voice, kDeeper, rate);
    levelSpeech(out, 0.8);  // room for the encoder's overshoot
    return out;
}

Sound nameVoice(std::string_view name, int rate) {
    static SpokenLines allNames = [] {
        std::vector<Line> lines;
        for (const catalogue::PictureRow& row : catalogue::pictureRows()) {
            const Line line = nameLine(row.name);
            if (std::find(lines.begin(), lines.end(), line) == lines.end()) {
                lines.push_back(line);
            }
        }
        return SpokenLines(std::move(lines));
    }();
    return shipVoice(allNames(nameLine(name)), rate);
}

}  // namespace artgen::audio
