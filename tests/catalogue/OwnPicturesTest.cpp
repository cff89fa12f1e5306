// The own pictures' store: its record's lines, damaged records and lost photos, the limit, removal, the
// progress file, two processes adding at once, and --add-picture's lines and exit code.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalogue/OwnPictures.h"
#include "engine/desktop/PhotoCodec.h"

namespace catalogue {
namespace {

namespace fs = std::filesystem;

// What the platform prepared: any JPEG the image checks accept stands in.
std::vector<unsigned char> testJpeg() {
    // KIDSAW_TEST_DATA has to be set by the build. A photo that cannot be opened gives an empty
    // vector here instead of an error.
    std::ifstream in(fs::path(KIDSAW_TEST_DATA) / "engine" / "green.jpg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Both are read during static initialisation, before any test runs, and hold the same bytes: the
// store is handed the photo and the thumbnail separately and these tests need no difference
// between them.
const std::vector<unsigned char> kPhoto = testJpeg();
const std::vector<unsigned char> kThumb = testJpeg();

// Gives each test an empty folder of its own and collects what the store logs, so a test can
// restart on the same folder with fresh() and then check that nothing, or just the expected lines,
// was reported.
class OwnPicturesStore : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests running side by side out of each other's
        // folders.
        docs = fs::temp_directory_path() / ("kidsaw-own-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run skips TearDown, so a folder left under the same name is cleared before use.
        fs::remove_all(docs);
        fs::create_directories(docs);
    }
    void TearDown() override { fs::remove_all(docs); }

    // Stands in for a new run of the program: the store knows only what load() finds on disk. Its
    // log function holds this fixture's address, so the store must not outlive the test.
    OwnPictures fresh() {
        OwnPictures store(docs, [this](const std::string& line) { logged.push_back(line); });
        store.load();
        return store;
    }
    static std::vector<std::string> names(const OwnPictures& store) {
        std::vector<std::string> out;
        for (const OwnPicture& p : store.pictures()) {
            out.push_back(p.name);
        }
        return out;
    }
    // The record's raw bytes, for comparing or damaging; a record that does not exist reads as an
    // empty string.
    std::string record() const {
        std::ifstream in(docs / kOwnRecordFile, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path docs;
    std::vector<std::string> logged;
};

TEST(OwnPictureRecord, LinesParseOrAreDamaged) {
    struct Case {
        std::string line;
        bool ok;
        int number, pieces;
        std::string name;
    };
    // Only the first two tabs separate fields: a later one becomes a blank in the name, and blanks
    // and a carriage return at the name's ends are trimmed. Numbers start at 1, and 7 is no
    // allowed piece count although 6, 9 and 12 are.
    const Case cases[] = {
        {"3\t9\tGrandma", true, 3, 9, "Grandma"},
        {"12\t12\t  Rex the dog \r", true, 12, 12, "Rex the dog"},
        {"1\t6\tname\twith tab", true, 1, 6, "name with tab"},
        {"0\t6\tzero", false, 0, 0, ""},
        {"-2\t6\tnegative", false, 0, 0, ""},
        {"x\t6\tword", false, 0, 0, ""},
        {"4\t7\tseven pieces", false, 0, 0, ""},
        {"4\t6\t   ", false, 0, 0, ""},
        {"4 6 spaces", false, 0, 0, ""},
        {"", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const auto p = parseRecordLine(c.line);
        // Must stop the test on a mismatch, because the checks below read through p.
        ASSERT_EQ(p.has_value(), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(p->number, c.number) << c.line;
            EXPECT_EQ(p->pieces, c.pieces) << c.line;
            EXPECT_EQ(p->name, c.name) << c.line;
            // Neither value is in the line; parsing fills in the set and leaves the sound stem
            // empty.
            EXPECT_EQ(p->index, kOwnSet);
            EXPECT_TRUE(p->soundStem.empty());
            // What is written reads back as itself.
            EXPECT_EQ(parseRecordLine(recordLine(p->number, p->pieces, p->name))->name, c.name);
        }
    }
}

TEST(OwnPictureRecord, NamesFallBackToTheFileAndAreCutOnCharacters) {
    // A given name wins; one of blanks alone falls back to the file's name without folder and last
    // extension, so "holiday.beach.png" keeps its first dot.
    EXPECT_EQ(pictureName("Birthday", "/home/me/IMG_0001.jpg"), "Birthday");
    EXPECT_EQ(pictureName(" \t\n", "/home/me/IMG_0001.jpg"), "IMG_0001");
    EXPECT_EQ(pictureName("", "holiday.beach.png"), "holiday.beach");
    // 39 letters and a two-byte letter would reach 41 bytes: the letter goes whole.
    const std::string cut = pictureName(std::string(39, 'a') + "\xC3\xA9" + "b", "x.jpg");
    // The "b" would still fit as the 40th byte, but the name ends at the first character that does
    // not fit and nothing after it is pulled forward.
    EXPECT_EQ(cut, std::string(39, 'a'));
    const std::string fits = pictureName(std::string(38, 'a') + "\xC3\xA9" + "b", "x.jpg");
    // 38 letters and the two-byte letter make exactly 40 bytes, so the limit itself is allowed and
    // only the "b" goes.
    EXPECT_EQ(fits, std::string(38, 'a') + "\xC3\xA9");
}

TEST_F(OwnPicturesStore, AddedPicturesAndTheirProgressOutliveTheRun) {
    {
        OwnPictures store = fresh();
        EXPECT_TRUE(store.empty());
        EXPECT_EQ(store.add("Grandma", 9, kPhoto, kThumb), std::nullopt);
        EXPECT_EQ(store.add("Rex", 6, kPhoto, kThumb), std::nullopt);
        // The list is reloaded after adding and before pictures() is read, as in the other tests
        // here, so the numbers used are those on disk.
        store.load();
        // Flags go by the picture's number, not by its place in the list.
        store.setCompleted(store.pictures().at(1).number, true);
    }
    OwnPictures again = fresh();
    ASSERT_EQ(names(again), (std::vector<std::string>{"Grandma", "Rex"}));
    EXPECT_EQ(again.pictures()[0].pieces, 9);
    EXPECT_FALSE(again.pictures()[0].completed);
    EXPECT_TRUE(again.pictures()[1].completed);
    // Photo and thumbnail paths are made from the number, so two pictures sharing one would share
    // files.
    EXPECT_NE(again.pictures()[0].number, again.pictures()[1].number);
    EXPECT_TRUE(fs::is_regular_file(again.photoFile(again.pictures()[0].number)));
    EXPECT_TRUE(fs::is_regular_file(again.thumbnailFile(again.pictures()[0].number)));
    // The eleven sets' progress files are not touched.
    EXPECT_FALSE(fs::exists(docs / progressFileName(kOwnSet)));
    EXPECT_TRUE(logged.empty());
}

TEST_F(OwnPicturesStore, ADamagedLineOrALostOrDamagedPhotoDropsThatPictureAlone) {
    {
        OwnPictures store = fresh();
        for (const char* name : {"one", "two", "three", "four"}) {
            ASSERT_EQ(store.add(name, 6, kPhoto, kThumb), std::nullopt);
        }
        store.load();
        // Index 2 is "three", which loses its photo, and index 3 is "four", whose thumbnail stays
        // but no longer decodes.
        fs::remove(store.photoFile(store.pictures()[2].number));
        std::ofstream(store.thumbnailFile(store.pictures()[3].number), std::ios::binary) << "damaged";
    }
    std::string text = record();
    // The bad lines go in after the first picture's line, so "two" is kept only if reading carries
    // on past damage.
    text.insert(text.find('\n') + 1, "garbage\x01\x02 line\n7\t5\tbad count\n");
    std::ofstream(docs / kOwnRecordFile, std::ios::binary) << text;

    OwnPictures store = fresh();
    EXPECT_EQ(names(store), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(logged.size(), 4u);  // two damaged lines, a lost photo, a damaged thumbnail: one line each
    // An add afterwards keeps the pictures that survived.
    ASSERT_EQ(store.add("five", 6, kPhoto, kThumb), std::nullopt);
    store.load();
    EXPECT_EQ(names(store), (std::vector<std::string>{"one", "two", "five"}));
}

TEST_F(OwnPicturesStore, AnUnreadableRecordIsNeverWrittenOver) {
    // Opening a folder as a record fails even for root, whom permissions would not stop. Unlike a
    // missing record, which is simply an empty store, this one must block adding.
    fs::create_directories(docs / kOwnRecordFile);  // a folder where the record belongs
    OwnPictures store = fresh();
    EXPECT_TRUE(store.empty());
    EXPECT_NE(store.add("x", 6, kPhoto, kThumb), std::nullopt);
    EXPECT_TRUE(fs::is_directory(docs / kOwnRecordFile));
    // A refused add must leave no photo behind that no record line names.
    EXPECT_FALSE(fs::exists(store.photoFile(1)));
}

TEST_F(OwnPicturesStore, TheSixtyFirstIsRefusedAndChangesNothing) {
    OwnPictures store = fresh();
    for (int i = 1; i <= kMaxOwnPictures; ++i) {
        ASSERT_EQ(store.add("p" + std::to_string(i), 6, kPhoto, kThumb), std::nullopt) << i;
    }
    const std::string before = record();
    const auto refused = store.add("one too many", 6, kPhoto, kThumb);
    ASSERT_TRUE(refused.has_value());
    // The loop follows kMaxOwnPictures, but this literal ties the message to 60, so changing the
    // limit means changing the test.
    EXPECT_NE(refused->find("60"), std::string::npos);
    EXPECT_EQ(record(), before);
    EXPECT_FALSE(fs::exists(store.photoFile(kMaxOwnPictures + 1)));
    // Removing one makes room again.
    store.load();
    ASSERT_EQ(store.remove(store.pictures()[0].number), std::nullopt);
    EXPECT_EQ(store.add("now it fits", 6, kPhoto, kThumb), std::nullopt);
}

TEST_F(OwnPicturesStore, BadCountsAndEmptyNamesAreRefused) {
    OwnPictures store = fresh();
    EXPECT_NE(store.add("x", 7, kPhoto, kThumb), std::nullopt);
    EXPECT_NE(store.add(" \n ", 6, kPhoto, kThumb), std::nullopt);
    // Refusal comes before anything is written: not even an empty record appears.
    EXPECT_FALSE(fs::exists(docs / kOwnRecordFile));
}

TEST_F(OwnPicturesStore, RemovingRemovesTheFilesTheLineAndTheFlag) {
    OwnPictures store = fresh();
    ASSERT_EQ(store.add("keep", 6, kPhoto, kThumb), std::nullopt);
    ASSERT_EQ(store.add("gone", 12, kPhoto, kThumb), std::nullopt);
    store.load();
    const int gone = store.pictures()[1].number;
    store.setCompleted(gone, true);
    ASSERT_EQ(store.remove(gone), std::nullopt);
    // There is no load() in between, so remove() itself must update the list in memory; the fresh
    // store below checks the disk.
    EXPECT_EQ(names(store), (std::vector<std::string>{"keep"}));
    EXPECT_FALSE(fs::exists(store.photoFile(gone)));
    EXPECT_FALSE(fs::exists(store.thumbnailFile(gone)));
    EXPECT_EQ(names(fresh()), (std::vector<std::string>{"keep"}));
    // A new picture never takes the removed one's completed flag.
    ASSERT_EQ(store.add("new", 6, kPhoto, kThumb), std::nullopt);
    store.load();
    // Holds whether or not the freed number is given out again: a reused number must come without
    // its old flag.
    EXPECT_FALSE(store.pictures().back().completed);
    ASSERT_EQ(store.remove(store.pictures()[0].number), std::nullopt);
    // Index 0 again, since the first removal moved the remaining picture up.
    ASSERT_EQ(store.remove(store.pictures()[0].number), std::nullopt);
    EXPECT_TRUE(store.empty());
}

TEST_F(OwnPicturesStore, TwoProcessesAddingAtOnceKeepEveryPicture) {
    // Two times 15 stays below the limit of 60, so no add may be refused for lack of room.
    constexpr int kEach = 15;
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Neither process reloads between its adds, so each add must take in what the other has
        // written meanwhile; writing the record from memory alone would lose pictures. Log lines
        // would be stuck in the child's copy of the fixture, so failures are counted instead.
        OwnPictures store(docs, nullptr);
        int failures = 0;
        for (int i = 0; i < kEach; ++i) {
            failures += store.add("child" + std::to_string(i), 6, kPhoto, kThumb).has_value() ? 1 : 0;
        }
        ::_exit(failures);
    }
    OwnPictures store = fresh();
    for (int i = 0; i < kEach; ++i) {
        EXPECT_EQ(store.add("parent" + std::to_string(i), 6, kPhoto, kThumb), std::nullopt);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read, so this is checked first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    store.load();
    EXPECT_EQ(store.pictures().size(), static_cast<std::size_t>(2 * kEach));
    EXPECT_TRUE(logged.empty());
}

class AddPictureFiles : public OwnPicturesStore {};

TEST_F(AddPictureFiles, EachFileGetsOneLineAndOnlyImagesAreAdded) {
    const fs::path data = fs::path(KIDSAW_TEST_DATA) / "engine";
    const fs::path notImage = docs / "notes.jpg";
    std::ofstream(notImage) << "just some text, not a photo";
    const fs::path truncated = docs / "truncated.jpg";
    {
        std::ifstream in(data / "green.jpg", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // Half a real JPEG still starts like a good one, so a look at its first bytes alone would
        // let it through.
        std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    engine::DesktopPlatform platform(docs, docs, 1);
    std::vector<std::string> out;
    const int code = addPictureFiles(
        platform, {data / "green.jpg", notImage, truncated, docs / "missing.png", docs, data / "f1.png"},
        [&out](const std::string& line) { out.push_back(line); });
    // One failed file is enough for exit code 1, although two others were added; the good file
    // placed last shows that failures do not end the run.
    EXPECT_EQ(code, 1);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_NE(out[0].find("added as \"green\""), std::string::npos) << out[0];
    // In the order given: the text file, the truncated photo, the missing file and the folder.
    for (std::size_t i = 1; i <= 4; ++i) {
        EXPECT_NE(out[i].find("not added"), std::string::npos) << out[i];
    }
    EXPECT_NE(out[5].find("added as \"f1\""), std::string::npos) << out[5];
    EXPECT_EQ(names(fresh()), (std::vector<std::string>{"green", "f1"}));

    std::vector<std::string> good;
    // All files added gives 0. "green" is already in the store by now, so the same photo under the
    // same name is accepted twice.
    EXPECT_EQ(
        addPictureFiles(platform, {data / "green.jpg"}, [&good](const std::string& l) { good.push_back(l); }),
        0);
    EXPECT_EQ(good.size(), 1u);
}

}  // namespace
}  // namespace catalogue
