// The headless driver end to end: a small application run by a script, its JSON lines and screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include "RigFixture.h"
#include "engine/headless/Driver.h"
#include "engine/headless/RunHeadless.h"
#include "support/Unprivileged.h"

using namespace engine;
using nlohmann::json;

namespace {

// A throwaway application: one layer with a tappable red box, a text, an animation and a faded group.
class TinyApp : public Application {
  public:
    explicit TinyApp(Engine& e) : e_(e) {}
    // The order of the inserts fixes the places the dump tests read: box 0, text 1, animation 2,
    // faded group 3. Changing positions or sizes here also moves the pixels the screenshot test
    // looks at.
    void start() override {
        auto scene = e_.newGroup("sceneGroup");
        e_.root().insert(scene);
        auto box = e_.newImageRect("red.png", 200, 100);
        // The box covers x 100 to 300 and y 100 to 200, so a touch at (150, 150) hits it.
        box->x = 100, box->y = 100;
        box->id = 7;
        box->addTouchListener("boxTouch", [this](TouchEvent& ev) {
            // Reacts to the beginning alone, so that a tap, which begins and ends, logs and plays
            // once.
            if (ev.phase == TouchPhase::Began) {
                e_.log("tapped");
                e_.audio().play(e_.audio().loadSound("beep.wav"), 0);
            }
            return true;
        });
        scene->insert(box);
        scene->insert(e_.newText("Hi", "Any Font", 24));
        auto anim = e_.newAnimation({"f1.png", "f2.png"});
        // Four times 8 x 8 makes a square of 32 pixels, from (600, 400) to (632, 432).
        anim->x = 600, anim->y = 400, anim->xScale = 4, anim->yScale = 4;
        anim->playLoop();
        scene->insert(anim);
        auto faded = e_.newGroup("faded");
        // The opacity belongs to the group; the picture inside is opaque and must come out at half
        // strength through its parent.
        faded->alpha = 0.5;
        auto inFaded = e_.newImageRect("red.png", 50, 50);
        inFaded->x = 900, inFaded->y = 600;
        faded->insert(inFaded);
        scene->insert(faded);
        // A second layer without objects, which a dump must still list.
        e_.root().insert(e_.newGroup("emptyGroup"));
        e_.addKeyListener("tinyKeyBackTouch", [this](const KeyEvent& k) {
            e_.log("key " + k.keyName + (k.phase == KeyPhase::Down ? " down" : " up"));
            return true;
        });
        e_.addSystemListener("life", [this](const SystemEvent& s) { e_.log(s.name + "  " + s.type); });
        e_.clock().timer(1000, "tinyTimer", [] {});
    }
    // Shares the "audio" key with the engine's own dump on purpose: the driver has to merge inside
    // it, keeping the engine's channels beside musicOn.
    json dumpState() const override {
        return {{"screen", "main"}, {"audio", {{"musicOn", false}}}, {"state", {{"currentSet", nullptr}}}};
    }
    // A null result tells the driver that the query is unknown, and it then writes an error line.
    // The text after "echo " goes back unchanged, so blanks can be checked.
    json query(const std::string& words) const override {
        if (words.rfind("echo ", 0) == 0)
            return {{"words", words.substr(5)}};
        return nullptr;
    }

  private:
    Engine& e_;
};

std::string firstWord(const std::string& line) {
    std::string w;
    std::istringstream(line) >> w;
    return w;
}

// Also checks the form of the output: a line that is not JSON makes parse throw and fails the
// test, and a line without its time or kind is reported with its text.
std::vector<json> parseLines(const std::string& out) {
    std::vector<json> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) {
        lines.push_back(json::parse(l));
        EXPECT_TRUE(lines.back().contains("t") && lines.back().contains("kind")) << l;
    }
    return lines;
}

std::vector<json> ofKind(const std::vector<json>& lines, const std::string& kind) {
    std::vector<json> out;
    for (const auto& l : lines) {
        if (l["kind"] == kind)
            out.push_back(l);
    }
    return out;
}

