// The generator's languages: a language's folder holds only the files its texts and voice change, each one
// drawn or said in the language; the texts file round-trips; a PO file that is not whole stops the
// generation in one line; the game's font draws every translated letter; every text the menus draw is
// one their jobs list; the voices stress the names where a parent does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/SoundFile.h"
#include "audio/Speech.h"
#include "audio_support.h"
#include "core/Check.h"
#include "core/Job.h"
#include "core/Language.h"
#include "core/Raster.h"
#include "core/Text.h"
#include "core_support.h"

namespace artgen {
namespace {

const fs::path kFixture = fs::path(KIDSAW_SOURCE_DIR) / "tests/artgen/data/de.po";

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::set<std::string> filesIn(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) {
            out.insert(fs::relative(e.path(), dir).generic_string());
        }
    }
    return out;
}

// The English jobs of these files, and their copies in the language with its texts file and index.
JobList jobsFor(const Context& ctx, const std::set<std::string>& firstOutputs,
                const std::shared_ptr<const Language>& language) {
    JobList all, english;
    addMenuJobs(all, ctx);
    addAudioJobs(all, ctx);
    for (Job& j : all) {
        if (firstOutputs.count(j.outputs.front())) {
            english.push_back(std::move(j));
        }
    }
    JobList jobs = english;
    const JobList copies = languageCopies(english, language);
    jobs.insert(jobs.end(), copies.begin(), copies.end());
    jobs.push_back(languageFilesJob(copies, *language));
    return jobs;
}

TEST(Languages, AFolderHoldsOnlyTheFilesTheLanguageChangesEachDrawnOrSaidInIt) {
    audio::TempDir dir;
    const Context ctx = menuContext(dir.path);
    const auto de = std::make_shared<const Language>(readLanguage(kFixture, "de"));
    // The duck's voice (set 1, picture 16), the gate's panel, the settings screen (one word of two the
    // same in German), the difficulty images (one word the same), a badge with a line break, and a
    // picture that no translated text is on.
    const std::set<std::string> english = {"a01_0116.ogg",  "gatePanel.png",  "settBack.jpg", "settDiff1.png",
                                           "settDiff2.png", "moreGames1.png", "mainBack.jpg"};
    const JobList jobs = jobsFor(ctx, english, de);
    ASSERT_EQ(runJobs(jobs, ctx, false), 0);

    const std::set<std::string> expected = {"a01_0116.ogg",  "gatePanel.png",  "settBack.jpg",
                                            "settDiff2.png", "moreGames1.png", "moreGames2.png",
                                            kTextsFile,      kIndexFile};
    EXPECT_EQ(filesIn(dir.path / "de"), expected);
    std::string index;
    for (const std::string& f : expected) {  // a set: sorted
        index += f + "\n";
    }
    EXPECT_EQ(bytes(dir.path / "de" / kIndexFile), index);

    for (const std::string& f : expected) {
        if (f == kTextsFile || f == kIndexFile) {
            continue;
        }
        EXPECT_NE(bytes(dir.path / "de" / f), bytes(dir.path / f)) << f << " is the English file";
        if (fs::path(f).extension() == ".ogg") {
            audio::Sound voice;
            ASSERT_TRUE(audio::readSound(dir.path / "de" / f, voice)) << f;
            EXPECT_NEAR(audio::speechLoudness(voice), audio::kSpeechLoudness, 1.0) << f;
        }
    }
    std::vector<std::string> problems;
    checkLanguageFolders(dir.path, problems);
    EXPECT_EQ(problems, std::vector<std::string>{});

    // A file no job writes any more (a translation taken back) is cleared away.
    writeText(dir.path / "de" / "gateVeil.png", "stale");
    pruneLanguageFolders(ctx, jobs);
    EXPECT_EQ(filesIn(dir.path / "de"), expected);
}

