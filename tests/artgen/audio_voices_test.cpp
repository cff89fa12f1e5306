// The spoken files as shipped: a speech recogniser that knows only the picture names and the cheers hears
// each file as the words it should say, every one is levelled to the same loudness, and the speech program
// says a line the same way on every run.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "audio/Dsp.h"
#include "audio/SoundFile.h"
#include "audio/Speech.h"
#include "audio_support.h"
#include "catalogue/PictureTable.h"
#include "core/Job.h"

namespace {

using namespace artgen;
using namespace artgen::audio;

const fs::path kModel = "/usr/share/pocketsphinx/model/en-us";

// What a listener must hear in each spoken file: the picture's shown name as a parent would write it
// (lower case, no hyphens), and the words of each cheer.
struct Spoken {
    std::string file, words;
};

std::vector<Spoken> spokenFiles() {
    std::vector<Spoken> all;
    for (const catalogue::PictureRow& row : catalogue::pictureRows()) {
        all.push_back(
            {catalogue::soundStem(row.set, row.pp) + ".ogg", plainName(catalogue::shownName(row.name))});
    }
    const char* cheers[] = {"yay yay yay",   "hooray hooray", "well done well done", "wow wow wow",
                            "yippee yippee", "super super",   "great great job",     "ooh ooh ah ah"};
    for (int n = 1; n <= 8; ++n) {
        all.push_back({"ok" + std::to_string(n) + ".wav", cheers[n - 1]});
    }
    return all;
}

// Words of the names that the recogniser's dictionary lacks or has only a wrong way of saying.
const std::map<std::string, std::string> kExtraWords = {
    {"pram", "P R AE M"},
    {"sandpit", "S AE N D P IH T"},
    {"seahorse", "S IY HH AO R S"},
};

bool commandExists(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The recogniser's inputs for `lines`: a dictionary of just their words (from the model's own, plus
// kExtraWords) and a grammar allowing exactly one of the lines.
void writeRecogniserInputs(const std::vector<Spoken>& lines, const fs::path& dict, const fs::path& grammar) {
    std::set<std::string> words;
    std::set<std::string> alternatives;
    for (const Spoken& s : lines) {
        alternatives.insert(s.words);
        std::istringstream in(s.words);
        for (std::string w; in >> w;) {
            words.insert(w);
        }
    }
    std::ofstream d(dict);
    std::ifstream model(kModel / "cmudict-en-us.dict");
    for (std::string entry; std::getline(model, entry);) {
        const std::string word = entry.substr(0, entry.find_first_of(" ("));
        if (words.count(word) && !kExtraWords.count(word)) {
            d << entry << "\n";
        }
    }
    for (const auto& [word, phones] : kExtraWords) {
        d << word << " " << phones << "\n";
    }
    std::ofstream g(grammar);
    g << "#JSGF V1.0;\ngrammar voices;\npublic <line> = ";
    const char* sep = "";
    for (const std::string& a : alternatives) {
        g << sep << a;
        sep = " | ";
    }
    g << ";\n";
}

// Runs the recogniser once over every file; what it heard in each, by file.
std::map<std::string, std::string> hear(const std::vector<Spoken>& lines, const fs::path& assets,
                                        const fs::path& work) {
    std::ofstream ctl(work / "files.ctl");
    for (const Spoken& s : lines) {
        Sound voice;
        if (!readSound(assets / s.file, voice)) {
            ADD_FAILURE() << "cannot read " << s.file;
            continue;
        }
        // The recogniser's model listens at 16 kHz: keep the band under the new Nyquist frequency.
        for (int pass = 0; pass < 4; ++pass) {
            applyFilter(voice, Biquad::lowpass(voice.rate, 6000));
        }
        // ... and, as in the game, silence around the word.
        Sound heardAs = resample(voice, 1.0, 16000);
        heardAs.s.insert(heardAs.s.begin(), 4800, 0.0f);
        heardAs.s.insert(heardAs.s.end(), 4800, 0.0f);
        const std::string id = fs::path(s.file).stem().string();
        writeWav(heardAs, work / (id + ".wav"));
        ctl << id << "\n";
    }
    ctl.close();
    writeRecogniserInputs(lines, work / "words.dict", work / "lines.jsgf");
    const std::string command = "pocketsphinx_batch -hmm " + kModel.string() + "/en-us -dict " +
                                (work / "words.dict").string() + " -jsgf " + (work / "lines.jsgf").string() +
                                " -ctl " + (work / "files.ctl").string() + " -cepdir " + work.string() +
                                " -cepext .wav -adcin yes -adchdr 44 -hyp " + (work / "heard.txt").string() +
                                " -logfn " + (work / "log.txt").string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    // Each line: the words heard, then "(id score)".
    std::map<std::string, std::string> heard;
    std::ifstream in(work / "heard.txt");
    for (std::string line; std::getline(in, line);) {
        const size_t open = line.rfind('(');
        if (open == std::string::npos) {
            continue;
        }
        std::string words = line.substr(0, open);
        while (!words.empty() && words.back() == ' ') {
            words.pop_back();
        }
        heard[line.substr(open + 1, line.find(' ', open) - open - 1)] = words;
    }
    return heard;
}

TEST(Voices, TheRecogniserHearsEveryNameAndCheerAsItself) {
    if (!commandExists("pocketsphinx_batch") || !fs::exists(kModel / "en-us")) {
        GTEST_SKIP() << "pocketsphinx and pocketsphinx-en-us are not installed (scripts/setup.sh installs "
                        "them): the voices were not listened to";
    }
    const std::vector<Spoken> lines = spokenFiles();
    TempDir work;
    const std::map<std::string, std::string> heard = hear(lines, KIDSAW_TEST_ASSETS, work.path);
    for (const Spoken& s : lines) {
        const auto it = heard.find(fs::path(s.file).stem().string());
        EXPECT_TRUE(it != heard.end() && it->second == s.words)
            << s.file << " should say \"" << s.words << "\" but was heard as \""
            << (it == heard.end() ? "(nothing)" : it->second) << "\"";
    }
}

TEST(Voices, AreAllEquallyLoud) {
    for (const Spoken& s : spokenFiles()) {
        Sound voice;
        ASSERT_TRUE(readSound(fs::path(KIDSAW_TEST_ASSETS) / s.file, voice)) << s.file;
        EXPECT_NEAR(speechLoudness(voice), kSpeechLoudness, 1.0) << s.file;
        EXPECT_LE(peakOf(voice), 0.89) << s.file;
    }
}

// The measure itself: a pause or a longer tail of silence does not change a word's loudness, twice the
// amplitude is 6 dB louder, and levelling lands on the target even where the peaks must be rounded off.
TEST(Voices, LoudnessIgnoresSilenceAndLevellingHitsTheTarget) {
    Sound word{22050, std::vector<float>(11025)};
    for (size_t i = 0; i < word.s.size(); ++i) {
        word.s[i] = float(0.2 * std::sin(kTwoPi * 220.0 * double(i) / 22050.0));
    }
    Sound padded = word;
    padded.s.insert(padded.s.begin(), 22050, 0.0f);
    padded.s.insert(padded.s.end(), 44100, 0.0f);
    EXPECT_NEAR(speechLoudness(padded), speechLoudness(word), 0.5);
    Sound louder = word;
    applyGain(louder, 2.0);
    EXPECT_NEAR(speechLoudness(louder) - speechLoudness(word), 6.02, 0.05);

    Sound spiky = word;
    for (size_t i = 0; i < spiky.s.size(); i += 400) {
        spiky.s[i] = 1.0f;  // clicks far above the tone
    }
    for (Sound* s : {&padded, &spiky}) {
        levelSpeech(*s, 0.85);
        EXPECT_NEAR(speechLoudness(*s), kSpeechLoudness, 0.5);
        EXPECT_LE(peakOf(*s), 0.85);
    }
}

// The speech program is an input of the build: the same line comes out the same on every run.
TEST(Voices, TheSpeechProgramSaysALineTheSameOnEveryRun) {
    const std::vector<Line> lines = {{"rocking horse", {1.0}}, {"Hooray, hooray!", {0.9}}};
    const std::vector<Sound> first = speakAll(lines), second = speakAll(lines);
    ASSERT_EQ(first.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_GT(first[i].seconds(), 0.3) << lines[i].text;
        EXPECT_EQ(first[i].s, second[i].s) << lines[i].text;
    }
}

}  // namespace