class DriverTest : public enginetest::RigTest {
  protected:
    // Gives the script's whole output as parsed lines. The application and driver are new for a
    // call, but the rig belongs to the fixture, so a second run in one test goes on from the clock
    // and platform state the first one left.
    std::vector<json> run(const std::string& script) {
        TinyApp app(eng());
        std::ostringstream out;
        headless::Driver driver(rig, app, out);
        app.start();
        std::istringstream in(script);
        driver.run(in);
        return parseLines(out.str());
    }
};

TEST_F(DriverTest, DumpHoldsTheEngineFieldsWithTheApplicationsMergedOver) {
    const auto lines = run("dump\n");
    ASSERT_EQ(lines.size(), 1u);
    const json& d = lines[0];
    EXPECT_EQ(d["kind"], "dump");
    EXPECT_EQ(d["screen"], "main");
    EXPECT_TRUE(d["state"]["currentSet"].is_null());
    EXPECT_EQ(d["audio"]["musicOn"], false);
    EXPECT_TRUE(d["audio"]["channels"].is_array());
    EXPECT_EQ(d["keyListeners"], json::array({"tinyKeyBackTouch"}));
    EXPECT_EQ(d["timers"], json::parse(R"([{"name":"tinyTimer","due":1000}])"));
    ASSERT_EQ(d["layers"].size(), 2u);
    EXPECT_EQ(d["layers"][1], json::parse(R"({"name":"emptyGroup","objects":[]})"));
    const json& objs = d["layers"][0]["objects"];
    ASSERT_EQ(objs.size(), 4u);
    // Fields that an object has whatever its kind; those of a single kind, such as file or frames,
    // are checked one by one below.
    for (const char* field : {"kind", "x", "y", "ref", "w", "h", "rotation", "xScale", "yScale", "alpha",
                              "visible", "listeners"}) {
        for (const auto& o : objs)
            EXPECT_TRUE(o.contains(field)) << field << " in " << o.dump();
    }
    EXPECT_EQ(objs[0]["kind"], "image");
    EXPECT_EQ(objs[0]["file"], "red.png");
    EXPECT_EQ(objs[0]["ID"], 7);
    EXPECT_EQ(objs[0]["w"], 200);
    EXPECT_EQ(objs[0]["ref"], "topLeft");
    EXPECT_EQ(objs[0]["listeners"], json::array({"boxTouch"}));
    EXPECT_EQ(objs[1]["kind"], "text");
    EXPECT_EQ(objs[1]["text"], "Hi");
    EXPECT_EQ(objs[2]["kind"], "anim");
    EXPECT_EQ(objs[2]["file"], "f1.png");
    EXPECT_EQ(objs[2]["frame"], 1);
    EXPECT_EQ(objs[2]["frames"], 2);
    EXPECT_EQ(objs[2]["play"], "loop");
    EXPECT_EQ(objs[3]["kind"], "group");
    EXPECT_EQ(objs[3]["children"][0]["x"], 900);
    // An object that was given no id leaves the field out.
    EXPECT_FALSE(objs[1].contains("ID"));
}

