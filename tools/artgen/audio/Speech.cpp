// Text-to-speech through festival as a child process (build time only), the pronunciation table and the
// voices' loudness.
#include "audio/Speech.h"

#include <fcntl.h>
#include <iconv.h>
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
#include "core/Language.h"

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
// The same for the other languages' names where espeak-ng stresses the wrong syllable or lengthens the
// wrong vowel: the name as the language's PO file has it, and espeak-ng's own phonemes for it between
// [[ and ]] (the stress mark ' before the stressed syllable's vowel), as `espeak-ng -v LL -x` prints them.
struct LanguageRespelling {
    std::string_view language, name, said;
};
constexpr std::array<LanguageRespelling, 6> kLanguageRespellings = {{
    {"de", "Rakete", "[[rak'e:t@]]"},  // not "RA-kete"
    {"de", "Giraffe", "[[ZiR'af@]]"},  // not "GEE-raffe" with a hard g
    {"de", "Delfin", "[[dElf'i:n]]"},  // not "DEL-fin"
    {"de", "Zebra", "[[ts'e:bRa]]"},   // a long e, not "TSEB-rah"
    {"de", "Hamster", "[[h'amst3]]"},  // a short a
    {"nl", "ezel", "[['e:z@l]]"},      // not "e-ZEL"
}};
// shipVoice plays the voice this much slower: a little deeper and fuller than its own bright tone, which
// a listener (and the recogniser in the tests) tells short words apart in much better.
constexpr double kDeeper = 0.87;

// Each language's voice. Festival reads a script of all the lines (its voices for Italian and Czech read
// their letters in the one-byte charset named); espeak-ng is given its voice and one line a run.
enum class Program { festival, espeak };
struct Voice {
    std::string_view code;
    Program program;
    std::string_view select;   // festival: the command that selects the voice; espeak-ng: the voice
    std::string_view charset;  // festival: what its script is written in
    std::array<std::string_view, 3> files;  // the program, the voice's data and its dictionary
};
constexpr std::string_view kEspeak = "/usr/bin/espeak-ng";
constexpr std::array<Voice, 9> kVoices = {{
    {"en",
     Program::festival,
     "(voice_cmu_us_slt_arctic_hts)",
     "UTF-8",
     {"/usr/bin/festival",
      "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts/hts/cmu_us_slt_arctic_hts.htsvoice",
      "/usr/share/festival/dicts/cmu/cmudict-0.4.out"}},
    {"it",
     Program::festival,
     "(voice_lp_diphone)",
     "ISO-8859-1",
     {"/usr/bin/festival", "/usr/share/festival/voices/italian/lp_diphone/group/lp_diphone.group",
      "/usr/share/festival/voices/italian/lp_diphone/festvox/lp_diphone.scm"}},
    {"cs",
     Program::festival,
     "(voice_czech_dita)",
     "ISO-8859-2",
     {"/usr/bin/festival", "/usr/share/festival/voices/czech/czech_dita/festvox/czech_dita.scm",
      "/usr/share/festival/czech-lexicon.out"}},
    {"de", Program::espeak, "de+f3", "", {kEspeak, "/usr/lib/x86_64-linux-gnu/espeak-ng-data/de_dict", ""}},
    {"fr", Program::espeak, "fr+f3", "", {kEspeak, "/usr/lib/x86_64-linux-gnu/espeak-ng-data/fr_dict", ""}},
    {"es", Program::espeak, "es+f3", "", {kEspeak, "/usr/lib/x86_64-linux-gnu/espeak-ng-data/es_dict", ""}},
    {"pl", Program::espeak, "pl+f3", "", {kEspeak, "/usr/lib/x86_64-linux-gnu/espeak-ng-data/pl_dict", ""}},
    {"nl", Program::espeak, "nl+f3", "", {kEspeak, "/usr/lib/x86_64-linux-gnu/espeak-ng-data/nl_dict", ""}},
    {"pt",
     Program::espeak,
     "pt-br+f3",
     "",
     {kEspeak, "/usr/lib/x86_64-linux-gnu/espeak-ng-data/pt_dict", ""}},
}};

const Voice& voiceOf(const std::string& code) {
    for (const Voice& v : kVoices) {
        if (v.code == code) {
            return v;
        }
    }
    throw std::runtime_error("no voice speaks the language \"" + code + "\"");
}

std::string codeOf(const Language* language) {
    return language ? language->code() : "en";
}

// `text` (UTF-8) in a one-byte charset, leaving out a sign it lacks ("„"): the voice reads its language's
// letters, which its charset has, and says no quotation marks.
std::string inCharset(const std::string& text, std::string_view charset) {
    if (charset == "UTF-8") {
        return text;
    }
    iconv_t cd = iconv_open(std::string(charset).c_str(), "UTF-8");
    if (cd == iconv_t(-1)) {
        throw std::runtime_error("cannot convert speech to " + std::string(charset));
    }
    std::string in = text, out(text.size() + 4, '\0');
    char* from = in.data();
    char* to = out.data();
    std::size_t fromLeft = in.size(), toLeft = out.size();
    while (fromLeft > 0 && iconv(cd, &from, &fromLeft, &to, &toLeft) == std::size_t(-1)) {
        if (errno != EILSEQ) {
            iconv_close(cd);
            throw std::runtime_error("\"" + text + "\" is not UTF-8");
        }
        do {  // past the sign the charset lacks: its first byte and its continuation bytes
            ++from;
            --fromLeft;
        } while (fromLeft > 0 && (static_cast<unsigned char>(*from) & 0xC0) == 0x80);
    }
    iconv_close(cd);
    out.resize(out.size() - toLeft);
    return out;
}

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

