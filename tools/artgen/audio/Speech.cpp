// Text-to-speech through flite as a child process (build time only), and the pronunciation table.
#include "audio/Speech.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "audio/Dsp.h"
#include "catalogue/PictureTable.h"

extern char** environ;

namespace artgen::audio {

namespace {

// Shown names the voice would misread, and how to say them. Every other name is said as shown.
struct Respelling {
    std::string_view name, said;
};
constexpr std::array<Respelling, 1> kRespellings = {{
    {"sea anemone", "sea a nemanee"},  // otherwise read as "an-ih-moan"
}};

// A temporary file that is removed when it goes out of scope.
struct TempFile {
    std::filesystem::path path;
    TempFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "artgen-speech-XXXXXX.wav").string();
        const int fd = mkstemps(pattern.data(), 4);
        if (fd < 0) {
            throw std::runtime_error("cannot create a temporary file for speech");
        }
        close(fd);
        path = pattern;
    }
    ~TempFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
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
        throw std::runtime_error(args[0] + " failed on \"" + args.back() + "\"");
    }
}

}  // namespace

Sound speak(const std::string& text, Delivery delivery) {
    TempFile wav;
    run({"flite", "-voice", "slt", "--setf", "int_f0_target_mean=" + std::to_string(delivery.pitchHz),
         "--setf", "duration_stretch=" + std::to_string(delivery.stretch), "-o", wav.path.string(), "-t",
         text});
    Sound out;
    if (!readWav(wav.path, out) || out.s.empty()) {
        throw std::runtime_error("flite wrote no speech for \"" + text + "\"");
    }
    return out;
}

std::string spokenName(std::string_view name) {
    const std::string_view shown = catalogue::shownName(name);
    for (const Respelling& r : kRespellings) {
        if (r.name == shown) {
            return std::string(r.said);
        }
    }
    return std::string(shown);
}

Sound nameVoice(std::string_view name, int rate) {
    Sound voice = speak(spokenName(name), {190, 1.12});
    applyFilter(voice, Biquad::highpass(voice.rate, 80.0));          // the voice carries a low rumble
    applyFilter(voice, Biquad::peak(voice.rate, 3000.0, 1.0, 2.5));  // a little presence for clarity
    trimSilence(voice, 0.01f, 0.06);
    fadeIn(voice, 0.01);
    fadeOut(voice, 0.03);
    Sound out = resample(voice, 1.0, rate);
    normaliseLoudness(out, 0.16, 0.85);
    return out;
}

}  // namespace artgen::audio