TEST_F(DriverTest, CommandsActAndWriteTheirLinesAsThingsHappen) {
    // The comment and the blank lines, one of them made of other white space, must give no output
    // and no error. The drag starts outside the box, so it adds no "tapped".
    const auto lines =
        run("# a comment\n"
            "\n"
            "\v\f \t\r\n"
            "tap 150 150\n"
            "wait 300\n"
            "frobnicate 1\n"
            "key back\n"
            "key back up\n"
            "query echo a b  c \r\n"
            "query nothing here\n"
            "suspend\n"
            "suspend\n"
            "resume\n"
            "drag 0 0 100 0 4\n"
            "dump\n");
    std::vector<std::string> logs;
    for (const auto& l : ofKind(lines, "log"))
        logs.push_back(l["text"]);
    // A key without a phase is a full press, so it logs down and up, and "key back up" adds one
    // more up. The second suspend logs nothing, as the application is already suspended.
    EXPECT_EQ(logs, (std::vector<std::string>{"tapped", "key back down", "key back up", "key back up",
                                              "system  applicationSuspend", "system  applicationResume"}));
    const auto sounds = ofKind(lines, "sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0],
              json::parse(R"({"t":0,"kind":"sound","event":"play","channel":1,"file":"beep.wav"})"));
    EXPECT_EQ(sounds[1]["event"], "end");
    // The beep ends inside the 300 ms wait, and its line carries the exact end and not the time of
    // a frame.
    EXPECT_EQ(sounds[1]["t"], 250);
    const auto errors = ofKind(lines, "error");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0],
              json::parse(R"({"t":300,"kind":"error","line":"frobnicate 1","error":"unknown command"})"));
    EXPECT_EQ(errors[1]["line"], "query nothing here");
    EXPECT_EQ(errors[1]["error"], "unknown query");
    const auto queries = ofKind(lines, "query");
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0]["result"]["words"], "a b  c ") << "blanks kept up to the line end";
    // Four moves one frame apart.
    const double end = ofKind(lines, "dump")[0]["t"];
    // The tap takes no time and neither do the keys and queries. The clock therefore stands at the
    // 300 ms waited plus four frames of dragging.
    EXPECT_NEAR(end, 300 + 4 * kFrameMs, 1e-3);
    // 18 frames of waiting and 4 of dragging: 22 frame events, seven steps of a two-frame loop.
    EXPECT_EQ(ofKind(lines, "dump")[0]["layers"][0]["objects"][2]["frame"], 2);
}

// Each command sent with arguments that do not fit its params: one missing, one extra, a word where a number
// goes, NaN and infinities, a fraction where an integer goes, a number below the least or above the most
// allowed, a word not among the choices. The box the application draws is under (150, 150), so a touch that
// slips through logs "tapped".
struct Malformed {
    const char* sent;
    const char* usage;
    const char* line = nullptr;  // the error line's "line", when the blanks around `sent` are dropped
};
// The order counts, as the output is compared with the rows one by one. Some rows test limits:
// 1e999 is too large for a double, 99999999999 for a 32-bit integer, 86400000.5 ms is just over a
// day, and 2147483647 steps fit an integer but are still refused.
const Malformed kMalformed[] = {
    {"wait", "wait MS"},
    {"wait 300 300", "wait MS"},
    {"wait soon", "wait MS"},
    {"wait nan", "wait MS"},
    {"wait inf", "wait MS"},
    {"wait 1e999", "wait MS"},
    {"wait -1", "wait MS"},
    {"wait 86400000.5", "wait MS"},
    {"wait 1e12", "wait MS"},
    {"down 150", "down X Y [ID]"},
    {"down 150 150 1 1", "down X Y [ID]"},
    {"down x 150", "down X Y [ID]"},
    {"down 150 nan", "down X Y [ID]"},
    {"down infinity 150", "down X Y [ID]"},
    {"down 150 150 1.5", "down X Y [ID]"},
    {"down 150 150 nan", "down X Y [ID]"},
    {"down 150 150 99999999999", "down X Y [ID]"},
    {"move 150", "move X Y [ID]"},
    {"move 150 -inf", "move X Y [ID]"},
    {"up 150 150 1 1", "up X Y [ID]"},
    {"up 150 150 one", "up X Y [ID]"},
    {"cancel 150 150 1 1", "cancel X Y [ID]"},
    {"cancel nan 150", "cancel X Y [ID]"},
    {"tap 150", "tap X Y"},
    {"tap 150 150 1", "tap X Y"},
    {"tap 150 here", "tap X Y"},
    {"tap nan 150", "tap X Y"},
    {"tap 150 inf", "tap X Y"},
    {"drag 150 150 300", "drag X1 Y1 X2 Y2 [STEPS]"},
    {"drag 150 150 300 150 4 4", "drag X1 Y1 X2 Y2 [STEPS]"},
    {"drag 150 150 far 150", "drag X1 Y1 X2 Y2 [STEPS]"},
    {"drag 150 150 300 nan", "drag X1 Y1 X2 Y2 [STEPS]"},
    {"drag 150 inf 300 150", "drag X1 Y1 X2 Y2 [STEPS]"},
    {"drag 150 150 300 150 2.5", "drag X1 Y1 X2 Y2 [STEPS]"},
    {"drag 150 150 300 150 inf", "drag X1 Y1 X2 Y2 [STEPS]"},
    {"drag 150 150 300 150 0", "drag X1 Y1 X2 Y2 [STEPS]"},
    {"drag 150 150 300 150 10001", "drag X1 Y1 X2 Y2 [STEPS]"},
    {"drag 0 0 1 1 2147483647", "drag X1 Y1 X2 Y2 [STEPS]"},
    {"key", "key NAME [down|up]"},
    {"key back down up", "key NAME [down|up]"},
    {"key back sideways", "key NAME [down|up]"},
    {"close now", "close"},
    {"suspend now", "suspend"},
    {"resume now", "resume"},
    {"dump all", "dump"},
    {"screenshot", "screenshot FILE"},
    {"screenshot \t ", "screenshot FILE", "screenshot"},
    {"query", "query WHAT ..."},
    {"  query  \r", "query WHAT ...", "query"},
    {"help me", "help"},
    {"drop", "drop FILE"},
    {"type \t", "type TEXT", "type"},
};