TEST(Languages, TheCheckFindsAFolderThatIsNotWhatTheGameReads) {
    audio::TempDir dir;
    const Context ctx = menuContext(dir.path);
    const auto de = std::make_shared<const Language>(readLanguage(kFixture, "de"));
    const JobList jobs = jobsFor(ctx, {"gatePanel.png", "settDiff2.png"}, de);
    ASSERT_EQ(runJobs(jobs, ctx, false), 0);
    fs::copy_file(dir.path / "settDiff2.png", dir.path / "de" / "gatePanel.png",
                  fs::copy_options::overwrite_existing);  // another size than the file it replaces
    writeText(dir.path / "de" / "unlisted.png", "x");
    fs::remove(dir.path / "de" / "settDiff2.png");
    writeText(dir.path / "de" / kTextsFile, "picture\tduck\n");
    std::vector<std::string> problems;
    checkLanguageFolders(dir.path, problems);
    const std::set<std::string> got(problems.begin(), problems.end());
    for (const std::string& want : {std::string("de/unlisted.png: not in index.txt"),
                                    std::string("de/settDiff2.png: listed in index.txt but missing"),
                                    std::string("de/unlisted.png: replaces no shared file"),
                                    std::string("de/texts.tsv: line 1: 2 fields, not 3")}) {
        EXPECT_TRUE(got.count(want)) << want;
    }
    EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                            [](const std::string& p) { return p.rfind("de/gatePanel.png: ", 0) == 0; }),
              1);
    EXPECT_EQ(problems.size(), 5u);
}

TEST(Languages, TheTextsFileRoundTripsEveryEscape) {
    const std::vector<Translation> entries = {
        {"", "More\ngames", "Mehr\nSpiele"},
        {"picture", "duck", "Ente"},
        {"", "a\tb", "c\\d"},
        {"", "back\\slash\\n", "ends in a backslash\\"},
        {"cheer", "Hooray!", "Hourra\u00a0!"},
    };
    const Language language("xx", entries);
    const std::string file = textsFile(language);
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), std::ptrdiff_t(entries.size()));
    EXPECT_NE(file.find("\tMore\\ngames\tMehr\\nSpiele\n"), std::string::npos);
    EXPECT_NE(file.find("\tback\\\\slash\\\\n\tends in a backslash\\\\\n"), std::string::npos);
    const std::vector<Translation> back = parseTextsFile(file);
    ASSERT_EQ(back.size(), entries.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        const Translation& want = language.entries()[i];
        EXPECT_EQ(back[i].context, want.context);
        EXPECT_EQ(back[i].english, want.english);
        EXPECT_EQ(back[i].text, want.text);
    }
    EXPECT_THROW(parseTextsFile("\ta\\x\tb\n"), std::runtime_error);
}

// A voice given letters in another charset than it reads spells each one out ("unknown"), which makes a
// short word last seconds; a quotation mark its charset lacks does not stop it.
TEST(Languages, EachVoiceReadsItsLanguagesOwnLetters) {
    const struct {
        const char* code;
        const char* word;
    } words[] = {{"cs", "čáp"},  {"cs", "„řeka“"}, {"it", "perché"}, {"it", "l’oca"},
                 {"de", "Füße"}, {"pl", "łódź"},   {"pt", "maçã"}};
    for (const auto& w : words) {
        const Language language(w.code, {});
        const audio::Sound said = audio::speak(w.word, {}, &language);
        EXPECT_LT(said.seconds(), 1.3) << w.code << " " << w.word;
    }
}

// espeak-ng's phonemes for `text` in the voice `code` (its -x output), the stress mark before the
// stressed syllable's vowel.
std::string espeakPhonemes(const std::string& code, const std::string& text, const fs::path& dir) {
    writeText(dir / "line.txt", text);
    const std::string command = "espeak-ng -q -x -v " + code + " -f '" + (dir / "line.txt").string() + "'";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            out += buffer;
        }
        pclose(pipe);
    }
    return out;
}