// Runs the program, its output and messages into `log` (the diphone voices note every sound they make
// up from another; a failure's message quotes the log's last line).
void run(std::vector<std::string> args, const fs::path& log) {
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        throw std::runtime_error("cannot start " + args[0] + " (is it installed?)");
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("lost the " + args[0] + " process");
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream in(log);
        std::string line, last;
        while (std::getline(in, line)) {
            last = line.empty() ? last : line;
        }
        throw std::runtime_error(args[0] + " failed on " + args.back() + (last.empty() ? "" : ": " + last));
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

namespace {

// Festival's script: the voice, then for each line its pace and the command that says it into i.wav.
void writeFestivalScript(const fs::path& script, const Voice& voice, std::span<const Line> lines,
                         const fs::path& dir) {
    std::ofstream out(script);
    out << voice.select << "\n";
    const bool hts = voice.code == "en";
    for (size_t i = 0; i < lines.size(); ++i) {
        if (hts) {
            // The engine's speed: above 1 is faster.
            out << "(set! hts_engine_params (append cmu_us_slt_arctic_hts::hts_engine_params (list (list "
                   "\"-r\" "
                << number(1.0 / lines[i].delivery.stretch) << "))))\n";
        } else {
            out << "(Parameter.set 'Duration_Stretch " << number(lines[i].delivery.stretch) << ")\n";
        }
        out << "(utt.save.wave (utt.synth (Utterance Text "
            << schemeString(inCharset(lines[i].text, voice.charset)) << ")) "
            << schemeString((dir / (std::to_string(i) + ".wav")).string()) << " 'riff)\n";
    }
    if (!out) {
        throw std::runtime_error("cannot write the speech script");
    }
}

// espeak-ng's words a minute at a stretch of 1.
constexpr double kEspeakPace = 165;

}  // namespace

std::vector<Sound> speakAllIn(std::span<const Line> lines, const std::string& code) {
    const Voice& voice = voiceOf(code);
    TempDir dir;
    if (voice.program == Program::festival) {
        const fs::path script = dir.path / "batch.scm";
        writeFestivalScript(script, voice, lines, dir.path);
        run({"festival", "-b", script.string()}, dir.path / "log.txt");
    } else {
        for (size_t i = 0; i < lines.size(); ++i) {
            run({"espeak-ng", "-v", std::string(voice.select), "-s",
                 std::to_string(int(std::lround(kEspeakPace / lines[i].delivery.stretch))), "-w",
                 (dir.path / (std::to_string(i) + ".wav")).string(), lines[i].text},
                dir.path / "log.txt");
        }
    }
    std::vector<Sound> sounds(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!readWav(dir.path / (std::to_string(i) + ".wav"), sounds[i]) || sounds[i].s.empty()) {
            throw std::runtime_error(
                std::string(voice.program == Program::festival ? "festival" : "espeak-ng") +
                " wrote no speech for \"" + lines[i].text + "\"");
        }
    }
    return sounds;
}

std::vector<Sound> speakAll(std::span<const Line> lines, const Language* language) {
    return speakAllIn(lines, codeOf(language));
}

Sound speak(const std::string& text, Delivery delivery, const Language* language) {
    const Line line{text, delivery};
    return std::move(speakAll({&line, 1}, language).front());
}

std::vector<fs::path> voiceInputs(const Language* language) {
    std::vector<fs::path> found;
    for (const std::string_view file : voiceOf(codeOf(language)).files) {
        if (!file.empty() && fs::exists(file)) {
            found.emplace_back(file);
        }
    }
    return found;
}

Sound SpokenLines::operator()(const Line& line) {
    const auto at = std::find(lines_.begin(), lines_.end(), line);
    if (at == lines_.end()) {
        return std::move(speakAllIn({&line, 1}, code_).front());
    }
    std::call_once(once_, [this] {
        try {
            sounds_ = speakAllIn(lines_, code_);
        } catch (...) {
            error_ = std::current_exception();
        }
    });
    if (error_) {
        std::rethrow_exception(error_);
    }
    return sounds_[size_t(at - lines_.begin())];
}

Sound SpokenLinesByLanguage::operator()(const Line& line, const Language* language) {
    std::vector<Line> lines = lines_(language);
    std::string key = codeOf(language);
    for (const Line& l : lines) {
        key += "\n" + l.text + " " + number(l.delivery.stretch);
    }
    SpokenLines* spoken = nullptr;
    {
        std::lock_guard lock(mutex_);
        std::unique_ptr<SpokenLines>& slot = byLines_[key];
        if (!slot) {
            slot = std::make_unique<SpokenLines>(std::move(lines), codeOf(language));
        }
        spoken = slot.get();
    }
    return (*spoken)(line);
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

Line nameLine(std::string_view name, const Language* language) {
    if (language) {
        std::string said = language->text("picture", std::string(catalogue::shownName(name)));
        for (const LanguageRespelling& r : kLanguageRespellings) {
            if (r.language == language->code() && r.name == said) {
                return {std::string(r.said), {}};
            }
        }
        std::replace(said.begin(), said.end(), '-', ' ');
        return {said, {}};
    }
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

Sound nameVoice(std::string_view name, int rate, const Language* language) {
    static SpokenLinesByLanguage allNames([](const Language* in) {
        std::vector<Line> lines;
        for (const catalogue::PictureRow& row : catalogue::pictureRows()) {
            if (in && !in->has("picture", std::string(catalogue::shownName(row.name)))) {
                continue;  // said in English, from the shared file
            }
            const Line line = nameLine(row.name, in);
            if (std::find(lines.begin(), lines.end(), line) == lines.end()) {
                lines.push_back(line);
            }
        }
        return lines;
    });
    return shipVoice(allNames(nameLine(name, language), language), rate);
}

}  // namespace artgen::audio