TEST_F(DriverTest, ArgumentsOutsideTheirCommandsParamsWriteItsUsageAndDoNothingElse) {
    std::string script;
    for (const auto& m : kMalformed)
        script += std::string(m.sent) + "\n";
    const auto lines = run(script);
    // A touch that got through would add lines such as "tapped" and break this count, which must
    // hold before lines and rows are paired by index.
    ASSERT_EQ(lines.size(), std::size(kMalformed)) << "a usage error and nothing else for each line";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Malformed& m = kMalformed[i];
        // The time stays 0 throughout, so no wait or drag among the rows has moved the clock.
        const json error = {{"t", 0},
                            {"kind", "error"},
                            {"line", m.line ? m.line : m.sent},
                            {"error", "usage: " + std::string(m.usage)}};
        EXPECT_EQ(lines[i], error) << m.sent;
    }
    // Goes through the driver's own table, so a command added there without a malformed row here
    // fails the test.
    for (const auto& c : headless::Driver::commands()) {
        // A command whose one argument may be anything or nothing (pick) has no malformed line.
        if (c.required == 0 && c.params.size() == 1 && c.params[0].kind == headless::Driver::Kind::Rest)
            continue;
        const bool sent = std::any_of(std::begin(kMalformed), std::end(kMalformed),
                                      [&c](const Malformed& m) { return firstWord(m.sent) == c.name; });
        EXPECT_TRUE(sent) << c.name << " is never sent malformed";
    }
}

// A line longer than the driver runs is one error line, wherever it ends; the lines around it run, and a
// line of exactly the longest length runs too.
TEST_F(DriverTest, ALineTooLongIsOneErrorAndTheNextLineStillRuns) {
    const std::size_t most = headless::Driver::kMaxLineBytes;
    // "query echo " is 11 bytes long, so the filling brings the line to the limit exactly.
    const std::string longest = "query echo " + std::string(most - 11, 'y');
    ASSERT_EQ(longest.size(), most);
    // More than three times the limit, so the rest of the line has to be thrown away up to its
    // newline and not taken as further commands.
    const std::string tooLong = "query echo " + std::string(200 * 1024, 'x');
    const auto lines = run("query echo first\n" + tooLong + "\nquery echo next\n" + longest + "\n" + tooLong);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["result"]["words"], "first");
    const json tooLongError = {{"t", 0},
                               {"kind", "error"},
                               {"line", tooLong.substr(0, 64)},
                               {"error", "line longer than 65536 bytes"}};
    EXPECT_EQ(lines[1], tooLongError);
    EXPECT_EQ(lines[2]["result"]["words"], "next");
    EXPECT_EQ(lines[3]["result"]["words"], longest.substr(11));
    EXPECT_EQ(lines[4], tooLongError) << "a long last line without its newline";
}