// The names espeak-ng as written stresses on the wrong syllable are given to it so that the stress (and
// the vowel's length) falls where a parent says it.
TEST(Languages, TheVoiceStressesEachNameWhereAParentDoes) {
    const struct {
        const char* code;
        const char* english;
        const char* name;
        const char* stressed;  // the stressed syllable in espeak-ng's phonemes
    } names[] = {{"de", "rocket", "Rakete", "k'e:"},   {"de", "giraffe", "Giraffe", "R'af"},
                 {"de", "dolphin", "Delfin", "f'i:n"}, {"de", "zebra", "Zebra", "ts'e:"},
                 {"de", "hamster", "Hamster", "h'am"}, {"nl", "donkey", "ezel", "'e:z"}};
    audio::TempDir dir;
    for (const auto& n : names) {
        const Language language(n.code, {{"picture", n.english, n.name}});
        const std::string said = espeakPhonemes(n.code, audio::nameLine(n.english, &language).text, dir.path);
        EXPECT_NE(said.find(n.stressed), std::string::npos) << n.code << " " << n.name << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\''), 1) << n.code << " " << n.name << ": " << said;
    }
}

struct BadPo {
    const char* what;
    const char* entries;
    const char* named;  // what the one line must name
};

class PoFiles : public ::testing::TestWithParam<BadPo> {};

TEST_P(PoFiles, ThatAreNotWholeStopTheGenerationInOneLineNamingTheEntry) {
    audio::TempDir dir;
    const std::string header = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    writeText(dir.path / "de.po", header + "msgid \"Play!\"\nmsgstr \"Los!\"\n\n" + GetParam().entries);
    try {
        readLanguage(dir.path / "de.po", "de");
        FAIL() << "read";
    } catch (const std::runtime_error& e) {
        const std::string line = e.what();
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_NE(line.find("de.po"), std::string::npos) << line;
        EXPECT_NE(line.find(GetParam().named), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PoFiles,
    ::testing::Values(BadPo{"untranslated", "msgctxt \"picture\"\nmsgid \"duck\"\nmsgstr \"\"\n",
                            "untranslated entry \"picture\" \"duck\""},
                      BadPo{"fuzzy", "#, fuzzy\nmsgid \"For grown-ups\"\nmsgstr \"Erwachsene\"\n",
                            "fuzzy entry \"For grown-ups\""},
                      BadPo{"broken", "msgid \"Try it!\"\nmsgstr \"Testen!\n", "de.po:"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Languages, TheGameFontHasEveryTranslatedLetter) {
    const FontLetters font(gameFontFile(menuContext({})));
    EXPECT_EQ(font.missing("Ente \u6f22\n\u6f22"), std::vector<std::string>{"\u6f22"});
    std::vector<fs::path> files = {kFixture};
    for (const std::string& code : languageCodes(KIDSAW_SOURCE_DIR)) {
        files.push_back(fs::path(KIDSAW_SOURCE_DIR) / "po" / (code + ".po"));
    }
    for (const fs::path& file : files) {
        const Language language = readLanguage(file, file.stem().string());
        for (const Translation& t : language.entries()) {
            EXPECT_EQ(font.missing(t.text), std::vector<std::string>{}) << file << ": " << t.text;
        }
    }
}

// Every text without a context in the template, changed: a menu job drawing one its job does not list
// fails, since a language changing that text alone would leave the English image in its folder.
TEST(Languages, EveryTextAMenuDrawsIsOneItsJobLists) {
    std::vector<Translation> all = readTemplate(fs::path(KIDSAW_SOURCE_DIR) / "po/kidsaw.pot");
    for (Translation& t : all) {
        t.text = "[" + t.english + "]";
    }
    const auto pseudo = std::make_shared<const Language>("xx", all);
    audio::TempDir dir;
    const Context ctx = menuContext(dir.path);
    JobList menus;
    addMenuJobs(menus, ctx);
    const JobList copies = languageCopies(menus, pseudo);
    std::set<std::string> copied;
    for (const Job& j : copies) {
        copied.insert(j.outputs.front().substr(3));
    }
    for (const Job& job : menus) {
        if (copied.count(job.outputs.front())) {
            continue;  // made as a copy below
        }
        // A job listing no texts must draw none the language changes.
        Context in = ctx;
        in.language = pseudo.get();
        const std::vector<std::string> none;
        in.texts = &none;
        EXPECT_NO_THROW(job.make(in)) << job.outputs.front();
    }
    EXPECT_EQ(runJobs(copies, ctx, false), 0);
}

}  // namespace
}  // namespace artgen
