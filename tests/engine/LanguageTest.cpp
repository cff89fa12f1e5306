// Languages: which one a run plays in, the files and texts a language's folder gives, capitals and
// placeholders.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "RigFixture.h"
#include "engine/Language.h"

using namespace engine;

namespace {

// The languages offered to the chooser besides English. English is left out on purpose in the
// data: the cases expect it to be available without being listed.
const std::vector<std::string> kHad = {"de", "fr", "cs", "pt"};

// One start of the program: what was asked for, what the environment says, and the language and
// message that must come out.
struct ChoiceCase {
    const char* name;
    // No value means that no language was asked for, which is different from asking for one that
    // is unknown.
    std::optional<std::string> asked;
    // Holds just the variables that are set. One set to an empty string is a separate case from
    // one that is missing.
    std::map<std::string, std::string> env;
    const char* language;
    // Whether a message is expected as well; the wording is left open.
    bool note;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class LanguageChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoiceTest, TheOptionThenTheLocaleElseEnglish) {
    const ChoiceCase& c = GetParam();
    // Behaves like getenv, with a null pointer for a variable that is not set, so the settings of
    // the machine running the tests cannot change a result. The text it returns belongs to the
    // parameter and stays valid through the call.
    const auto env = [&](const char* name) -> const char* {
        const auto it = c.env.find(name);
        return it == c.env.end() ? nullptr : it->second.c_str();
    };
    const LanguageChoice choice = chooseLanguage(c.asked, env, kHad);
    EXPECT_EQ(choice.language, c.language);
    EXPECT_EQ(!choice.note.empty(), c.note) << choice.note;
    // The message must fit on one line.
    EXPECT_EQ(choice.note.find('\n'), std::string::npos);
}

// LC_ALL goes before LC_MESSAGES and that before LANG, while C and POSIX are passed over without a
// note. In "sv:pt_BR:de", sv is not had, pt_BR is cut to pt and taken, and de is never reached. An
// unknown option gives English with a note and does not fall back to the German locale; "../de" is
// refused although it ends in a known code.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoiceTest,
    ::testing::Values(
        ChoiceCase{"nothing", std::nullopt, {}, "en", false},
        ChoiceCase{"english_locale", std::nullopt, {{"LANG", "en_GB.UTF-8"}}, "en", false},
        ChoiceCase{"c_locale", std::nullopt, {{"LANG", "C.UTF-8"}, {"LC_ALL", "POSIX"}}, "en", false},
        ChoiceCase{"lang", std::nullopt, {{"LANG", "de_DE.UTF-8"}}, "de", false},
        ChoiceCase{"lc_messages_over_lang",
                   std::nullopt,
                   {{"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}},
                   "fr",
                   false},
        ChoiceCase{"lc_all_over_lc_messages",
                   std::nullopt,
                   {{"LC_ALL", "cs_CZ.UTF-8"}, {"LC_MESSAGES", "fr"}},
                   "cs",
                   false},
        ChoiceCase{"language_list_skips_what_is_not_had",
                   std::nullopt,
                   {{"LANGUAGE", "sv:pt_BR:de"}, {"LANG", "fr_FR"}},
                   "pt",
                   false},
        ChoiceCase{"c_is_no_language", std::nullopt, {{"LC_ALL", "C"}, {"LANG", "de_DE@euro"}}, "de", false},
        ChoiceCase{"unsupported_locale", std::nullopt, {{"LANG", "sv_SE.UTF-8"}}, "en", true},
        ChoiceCase{"empty_language_list", std::nullopt, {{"LANGUAGE", ""}, {"LANG", "fr_CA"}}, "fr", false},
        ChoiceCase{"option_over_locale", std::string("cs"), {{"LANG", "de_DE.UTF-8"}}, "cs", false},
        ChoiceCase{"option_in_capitals", std::string("DE"), {}, "de", false},
        ChoiceCase{"option_english", std::string("en"), {{"LANG", "de_DE"}}, "en", false},
        ChoiceCase{"option_unknown", std::string("xx"), {{"LANG", "de_DE"}}, "en", true},
        ChoiceCase{"option_not_a_language", std::string("../de"), {}, "en", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder of assets with a German folder that replaces one picture and one sound, and its texts.
class LanguageFilesTest : public ::testing::Test {
  protected:
    // Builds the folder on disk before each test but leaves out texts.tsv, so a test writes the
    // texts it needs or checks what happens without them.
    LanguageFilesTest() : dir(enginetest::freshDir("language")) {
        namespace fs = std::filesystem;
        fs::create_directories(dir / "de");
        for (const char* f : {"red.png", "half.png", "tone.ogg", "long.ogg"})
            fs::copy_file(enginetest::testAssets() / f, dir / f);
        // The German red.png is really the 10 x 10 half.png and the German tone is the longer
        // sound, so the size or the playing time shows which folder a file came from.
        fs::copy_file(enginetest::testAssets() / "half.png", dir / "de" / "red.png");
        fs::copy_file(enginetest::testAssets() / "long.ogg", dir / "de" / "tone.ogg");
        // A line leading out of the folder is no file of it.
        write("de/index.txt", "index.txt\nred.png\ntexts.tsv\ntone.ogg\n../half.png\n/long.ogg\n");
    }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before anything loads it.
    void write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
    // Loads the German folder and appends each reported line to the log, letting a test count the
    // complaints as well as read them.
    Translations load(std::vector<std::string>& log) const {
        return Translations::load(dir, "de", [&](const std::string& l) { log.push_back(l); });
    }
    std::filesystem::path dir;
};

TEST_F(LanguageFilesTest, AFileTheIndexListsComesFromTheLanguagesFolderEveryOtherFromTheShared) {
    // An empty file is still a file: it keeps the complaint about missing texts out of the log,
    // leaving just the one about the index.
    write("de/texts.tsv", "");
    std::vector<std::string> log;
    const Translations de = load(log);
    EXPECT_EQ(de.assetName("red.png"), "de/red.png");
    EXPECT_EQ(de.assetName("tone.ogg"), "de/tone.ogg");
    EXPECT_EQ(de.assetName("half.png"), "half.png");
    EXPECT_EQ(de.assetName("../half.png"), "../half.png") << "refused in the index, so never in the folder";
    // The index has two lines that lead out of the folder, but they are reported together in one.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("index.txt"), std::string::npos) << log[0];

    // The renderer and the audio find their files through the language too.
    const auto docs = enginetest::freshDir("docs");
    std::map<std::string, std::pair<double, double>> sizes;
    std::map<std::string, double> ends;
    // A fresh rig for each language over the same folder, so nothing loaded for English can be
    // reused for German.
    for (const std::string language : {"en", "de"}) {
        headless::Rig rig(dir, docs, 1);
        // Has to come before the image and the sound are loaded, because their names are looked up
        // through the language at that point.
        rig.platform().useLanguage(language);
        const auto image = rig.engine().newImage("red.png");
        sizes[language] = {image->width(), image->height()};
        // The completion handler notes the clock's time when the sound ends. It refers to the rig,
        // which is still there because the sound finishes inside the advance below.
        rig.engine().audio().play(
            rig.engine().audio().loadSound("tone.ogg"), 1,
            [&ends, &rig, language](const SoundCompletion&) { ends[language] = rig.engine().clock().now(); });
        // Long enough for either sound to play to its end.
        rig.advance(20000);
    }
    EXPECT_EQ(sizes["en"], std::make_pair(40.0, 20.0));
    EXPECT_EQ(sizes["de"], std::make_pair(10.0, 10.0));
    // Checked first because looking up a missing language with [] would quietly insert a time of
    // 0.
    ASSERT_TRUE(ends.count("en") && ends.count("de"));
    EXPECT_GT(ends["de"], ends["en"]) << "the German tone is the longer sound";
}

TEST_F(LanguageFilesTest, TextsAreFoundByContextAndEnglishAndADamagedLineIsLeftOutWithOneLine) {
    write("de/texts.tsv",
          "\tTap the numbers {numbers}\tTippe die Zahlen {numbers}\n"
          "digit\tfour\tvier\n"
          "picture\tdog\tHund\n"
          "\tOne\\nTwo\tEins\\nZwei\\t\\\\\r\n"
          "only two\tfields\n"
          "\tbad escape \\q\tx\n"
          "\tempty\t\n");
    std::vector<std::string> log;
    const Translations de = load(log);
    EXPECT_EQ(de.text("digit", "four"), "vier");
    EXPECT_EQ(de.text("", "four"), "four") << "another context is another text";
    EXPECT_EQ(de.text("picture", "dog"), "Hund");
    // The escapes are undone on both sides, so the lookup uses a real line break, and the carriage
    // return at the line's end is not part of the text.
    EXPECT_EQ(de.text("", "One\nTwo"), "Eins\nZwei\t\\");
    EXPECT_EQ(de.text("", "Tap the numbers {numbers}"), "Tippe die Zahlen {numbers}");
    // The damaged line is dropped, so the English comes back and not an empty string.
    EXPECT_EQ(de.text("", "empty"), "empty");
    EXPECT_EQ(de.text("picture", "cat"), "cat");
    EXPECT_EQ(de.textCount(), 4u);
    ASSERT_EQ(log.size(), 2u);  // the index's refused lines, then the texts' damaged ones
    EXPECT_NE(log[1].find("3 damaged"), std::string::npos) << log[1];
    // Names the first damaged line, counted from 1.
    EXPECT_NE(log[1].find("line 5"), std::string::npos) << log[1];
}

// A reason written from a pattern with a value comes out in the language with its value; of two patterns
// a line fills in, the one with more fixed text is its own; anything else is translated whole or kept.
TEST_F(LanguageFilesTest, AFilledInLineIsTranslatedByItsPatternWithItsValues) {
    std::vector<std::string> log;
    // The first German text moves {file} to the front, so the values have to be placed by name and
    // not by position.
    write("de/texts.tsv",
          "\tcannot write {file} (is the disk full?)\t{file} nicht schreibbar (Speicher voll?)\n"
          "\tcannot write the photo into {folder} (is the disk full?)\tFoto nicht in {folder} schreibbar\n"
          "\tit is too large ({width} x {height} pixels)\tzu groß ({width} x {height} Pixel)\n"
          "\tthe file is missing\tdie Datei fehlt\n");
    const Translations de = load(log);
    // The English patterns a finished line is compared with. The last one has no translation in
    // the table, so a line that fits it must stay English.
    const std::vector<std::string_view> patterns{
        "cannot write {file} (is the disk full?)", "cannot write the photo into {folder} (is the disk full?)",
        "it is too large ({width} x {height} pixels)", "cannot read {file} (untranslated)"};
    // The photo line also fits the first pattern, with "the photo into /d/own" as {file}; the
    // second has more fixed text and wins. "the file is missing" is in no pattern and is found as
    // a whole text. The last two come close to a pattern but differ in its fixed part, so they are
    // kept.
    const struct {
        const char *english, *german;
    } cases[] = {
        {"cannot write /d/own.txt (is the disk full?)", "/d/own.txt nicht schreibbar (Speicher voll?)"},
        {"cannot write the photo into /d/own (is the disk full?)", "Foto nicht in /d/own schreibbar"},
        {"it is too large (9000 x 8000 pixels)", "zu groß (9000 x 8000 Pixel)"},
        {"the file is missing", "die Datei fehlt"},
        {"cannot read /d (untranslated)", "cannot read /d (untranslated)"},
        {"cannot write /d/own.txt (is it full?)", "cannot write /d/own.txt (is it full?)"},
        {"it is too large (9000 pixels)", "it is too large (9000 pixels)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(de.filledText(c.english, patterns), c.german) << c.english;
        // A default Translations stands for English and must give each line back unchanged.
        EXPECT_EQ(Translations().filledText(c.english, patterns), c.english) << "English: " << c.english;
    }
}

TEST_F(LanguageFilesTest, MissingFilesMeanTheSharedFilesAndEnglishTextsWithOneLineEach) {
    std::vector<std::string> log;
    // The index is there but texts.tsv is not, so the pictures are still German while the texts
    // fall back to English.
    const Translations noTexts = load(log);
    EXPECT_EQ(noTexts.text("digit", "four"), "four");
    EXPECT_EQ(noTexts.assetName("red.png"), "de/red.png");
    // One line for the index's refused entries and one for the missing texts.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[1].find("texts.tsv"), std::string::npos) << log[1];

    log.clear();
    // There is no such folder at all, so the result calls itself English and does not claim a
    // language it has nothing of.
    const Translations noFolder =
        Translations::load(dir, "fr", [&](const std::string& l) { log.push_back(l); });
    EXPECT_EQ(noFolder.language(), "en") << "nothing of it is there";
    EXPECT_EQ(noFolder.assetName("red.png"), "red.png");
    EXPECT_EQ(noFolder.text("digit", "four"), "four");
    EXPECT_EQ(log.size(), 1u);

    log.clear();
    // English needs no folder, so its absence is not worth a line in the log.
    const Translations english =
        Translations::load(dir, "en", [&](const std::string& l) { log.push_back(l); });
    EXPECT_EQ(english.assetName("red.png"), "red.png");
    EXPECT_TRUE(log.empty());
}

TEST_F(LanguageFilesTest, TheDumpNamesALanguageOtherThanEnglish) {
    write("de/texts.tsv", "");
    headless::Rig rig(dir, enginetest::freshDir("docs"), 1);
    // The key is left out altogether, not written as "en".
    EXPECT_FALSE(rig.dump()["host"].contains("language")) << "English dumps as before languages came";
    rig.platform().useLanguage("de");
    EXPECT_EQ(rig.dump()["host"]["language"], "de");
}

TEST(Capitals, LatinLettersOfEveryLanguageAndNothingElse) {
    // The text is UTF-8, so most pairs change two-byte letters. ß grows into two letters, and ÿ
    // and ı have capitals outside their own block. × and ÷ sit among the accented letters, where
    // the usual step of 32 between small and capital would turn ÷ into ×. In the last pair a stray
    // byte after ł is kept and the z behind it is still raised.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"dog", "DOG"},
        {"Äpfel öl über", "ÄPFEL ÖL ÜBER"},
        {"Fuß", "FUSS"},
        {"řeka kůň", "ŘEKA KŮŇ"},
        {"łódź gęś", "ŁÓDŹ GĘŚ"},
        {"maçã", "MAÇÃ"},
        {"élan où ñu", "ÉLAN OÙ ÑU"},
        {"ÿ ı", "Ÿ I"},
        {"3 × 4 ÷ 2", "3 × 4 ÷ 2"},
        {"日本 🐶", "日本 🐶"},
        {std::string("a\xC3"), std::string("A\xC3")},  // a letter cut short stays as it is
        {std::string("\xC5\x82\x80z"), std::string("\xC5\x81\x80Z")},
    };
    for (const auto& [small, big] : cases)
        EXPECT_EQ(capitals(small), big) << small;
}

TEST(FillIn, ReplacesItsKeysAndLeavesEveryOtherBrace) {
    EXPECT_EQ(fillIn("Tap the numbers {numbers}", {{"numbers", "four, two, seven"}}),
              "Tap the numbers four, two, seven");
    // Values are put in once and not searched again: {b} becomes the text {a}, which stays. {c}
    // has no value and the last brace is never closed, so both are left as written.
    EXPECT_EQ(fillIn("{a}{b} {c} {a", {{"a", "1"}, {"b", "{a}"}}), "1{a} {c} {a");
    EXPECT_EQ(fillIn("", {{"a", "1"}}), "");
}

}  // namespace