TEST_F(DriverTest, HelpWritesEveryCommandsUsageAndEffectInTheTablesOrder) {
    const auto lines = run("help\n");
    const auto& table = headless::Driver::commands();
    // One output line for one command, so a command missing from the help or listed twice shows
    // here.
    ASSERT_EQ(lines.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(lines[i]["kind"], "help");
        EXPECT_EQ(lines[i]["usage"], table[i].usage);
        EXPECT_EQ(firstWord(lines[i]["usage"]), table[i].name) << "a usage begins with its command";
        EXPECT_NE(lines[i]["effect"], "") << table[i].name;
    }
}

// The window's ways out as commands: F11 toggles full screen without reaching a key listener, a close
// request quits and ends the run; a request the application holds does nothing.
TEST_F(DriverTest, CloseAndF11ActAsInTheWindowUnlessTheApplicationHoldsThem) {
    // The full press turns full screen on, once for its down and up together. The lone up changes
    // nothing, the dump sees it on, and the lone down turns it off. After the close, "close extra"
    // would give a usage error if it were still run.
    auto lines = run("key f11\nkey f11 up\ndump\nkey f11 down\nclose\nclose extra\nkey back\n");
    const auto full = ofKind(lines, "fullscreen");
    ASSERT_EQ(full.size(), 2u);
    EXPECT_EQ(full[0]["on"], true);
    EXPECT_EQ(full[1]["on"], false);
    EXPECT_EQ(ofKind(lines, "dump")[0]["host"], json::parse(R"({"fullscreen":true,"childLock":false})"));
    EXPECT_EQ(ofKind(lines, "quit").size(), 1u);
    EXPECT_TRUE(ofKind(lines, "error").empty()) << "the lines after the quit are not run";
    // The application logs the keys it hears, so a key that reached its listener would show up
    // here.
    for (const auto& l : ofKind(lines, "log"))
        EXPECT_EQ(std::string(l["text"]).find("f11"), std::string::npos) << l;
}

TEST_F(DriverTest, RequestsTheApplicationHoldsChangeNothing) {
    // Set before the driver exists, so it writes no line of its own. Starting from on makes a
    // toggle that slipped through visible in the dump.
    rig.platform().setFullscreen(true);
    int asked = 0;
    // Counts the request and returns true, which tells the engine that the application holds it.
    // The dump after the close shows that the run went on.
    eng().setHostRequestHandler([&asked](HostRequest) { return ++asked > 0; });
    const auto lines = run("key f11\nclose\ndump\n");
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(ofKind(lines, "fullscreen").empty());
    EXPECT_TRUE(ofKind(lines, "quit").empty());
    EXPECT_EQ(ofKind(lines, "dump")[0]["host"]["fullscreen"], true);
}

TEST_F(DriverTest, ScreenshotWritesA1280By800PngOfTheDrawnObjects) {
    const auto file = docs / "shot.png";
    // The second path lies in a folder that does not exist, so the script gives one screenshot
    // line and one error line.
    const auto lines = run("screenshot " + file.string() + "\nscreenshot /no/such/dir/x.png\n");
    ASSERT_EQ(ofKind(lines, "screenshot").size(), 1u);
    ASSERT_EQ(ofKind(lines, "error").size(), 1u);
    const auto pic = headless::readPicture(file);
    ASSERT_TRUE(pic);
    ASSERT_EQ(pic->w, 1280);
    ASSERT_EQ(pic->h, 800);
    auto rgb = [&](int x, int y) { return pic->at(x, y) & 0xFFFFFF; };
    EXPECT_EQ(rgb(150, 150), 0xFF0000u);  // the box, stretched to 200 x 100
    // Just inside the far corner of the box at (300, 200); the next check lies 5 pixels beyond its
    // right edge.
    EXPECT_EQ(rgb(295, 195), 0xFF0000u);
    EXPECT_EQ(rgb(305, 150), 0u);
    EXPECT_EQ(rgb(630, 430), 0xFF0000u);  // frame 1 of the animation at four times its 8 x 8
    // The animation ends at (632, 432), so this point is already background.
    EXPECT_EQ(rgb(634, 434), 0u);
    const std::uint32_t faded = rgb(925, 625);  // red at half opacity over black
    // Half of 255 rounds to 128; the margin of 2 allows for rounding in the blending.
    EXPECT_NEAR(static_cast<int>(faded >> 16), 128, 2);
    EXPECT_EQ(faded & 0xFFFF, 0u);
    EXPECT_EQ(rgb(5, 790), 0u);
}

// A screenshot that cannot be written is one error line and removes nothing: not a folder at its path, not a
// device, and no scratch file of its own is left beside it.
TEST_F(DriverTest, AFailedScreenshotIsOneErrorLineAndRemovesNothing) {
    const auto folder = docs / "a folder";
    std::filesystem::create_directories(folder);
    // Linux has this device, which refuses writes as if the disk were full. Where it is absent the
    // script leaves out that line and one error is expected.
    const bool full = std::filesystem::is_character_file("/dev/full");
    const auto lines =
        run("screenshot " + folder.string() + "\n" + (full ? "screenshot /dev/full\n" : std::string()));
    EXPECT_TRUE(ofKind(lines, "screenshot").empty());
    const auto errors = ofKind(lines, "error");
    ASSERT_EQ(errors.size(), full ? 2u : 1u);
    EXPECT_EQ(errors[0]["error"], "cannot write " + folder.string() + ": not a regular file");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // A default-made iterator marks the end, so the distance is the number of entries in the
    // folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(docs), {}), 1) << "only the folder";
    EXPECT_EQ(std::filesystem::is_character_file("/dev/full"), full);
}

TEST_F(DriverTest, AScreenshotIntoAFolderItCannotWriteLeavesTheFileThereUntouched) {
    namespace fs = std::filesystem;
    const auto folder = docs / "locked";
    fs::create_directories(folder);
    const auto file = folder / "shot.png";
    std::ofstream(file) << "not a picture";
    // Anyone may look into the folder and read the file; nobody may add a file beside it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Permissions do not hold back root, so the run is made as an ordinary user. The lambda gives
    // its verdict as an exit code: 0 for one error line and no screenshot line.
    const auto code = testsupport::exitCodeAsUnprivilegedUser([&] {
        const auto lines = run("screenshot " + file.string() + "\n");
        return ofKind(lines, "error").size() == 1 && ofKind(lines, "screenshot").empty() ? 0 : 1;
    });
    // Comes before the skip below, which leaves the test at once, so the folder can be changed and
    // cleared again in either case.
    fs::permissions(folder, fs::perms::owner_all);
    if (!code)
        GTEST_SKIP() << "cannot give up root here";
    EXPECT_EQ(*code, 0) << "not one error line";
    std::ifstream in(file);
    // The old content is still there whole, so the file was neither emptied nor replaced before
    // the failure was known.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a picture");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "nothing left beside it";
}

// A link planted at the name a screenshot is first written to is passed over, never written through nor
// removed; the screenshot still replaces the file at its path.
TEST_F(DriverTest, AScreenshotNeverWritesThroughALinkAtItsScratchName) {
    std::filesystem::create_directories(docs);
    const auto victim = docs / "victim.txt", file = docs / "shot.png";
    // Asks for the first name the screenshot code would try, so the link lies exactly in its way.
    // A made-up name would test nothing.
    const auto planted = headless::screenshotScratch(file, 0);
    std::ofstream(victim) << "victim";
    std::ofstream(file) << "an older screenshot";
    std::filesystem::create_symlink(victim, planted);
    const auto lines = run("screenshot " + file.string() + "\n");
    EXPECT_EQ(ofKind(lines, "screenshot").size(), 1u);
    const auto pic = headless::readPicture(file);
    ASSERT_TRUE(pic);
    // A readable picture of the full width shows that the old text at this path was replaced.
    EXPECT_EQ(pic->w, 1280);
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "victim");
    EXPECT_TRUE(std::filesystem::is_symlink(planted));
    // The victim, the screenshot and the planted link.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(docs), {}), 3) << "no scratch file left";
}

TEST_F(DriverTest, RotatedAndCentredObjectsAreDrawnAboutTheirReferencePoint) {
    auto l = layer();
    auto bar = eng().newImageRect("red.png", 200, 20);
    // Turning about the centre keeps the bar's middle at (640, 400); about its top left corner it
    // would swing away from the points checked below.
    bar->setRef(RefPoint::Center);
    bar->x = 640, bar->y = 400, bar->rotation = 90;  // upright: x 630..650, y 300..500
    l->insert(bar);
    rig.render();
    EXPECT_EQ(rig.pixel(640, 310) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(rig.pixel(640, 490) & 0xFFFFFF, 0xFF0000u);
    // Unturned, the bar would reach from x 540 to 740 and cover this point.
    EXPECT_EQ(rig.pixel(700, 400) & 0xFFFFFF, 0u);
    bar->visible = false;
    rig.render();
    EXPECT_EQ(rig.pixel(640, 400) & 0xFFFFFF, 0u);
}

TEST_F(DriverTest, EnlargedPicturesAreFilteredSmoothlyAsInTheWindow) {
    // The window filters scaled textures linearly; a screenshot must not show blocks of repeated texels.
    auto ring = eng().newText("O", "Any Font", 20, {1, 1, 1, 1});
    ring->x = 100, ring->y = 100, ring->xScale = 8, ring->yScale = 8;
    layer()->insert(ring);
    rig.render();
    // Half the height times the scale of 8: the row through the middle of the letter, which
    // crosses both sides of the ring.
    const int y = 100 + static_cast<int>(ring->height() * 4);
    int run = 0, longest = 0;
    std::uint32_t prev = 0;
    for (int x = 100; x < 100 + static_cast<int>(ring->width() * 8); ++x) {
        const std::uint32_t v = (rig.pixel(x, y) >> 16) & 0xFF;
        const bool between = v > 10 && v < 240;  // the glyph's soft edge, not its inside or outside
        // Counts neighbouring pixels of the same in-between shade. Another shade starts again at
        // 1, so a smooth edge gives short runs, while an unfiltered texel would give a run of
        // eight.
        run = between && v == prev ? run + 1 : 1;
        if (between)
            longest = std::max(longest, run);
        prev = v;
    }
    EXPECT_GT(longest, 0) << "the row crosses the ring's edges";
    EXPECT_LT(longest, 4) << "an eightfold enlargement repeats each texel eight times when not filtered";
}

// Over a long run the rig streams every sound event, log line and link as it happens but keeps only a
// recent window of each for its queries: the newest, in order, and never more than kKeptEvents.
using RigEvents = enginetest::RigTest;
TEST_F(RigEvents, EveryEventIsEchoedAndOnlyARecentWindowIsKept) {
    std::size_t echoed = 0, soundsEchoed = 0;
    rig.platform().echo = [&echoed](const json&) { ++echoed; };
    rig.soundEcho = [&soundsEchoed](const SoundEvent&) { ++soundsEchoed; };
    const auto beep = rig.audio().loadSound("beep.wav");
    // Overfills the window about three times, and the extra one keeps the count from being a
    // multiple of the window's size.
    const std::size_t many = 3 * headless::kKeptEvents + 1;
    for (std::size_t i = 0; i < many; ++i) {
        rig.platform().log("line " + std::to_string(i));
        rig.platform().openUrl("url " + std::to_string(i));
        rig.audio().play(beep, 5);  // a stop of the one before, then its play
    }
    EXPECT_EQ(echoed, 2 * many);
    // The first play finds its channel empty and so gives no stop. The clock stands still, so no
    // sound reaches its end and adds an event.
    EXPECT_EQ(soundsEchoed, 2 * many - 1);
    const auto expectRecent = [many](const std::vector<std::string>& kept, const std::string& prefix) {
        ASSERT_LE(kept.size(), headless::kKeptEvents);
        // Anywhere from half full to full is allowed, so the rig may drop old events in blocks and
        // not one at a time.
        ASSERT_GE(kept.size(), headless::kKeptEvents / 2);
        for (std::size_t k = 0; k < kept.size(); ++k)
            ASSERT_EQ(kept[k], prefix + std::to_string(many - kept.size() + k));
    };
    expectRecent(rig.platform().logLines(), "line ");
    expectRecent(rig.platform().openedUrls(), "url ");
    const auto& sounds = rig.soundEvents();
    ASSERT_LE(sounds.size(), headless::kKeptEvents);
    ASSERT_GE(sounds.size(), headless::kKeptEvents / 2);
    // The last round leaves a stop followed by its play at the end, so the newest events were kept
    // in order.
    EXPECT_EQ(sounds.back().event, "play");
    EXPECT_EQ(sounds[sounds.size() - 2].event, "stop");
}

TEST(RunHeadless, RunsAScriptFileFromStartToExit) {
    const auto dir = enginetest::freshDir("run");
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "script.txt") << "wait 50\ntap 150 150\nnonsense\n"; }
    RunOptions opt;
    opt.headless = true;
    opt.script = dir / "script.txt";
    opt.documents = dir / "docs";
    opt.seed = 3;
    std::ostringstream out;
    // The run writes to standard output, which is caught here. The old buffer goes back right
    // after the run, before a failed check could leave the test and before the stream that catches
    // the text is gone.
    auto* old = std::cout.rdbuf(out.rdbuf());
    const int rc =
        runHeadless(opt, enginetest::testAssets(), [](Engine& e) { return std::make_unique<TinyApp>(e); });
    std::cout.rdbuf(old);
    EXPECT_EQ(rc, 0);
    const auto lines = parseLines(out.str());
    std::vector<std::string> logs;
    for (const auto& l : ofKind(lines, "log"))
        logs.push_back(l["text"]);
    EXPECT_EQ(logs,
              (std::vector<std::string>{"system  applicationStart", "tapped", "system  applicationExit"}));
    // The unknown command costs one error line; the run still goes on to its end and returns 0.
    EXPECT_EQ(ofKind(lines, "error").size(), 1u);
    // The test did not make this folder, so the run created it.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "docs"));
    opt.script = dir / "missing.txt";
    EXPECT_NE(
        runHeadless(opt, enginetest::testAssets(), [](Engine& e) { return std::make_unique<TinyApp>(e); }),
        0);
}

}  // namespace

// The picker, dropped files and typed text as the driver gives them to the game.
TEST_F(DriverTest, PickDropAndTypeReachTheGameAsTheHostsWouldHandThemOver) {
    std::vector<std::string> heard;
    // Writes path and text in brackets, so that blanks at their ends and a field filled by mistake
    // can be seen.
    eng().addSystemListener("files", [&](const SystemEvent& s) {
        if (s.type == "fileDropped" || s.type == "textInput")
            heard.push_back(s.type + " [" + s.path + "] [" + s.text + "]");
    });
    const auto red = (enginetest::testAssets() / "red.png").string();
    // Opens the picker once. The answer comes later from the script, and one without a file means
    // that the picker was cancelled.
    auto pickOnce = [&] {
        rig.platform().pickImage([&](std::optional<PickedFile> f) {
            heard.push_back(f ? "picked " + f->name + " " + std::to_string(f->bytes.size()) : "cancelled");
        });
    };
    pickOnce();
    auto lines = run("pick " + red + "\npick\ntype hello\ndrop " + red + "\n");
    const auto size = std::filesystem::file_size(red);
    // The picked file and the dropped one. "hello" must not be heard, as text input has not been
    // started.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], "picked red.png " + std::to_string(size));
    EXPECT_EQ(heard[1], "fileDropped [" + red + "] []");
    // A pick with no picker open, and text typed while text input is off, are the script's mistakes.
    auto errors = ofKind(lines, "error");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0]["line"], "pick");
    EXPECT_EQ(errors[1]["line"], "type hello");

    heard.clear();
    pickOnce();
    // Text input is on from here, so the same command now reaches the game.
    rig.platform().startTextInput();
    // The picked file does not exist, which the game hears as a cancel. The blanks between the
    // command and its text are dropped, but the one at the end is typed.
    run("pick " + red + ".missing\ntype  two words \n");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], "cancelled");
    EXPECT_EQ(heard[1], "textInput [] [two words ]");
}
