// The reliability harness: session, player, invariants, random play, replay and shrinking.
#include "Harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <utility>

#include "catalogue/OwnPictures.h"
#include "catalogue/PictureCatalogue.h"
#include "catalogue/ProgressText.h"
#include "screens/Kidsaw.h"

// Plays the game from script lines, in process through Session or as a child process through
// GameProcess, and judges what each line did. Random play or a recorded script supplies the lines;
// drive runs them one at a time, takes a dump after each, and hands the dumps before and after to
// one Checker. The Checker carries state from line to line (files seen, time the screen was
// entered, failed saves), so it must see the lines in order. A fatal finding becomes the run's
// failure, which shrink can cut down by replaying shorter scripts and which writeCase and readCase
// keep as text.
extern char** environ;

namespace reliability {

namespace {

// A final newline adds no empty line and empty text gives no lines, while blank lines inside the
// text are kept as empty strings.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        lines.push_back(l);
    }
    return lines;
}

// Rounds to a whole number, halves away from zero: 104.5 becomes "105" and -2.5 becomes "-3". The
// rounded text is both what is run and what is recorded, so a replay touches exactly the same
// points.
std::string fmt(double v) {
    std::ostringstream s;
    s << std::lround(v);
    return s.str();
}

// Every object of a layer, children of groups included, with the group's offset added.
void walk(const json& objects, double dx, double dy,
          const std::function<void(const json&, double, double)>& visit) {
    for (const json& o : objects) {
        // The visitor's return does not stop the descent: a group it skips still has its children
        // visited.
        visit(o, dx, dy);
        if (o.contains("children")) {
            // Only positions add up, a group's scale is not applied. A child at (10, 20) in a
            // group at (100, 50) is visited with the offset (100, 50), so it lies at (110, 70).
            walk(o["children"], dx + o.value("x", 0.0), dy + o.value("y", 0.0), visit);
        }
    }
}

// The two screens share their pieces and timers, so the checks below treat moving between them as
// staying in one place.
bool isPuzzleScreen(const std::string& s) {
    return s == "board" || s == "completion";
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Session

Session::Session(const fs::path& assets, const fs::path& documents, std::uint32_t seed, bool childLock) {
    // The rig comes first and goes last: the driver and the game both work on it.
    rig_ = std::make_unique<engine::headless::Rig>(assets, documents, seed);
    // As `kidsaw --child-lock` runs: full screen, the ways out behind the gate.
    rig_->platform().setChildLock(childLock);
    // Set before the game starts, because checkChildLock calls every dump that is not full screen
    // a fatal finding.
    rig_->platform().setFullscreen(childLock);
    // The driver first, so the start-up's lines are written too (as the kidsaw process does).
    struct Forward : engine::Application {
        // Holds the session by reference and looks at game_ anew on each call, since the game is
        // made only after the driver. As a class local to the constructor it may read the
        // session's private members.
        explicit Forward(const Session& s) : session(s) {}
        void start() override {}
        json dumpState() const override {
            // Until the game exists, and again after the destructor has reset it, the state is an
            // empty object, so a dump can still be merged.
            return session.game_ ? session.game_->dumpState() : json::object();
        }
        json query(const std::string& w) const override {
            return session.game_ ? session.game_->query(w) : nullptr;
        }
        const Session& session;
    };
    forward_ = std::make_unique<Forward>(*this);
    driver_ = std::make_unique<engine::headless::Driver>(*rig_, *forward_, out_);
    game_ = screens::newKidsaw(rig_->engine());
    game_->start();
    // Sent after start(), so the game is already running when the event arrives. The lines it
    // causes still count as start-up lines.
    rig_->engine().injectSystem({"system", "applicationStart", {}, {}});
    // Emptying the stream here keeps the start-up's lines out of the answer to the first run().
    startLines_ = takeLines();
}

// The exit event needs a living game, so it goes out first. Then the parts go in the reverse order
// of their making: the game and the driver use the rig, which must outlive both.
Session::~Session() {
    rig_->engine().injectSystem({"system", "applicationExit", {}, {}});
    game_.reset();
    driver_.reset();
    rig_.reset();
}

// Hands out each written line once. The text is emptied and the stream's state flags are cleared,
// so the driver goes on writing into a fresh stream.
std::vector<std::string> Session::takeLines() {
    auto lines = splitLines(out_.str());
    out_.str({});
    out_.clear();
    return lines;
}

std::vector<std::string> Session::run(const std::string& line) {
    driver_->runLine(line);
    return takeLines();
}

// The rig's dump with the game's own state merged in. "t" is the engine's clock, the same time
// that checkKeyBackTimer compares with the timers' "due".
json Session::dump() const {
    json d = rig_->dump();
    engine::headless::mergeInto(d, game_->dumpState());
    d["t"] = rig_->engine().clock().now();
    return d;
}

// Counts the input events a script line stands for. Lines that only pass time or report, such as
// wait, dump and screenshot, count 0, and so does an empty line.
int inputEvents(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) {
        w.push_back(s);
    }
    if (w.empty()) {
        return 0;
    }
    const std::string& c = w[0];
    if (c == "down" || c == "move" || c == "up" || c == "cancel" || c == "suspend" || c == "resume") {
        return 1;
    }
    if (c == "tap") {
        return 2;
    }
    if (c == "key") {
        // A third word makes it half a key press: "key back down" is one event, "key back" is a
        // press and a release.
        return w.size() > 2 ? 1 : 2;
    }
    if (c == "drag") {
        // The down, the up and the moves between. "drag 900 350 300 350 12" has six words, so it
        // counts 2 + 12 = 14; without the last number 10 moves are assumed, which makes 12.
        return 2 + (w.size() > 5 ? std::atoi(w[5].c_str()) : 10);
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// Pieces and the walker

namespace {

// Anything but a JSON integer reads as 0, which is below every valid piece number and, for "sedi",
// means not placed.
int idOf(const json& v) {
    return v.is_number_integer() ? v.get<int>() : 0;
}

}  // namespace

// Lists the boxes of the objects that have touch listeners, layers in the dump's order and the
// overlay last. Each Touchable points into `dump`, so the dump must outlive the list: keep it in a
// variable, as Walker::tap does, when the list is used past the call.
std::vector<Touchable> touchable(const json& dump) {
    std::vector<Touchable> out;
    const auto collect = [&out](const json& objects) {
        walk(objects, 0, 0, [&](const json& o, double dx, double dy) {
            if (o.value("listeners", json::array()).empty()) {
                return;
            }
            // The absolute value keeps a mirrored object's size positive: w 100 with xScale -0.5
            // gives 50.
            const double w = o.value("w", 0.0) * std::fabs(o.value("xScale", 1.0));
            const double h = o.value("h", 0.0) * std::fabs(o.value("yScale", 1.0));
            const bool centre = o.value("ref", "topLeft") == "center";
            // Left and top are brought to the top-left corner whatever the object's reference
            // point is. A centred object at x 200, 50 wide, gets left 175.
            out.push_back({dx + o.value("x", 0.0) - (centre ? w / 2 : 0),
                           dy + o.value("y", 0.0) - (centre ? h / 2 : 0), w, h, &o});
        });
    };
    for (const json& layer : dump["layers"]) {
        collect(layer["objects"]);
    }
    // The host's overlay (the grown-ups' gate) lies above every layer.
    if (dump.contains("overlay")) {
        collect(dump["overlay"]);
    }
    return out;
}

// Finds the pieces still to be placed, each with its box and the corner it must reach. The result
// holds copies, not pointers into the dump, so it may be taken from a temporary one. It is empty
// when no picture is chosen, when the layout is missing and when every piece is placed.
std::vector<LoosePiece> loosePieces(const json& dump, const app::Game& game) {
    const json& state = dump["state"];
    if (!state["currentSet"].is_number() || !state["currentPicture"].is_number() ||
        !state["setPictures"].is_array()) {
        return {};
    }
    const int picture = state["currentPicture"];
    // currentPicture counts from 1. The test keeps the index currentPicture - 1 inside
    // setPictures.
    if (picture < 1 || picture > static_cast<int>(state["setPictures"].size())) {
        return {};
    }
    const json layout = game.query("layout " + std::to_string(int(state["currentSet"])) + " " +
                                   state["setPictures"][picture - 1].get<std::string>());
    if (!layout.is_array() || layout.empty() || !layout[0].contains("sourSlozene")) {
        return {};
    }
    const json& places = layout[0]["sourSlozene"];
    std::vector<LoosePiece> out;
    for (const Touchable& b : touchable(dump)) {
        const json& o = *b.object;
        // Only objects with both fields are pieces, and one whose "sedi" is not 0 already sits in
        // its place.
        if (!o.contains("sedi") || !o.contains("ID") || idOf(o["sedi"]) != 0) {
            continue;
        }
        const int id = idOf(o["ID"]);
        // A piece's ID, counted from 1, picks its place. ID 3 uses places[2]; with sX 300 there,
        // the target is x 298.
        if (id >= 1 && id <= static_cast<int>(places.size())) {
            // The snap test compares the top-left corner with the place less 2 units on both axes.
            out.push_back({id, b.left, b.top, b.w, b.h, double(places[id - 1]["sX"]) - 2,
                           double(places[id - 1]["sY"]) - 2});
        }
    }
    return out;
}

// The line is noted before it runs, so lines() is the full script of the walk and output() is what
// that script wrote, in order.
void Walker::run(const std::string& line) {
    lines_.push_back(line);
    const auto written = session_.run(line);
    output_.insert(output_.end(), written.begin(), written.end());
}

// Cuts a wait into steps of at most 100 ms: 250 becomes 100, 100 and 50. Zero or less runs
// nothing.
void Walker::wait(int ms) {
    for (; ms > 0; ms -= 100) {
        run("wait " + std::to_string(std::min(ms, 100)));
    }
}

std::size_t Walker::count(const std::string& listener) const {
    std::size_t n = 0;
    const json dump = session_.dump();
    for (const Touchable& b : touchable(dump)) {
        for (const json& l : (*b.object)["listeners"]) {
            // The comparison adds 1 for each match, so an object that lists the listener twice is
            // counted twice.
            n += l == listener;
        }
    }
    return n;
}

// Taps the middle of the nth object, counted from 0, that has this listener. True means that a tap
// was run, not that the game answered it. False means no such object, and then no line is run or
// recorded.
bool Walker::tap(const std::string& listener, std::size_t nth) {
    const json dump = session_.dump();
    for (const Touchable& b : touchable(dump)) {
        for (const json& l : (*b.object)["listeners"]) {
            // nth goes down only on a match, because && skips the second half otherwise. With nth
            // 2 the first two matches see 2 and 1, and the third sees 0 and is tapped.
            if (l == listener && nth-- == 0) {
                run("tap " + fmt(b.left + b.w / 2) + " " + fmt(b.top + b.h / 2));
                return true;
            }
        }
    }
    return false;
}

void Walker::solvePuzzle() {
    // The bound ends the loop even if a piece refuses to snap. Every round takes a new dump, since
    // the last drag has changed which pieces are loose.
    for (int guard = 0; guard < 20; ++guard) {
        auto loose = loosePieces(session_.dump(), session_.game());
        if (loose.empty()) {
            break;
        }
        // The topmost piece first: placed pieces have no listener, so they let touches through.
        const LoosePiece& p = *std::max_element(loose.begin(), loose.end(),
                                                [](const auto& a, const auto& b) { return a.id < b.id; });
        // Both ends are shifted by half the piece's size, so the corner travels exactly from where
        // it is to its target. A piece at x 100, 60 wide, with target 298 is dragged from 130 to
        // 328, a move of 198.
        run("drag " + fmt(p.left + p.w / 2) + " " + fmt(p.top + p.h / 2) + " " + fmt(p.targetX + p.w / 2) +
            " " + fmt(p.targetY + p.h / 2) + " 8");
    }
    wait(1500);
}

std::string Walker::screen() const {
    return session_.dump().value("screen", "");
}

// A fixed walk that expects to begin on the main menu. A tap whose listener is absent leaves no
// line in the script, so a missing button changes the recorded tour as well as what it writes.
// `set` and `picture` count from 1. The waits between taps are part of the script, and changing
// one changes the times in its output.
void tour(Walker& w, int set, int picture) {
    w.run("dump");
    if (w.tap("mainInfoTouch")) {
        w.wait(300);
        w.tap("infoDalsiTouch");
        w.wait(300);
        w.run("dump");
        w.tap("infoZpetTouch");
        w.tap("infoBackTouch");
    }
    if (w.tap("mainSettTouch")) {
        for (const char* toggle :
             {"settSoundTouch", "settMusicTouch", "settEffectsTouch", "settObtiznostTouch"}) {
            w.tap(toggle);
            w.wait(400);
        }
        w.run("dump");
        w.tap("settBackTouch");
        // Opens the settings again and taps each switch a second time, now without waits between
        // the taps, before saving once more.
        w.tap("mainSettTouch");
        for (const char* toggle :
             {"settSoundTouch", "settMusicTouch", "settEffectsTouch", "settObtiznostTouch"}) {
            w.tap(toggle);
        }
        w.wait(400);
        w.tap("settBackTouch");
    }
    w.run("dump");
    w.tap("mainStartTouch");
    w.wait(1200);
    // One set per drag: away from the set wanted and back, then round to it (the strip starts on set 11).
    w.run("drag 900 350 300 350 12");
    w.wait(600);
    w.run("drag 300 350 900 350 12");
    w.wait(600);
    // Set 11 is where the strip starts, so it needs 11 % 11 = 0 drags. Set 3 needs three: 11 to 1,
    // to 2, to 3.
    for (int i = 0; i < set % 11; ++i) {
        w.run("drag 900 350 300 350 12");
        w.wait(600);
    }
    w.run("dump");
    w.tap("puzzleMenuVyberTouch");
    w.wait(1200);
    w.run("dump");
    // The fourth picture is match number 3, as tap counts from 0.
    w.tap("puzzlePodmenuZvireTouch", static_cast<std::size_t>(picture - 1));
    w.wait(500);
    w.run("dump");
    w.solvePuzzle();
    w.run("dump");
    w.wait(12000);  // the monkeyShow's sequence and the finished object's replay
    w.run("dump");
    w.tap("puzzleZvireHotovoTouch");
    w.wait(1000);
    // tap does nothing for a name that no object listens to, so the loop may try all seven
    // numbers.
    for (int n = 1; n <= 7; ++n) {
        w.tap("opice" + std::to_string(n) + "Touch");
    }
    w.wait(2000);
    w.run("dump");
    w.tap("puzzleBackTouch");
    w.wait(1200);
    w.run("dump");
    w.tap("puzzlePodmenuBackTouch");
    w.wait(1200);
    w.tap("puzzleMenuBackTouch");
    w.wait(500);
    w.run("dump");
}

// ---------------------------------------------------------------------------------------------------------
// Player

int Player::uniform(int lo, int hi) {
    // Both ends are included. Every choice draws from the one rng_, so adding, removing or moving
    // a draw changes all the actions that follow for the same seed.
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
}
double Player::real(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
}
bool Player::chance(double p) {
    // The draw starts at 0 and the test is a strict less-than, so a chance of 0 never comes true.
    return real(0, 1) < p;
}

// Stays in the middle four fifths of the box, away from edges where rounding could move the touch
// outside. A box from x 100, 50 wide, gives x from 105 to 145.
std::string Player::point(const Touchable& t) {
    return fmt(t.left + real(0.1, 0.9) * t.w) + " " + fmt(t.top + real(0.1, 0.9) * t.h);
}

// Starts from a point in the box and then replaces one coordinate, so the touch lies 1 to 40 units
// beyond one side. For a box from x 100 to 150 and a gap of 10, the left side gives x 90 and the
// right side 160.
std::string Player::beside(const Touchable& t) {
    const double gap = real(1, 40);
    double x = t.left + real(0, 1) * t.w, y = t.top + real(0, 1) * t.h;
    switch (uniform(0, 3)) {
        case 0:
            x = t.left - gap;
            break;
        case 1:
            x = t.left + t.w + gap;
            break;
        case 2:
            y = t.top - gap;
            break;
        default:
            y = t.top + t.h + gap;
            break;
    }
    return fmt(x) + " " + fmt(y);
}

std::string Player::anywhere() {
    // Now and then just off the drawing area, as a finger at the edge reports.
    return fmt(real(-20, 1300)) + " " + fmt(real(-20, 820));
}

// A drag of a loose piece to where it snaps. Without it a child's random drags would almost never finish a
// puzzle.
std::optional<std::string> Player::guidedPiece(const json& dump, const app::Game& game) {
    const auto loose = loosePieces(dump, game);
    if (loose.empty()) {
        return std::nullopt;
    }
    // Any loose piece, not the topmost: another piece may lie over it and take the touch instead,
    // as happens in real play.
    const LoosePiece& p = loose[static_cast<std::size_t>(uniform(0, int(loose.size()) - 1))];
    const double gx = real(0.3, 0.7) * p.w, gy = real(0.3, 0.7) * p.h;
    const double jitter = 25;
    // The grip point (gx, gy) is added at both ends and cancels out, so the corner lands on its
    // target give or take 25 units on each axis. With target 298 it ends between 273 and 323.
    return "drag " + fmt(p.left + gx) + " " + fmt(p.top + gy) + " " +
           fmt(p.targetX + real(-jitter, jitter) + gx) + " " + fmt(p.targetY + real(-jitter, jitter) + gy) +
           " " + std::to_string(uniform(2, 15));
}

// Chooses one action and returns its lines, never an empty list, because an empty list would end
// the run in drive. All points come from the dump given here, so the later lines of one action may
// touch things that its earlier lines have moved or removed.
std::vector<std::string> Player::next(const json& dump, const app::Game& game) {
    const auto all = touchable(dump);
    const auto pick = [&]() -> const Touchable& {
        // Needs at least one touchable object, for uniform(0, -1) is not a valid range. Each
        // caller tests all.empty() first.
        return all[static_cast<std::size_t>(uniform(0, int(all.size()) - 1))];
    };
    // One touch in five goes anywhere even when there are objects to hit.
    const auto somewhere = [&]() { return all.empty() || chance(0.2) ? anywhere() : point(pick()); };
    const auto touchId = [&]() { return std::to_string(uniform(1, 3)); };
    // Weights of the actions, in the order of the cases below.
    static const std::vector<double> weights = {30, 8, 4, 12, 5, 6, 4, 4, 8, 3, 2, 15, 25};
    // The weights add up to 126, so a plain tap (30) comes up about 24 times in 100 and a guided
    // piece (25), the default case, about 20. A new case needs its weight at the same position in
    // the list.
    const int action = std::discrete_distribution<int>(weights.begin(), weights.end())(rng_);
    switch (action) {
        case 0:  // a tap on something that answers touches
            return {"tap " + somewhere()};
        case 1:  // a tap just beside it
            return {"tap " + (all.empty() ? anywhere() : beside(pick()))};
        case 2:
            return {"tap " + anywhere()};
        case 3:  // a drag from an object to anywhere or onto another object
            return {"drag " + somewhere() + " " + somewhere() + " " + std::to_string(uniform(1, 20))};
        case 4: {  // a swipe across the screen (the carousel's strip)
            const double y = real(150, 600), x1 = real(100, 1180);
            return {"drag " + fmt(x1) + " " + fmt(y) + " " + fmt(x1 + real(-900, 900)) + " " +
                    fmt(y + real(-60, 60)) + " " + std::to_string(uniform(2, 30))};
        }
        case 5: {  // a touch that begins on one object, wanders, and ends on another
            std::vector<std::string> lines = {"down " + somewhere()};
            // From no to four moves. After a Back key or a suspension the loop carries on, so the
            // game also gets moves and an up for a touch that it may have dropped.
            for (int i = uniform(0, 4); i > 0; --i) {
                lines.push_back("wait " + std::to_string(uniform(1, 300)));
                lines.push_back("move " + somewhere());
                // The Back key or the tablet's suspension while the finger is still down.
                if (chance(0.1)) {
                    lines.push_back(chance(0.7) ? "key back" : "suspend");
                }
            }
            lines.push_back("up " + somewhere());
            return lines;
        }
        case 6:  // a touch the system cancels
            return {"down " + somewhere(), "wait " + std::to_string(uniform(0, 500)), "move " + somewhere(),
                    "cancel " + somewhere()};
        case 7: {  // two fingers at once, lifted in either order
            // The first finger is 1 to 3 and the second 4 to 6, so the two can never have the same
            // number.
            const std::string a = touchId(), b = std::to_string(3 + uniform(1, 3));
            std::vector<std::string> lines = {
                "down " + somewhere() + " " + a, "down " + somewhere() + " " + b,
                "move " + somewhere() + " " + a, "move " + somewhere() + " " + b};
            if (chance(0.5)) {
                lines.push_back("up " + somewhere() + " " + a);
                lines.push_back("up " + somewhere() + " " + b);
            } else {
                lines.push_back("up " + somewhere() + " " + b);
                lines.push_back("up " + somewhere() + " " + a);
            }
            return lines;
        }
        case 8: {  // the Back key, whole or half
            // One time in four only the press, one in four only the release, and otherwise the
            // whole key.
            const int how = uniform(0, 3);
            if (how == 0) {
                return {"key back down"};
            }
            if (how == 1) {
                return {"key back up"};
            }
            return {"key back"};
        }
        case 9: {  // mashed keys
            static const char* keys[] = {"back", "escape", "a", "space", "return", "menu", "f11", "volumeup"};
            std::vector<std::string> lines;
            for (int i = uniform(1, 6); i > 0; --i) {
                const std::string k = keys[uniform(0, 7)];
                lines.push_back(chance(0.7) ? "key " + k : "key " + k + (chance(0.5) ? " down" : " up"));
            }
            return lines;
        }
        case 10:  // the tablet put away and taken out again
            // One time in five only half of the pair is sent: a suspend without its resume, or a
            // resume without a suspend before it.
            return chance(0.8)
                       ? std::vector<std::string>{"suspend", "wait " + std::to_string(uniform(0, 3000)),
                                                  "resume"}
                       : std::vector<std::string>{chance(0.5) ? "suspend" : "resume"};
        case 11: {  // waits from one frame to several seconds, most of them short
            // Even on a logarithmic scale: about half of the waits are shorter than 77 ms, the
            // square root of 6000, yet some last for seconds.
            const double ms = std::exp(real(std::log(1.0), std::log(6000.0)));
            return {"wait " + fmt(ms)};
        }
        default:
            if (auto drag = guidedPiece(dump, game)) {
                return {*drag, "wait " + std::to_string(uniform(0, 800))};
            }
            // With no loose piece, as on every screen without a puzzle, this action turns into a
            // short wait.
            return {"wait " + std::to_string(uniform(1, 100))};
    }
}

// ---------------------------------------------------------------------------------------------------------
// Ownership tables

const OwnershipTables& OwnershipTables::standard() {
    // Built on the first call and kept to the end of the program, so the returned reference stays
    // valid.
    static const OwnershipTables t = [] {
        OwnershipTables o;
        // These keys are also the list of known screens: checkOwnership stops early for a name
        // that is not here. A new screen must be added here before its other tables are used.
        o.layers = {{"main", {"sceneGroup", "mainMenuGroup"}},
                    {"info", {"sceneGroup"}},
                    {"settings", {"sceneGroup", "settButtonsGroup", "settFishGroup"}},
                    {"carousel", {"sceneGroup", "selectionGroup"}},
                    {"chooser", {"sceneGroup", "selectionGroup", "podmenuGroup"}},
                    {"board", {"sceneGroup", "piecesGroup", "puzzleButtonsGroup"}},
                    {"completion", {"sceneGroup", "piecesGroup", "puzzleButtonsGroup", "opiceGroup"}},
                    {"pictures", {"sceneGroup", "selectionGroup", "puzzleButtonsGroup"}}};
        // One listener may stand under several screens, as infoLinkTouch does. A name that is
        // missing everywhere gives only a remark, while a name listed only under other screens is
        // a fatal finding.
        o.touch = {
            {"main", {"mainStartTouch", "mainSettTouch", "mainInfoTouch", "infoLinkTouch"}},
            {"info",
             {"infoBackTouch", "infoDalsiTouch", "infoZpetTouch", "infoLinkTouch", "menuLinkTouch",
              "ownPicturesTouch"}},
            {"pictures", {"ownBackTouch", "ownAddTouch", "ownRemoveTouch", "ownCountTouch"}},
            {"settings",
             {"settSoundTouch", "settMusicTouch", "settEffectsTouch", "settObtiznostTouch", "settBackTouch"}},
            {"carousel",
             {"puzzleMenuVyberTouch", "puzzleMenuBackTouch", "infoLinkTouch", "infoLinkTryTouch"}},
            {"chooser", {"puzzlePodmenuBackTouch", "puzzlePodmenuZvireTouch"}},
            {"board", {"puzzleDilekTouch", "puzzleBackTouch"}},
            {"completion",
             {"puzzleBackTouch", "puzzleZvireHotovoTouch", "opice1Touch", "opice2Touch", "opice3Touch",
              "opice5Touch", "opice6Touch", "opice7Touch", "puzzleDilekTouch"}}};
        // An empty set means that the screen has no timers of its own, so a timer listed for
        // another screen is fatal there.
        o.timers = {{"main", {}},
                    {"info", {}},
                    {"settings", {}},
                    {"carousel", {"keyBackTimer", "promoTimer"}},
                    {"chooser", {"keyBackTimer"}},
                    {"board", {"keyBackTimer"}},
                    {"completion", {"keyBackTimer", "hotovoTimer"}},
                    {"pictures", {}}};
        // The gate's key listener is not in this table; checkOwnership lets it pass while the gate
        // is open.
        o.keys = {{"main", {}},
                  {"info", {"infoKeyBackTouch"}},
                  {"settings", {"settKeyBackTouch"}},
                  {"carousel", {"menuKeyBackTouch"}},
                  {"chooser", {"podmenuKeyBackTouch"}},
                  {"board", {"puzzleKeyBackTouch"}},
                  {"completion", {"puzzleKeyBackTouch"}},
                  {"pictures", {"ownKeyBackTouch", "ownNameKey"}}};
        return o;
    }();
    return t;
}

// ---------------------------------------------------------------------------------------------------------
// Checker

Checker::Checker(fs::path documents, const app::Game& game, bool childLock)
    : documents_(std::move(documents)), childLock_(childLock) {
    // Remembers how many pictures each set has, since checkFiles derives the exact length of a
    // progress file from it. Files of set numbers outside 1 to 11 count as stray.
    for (int set = 1; set <= 11; ++set) {
        setSizes_[set] = static_cast<int>(game.pictures.selectSet(set).size());
    }
}

namespace {

// The monkeyShow's steps, its sounds and its timers all carry "opice" (its timers are named after its steps).
bool monkeyName(const std::string& name) {
    return name.rfind("opice", 0) == 0;
}

// Whether `name` belongs to `screen` in `table`: "yes", "other" (another screen's name) or "unknown".
std::string owner(const std::map<std::string, std::set<std::string>>& table, const std::string& screen,
                  const std::string& name, bool monkeyOnPuzzle) {
    // The prefix decides without the table: opice3Touch is "yes" on the board and on the
    // completion screen and "other" everywhere else.
    if (monkeyOnPuzzle && monkeyName(name)) {
        return isPuzzleScreen(screen) ? "yes" : "other";
    }
    // The screen's own names are tried first, because a shared name would otherwise be found under
    // another screen and be called "other".
    const auto own = table.find(screen);
    if (own != table.end() && own->second.count(name)) {
        return "yes";
    }
    for (const auto& [s, names] : table) {
        if (names.count(name)) {
            return "other";
        }
    }
    return "unknown";
}

}  // namespace

void Checker::checkOwnership(const json& after, std::vector<Finding>& out) const {
    const OwnershipTables& t = OwnershipTables::standard();
    const std::string screen = after.value("screen", "");
    // An empty name or "none" is fatal; any other unknown name is only a remark. Either way the
    // rest is skipped, as t.layers.at(screen) below would throw.
    if (!t.layers.count(screen)) {
        out.push_back({screen == "none" || screen.empty(), "screen", "unknown screen name " + screen});
        return;
    }
    const auto judge = [&](const std::map<std::string, std::set<std::string>>& table, const std::string& name,
                           const std::string& rule, bool monkeyShow) {
        // Another screen's name means that something was left behind, which is fatal. A name in no
        // table is only remarked on, so something new in the game does not fail a run until it is
        // listed.
        const std::string who = owner(table, screen, name, monkeyShow);
        if (who == "other") {
            out.push_back({true, rule, rule + " " + name + " of another screen on " + screen});
        } else if (who == "unknown") {
            out.push_back({false, rule, rule + " " + name + " on " + screen + " is in no table"});
        }
    };
    // The grown-ups' gate of the child lock is a shared piece shown over any screen: while it is open its
    // group in the host's overlay, its touch listeners and its key listener belong to whichever screen it
    // is over, and it is there exactly while the dump says it is open. Nothing else is in the overlay.
    const bool gateOpen = !after["state"].value("gate", json()).is_null();
    // Counted rather than noted as present, so that two gates on top of each other are found too.
    int gates = 0;
    for (const json& o : after.value("overlay", json::array())) {
        if (o.value("name", "") == "adultGate") {
            ++gates;
        } else {
            out.push_back(
                {true, "overlay", o.value("name", o.value("kind", "")) + " in the overlay on " + screen});
        }
    }
    for (const json& layer : after["layers"]) {
        const std::string name = layer["name"];
        const json& objects = layer["objects"];
        // An empty layer may stay behind on any screen; only objects left in a foreign layer are
        // reported.
        if (!objects.empty() && !t.layers.at(screen).count(name)) {
            out.push_back({true, "layers",
                           name + " holds " + std::to_string(objects.size()) + " objects on " + screen});
        }
        walk(objects, 0, 0, [&](const json& o, double, double) {
            for (const json& l : o.value("listeners", json::array())) {
                judge(t.touch, l.get<std::string>(), "touch", true);
            }
        });
    }
    if (gates != (gateOpen ? 1 : 0)) {
        out.push_back(
            {true, "gate",
             std::to_string(gates) + " gates shown while the gate is " + (gateOpen ? "open" : "closed")});
    }
    for (const json& timer : after["timers"]) {
        judge(t.timers, timer["name"].get<std::string>(), "timers", true);
    }
    for (const json& key : after["keyListeners"]) {
        // With the gate closed, a leftover adultGateKey goes on to judge, which finds it in no
        // table and makes a remark.
        if (!(gateOpen && key == "adultGateKey")) {
            judge(t.keys, key.get<std::string>(), "keys", false);
        }
    }
}

// keyBackTimer is started by each screen that uses it as it starts: one at most, and never one older than
// the screen shown (the board and the completion screen count as one screen).
void Checker::checkKeyBackTimer(const json& before, const json& after, std::vector<Finding>& out) {
    const auto group = [](const json& d) {
        const std::string s = d.value("screen", "");
        return isPuzzleScreen(s) ? std::string("puzzle") : s;
    };
    if (group(before) != group(after)) {
        // The new screen appeared somewhere within the line just run, so the time before that line
        // is the earliest it can have started. Moving from the board to the completion screen
        // leaves entered_ as it was.
        entered_ = before.value("t", 0.0);
    }
    int pending = 0;
    for (const json& timer : after["timers"]) {
        if (timer["name"] != "keyBackTimer") {
            continue;
        }
        ++pending;
        // The timer runs for 1000 ms, so one started on this screen cannot be due before entered_
        // + 1000. With the screen entered at 5000, a timer due at 5800 was started before it and
        // is reported; one due at 6000 passes. The thousandth allows for rounding.
        if (double(timer["due"]) < entered_ + 1000 - 1e-3) {
            out.push_back({true, "timers",
                           "keyBackTimer due at " + std::to_string(double(timer["due"])) + " is older than " +
                               after.value("screen", "") + ", shown since " + std::to_string(entered_)});
        }
    }
    if (pending > 1) {
        out.push_back({true, "timers", std::to_string(pending) + " keyBackTimers pending"});
    }
}

namespace {

enum class SoundClass { Music, Puzzle, Unknown };

// The whole name must match: puzzleMenuBack3.ogg is music and ok2.wav a puzzle sound, while
// book.wav is unknown. The patterns are static, so they are compiled once and not for every sound.
SoundClass classify(const std::string& file) {
    static const std::regex music("puzzleMenuBack[0-9]+\\.ogg");
    static const std::regex puzzle(
        "ok[0-9]*\\.wav|ko\\.wav|a01_[0-9]{4}a?\\.ogg|padak\\.wav|brzda\\.wav|auto\\.wav|skok\\.wav|skejt\\."
        "wav|"
        "zonglovani\\.wav");
    if (std::regex_match(file, music)) {
        return SoundClass::Music;
    }
    if (std::regex_match(file, puzzle)) {
        return SoundClass::Puzzle;
    }
    return SoundClass::Unknown;
}

}  // namespace

void Checker::checkSounds(const json& before, const json& after, const std::vector<std::string>& output,
                          std::vector<Finding>& out) const {
    const std::string s0 = before.value("screen", ""), s1 = after.value("screen", "");
    // Either side of the line is enough, since a sound may have been played just before the line
    // left the puzzle or just after it entered.
    const bool puzzleInvolved = isPuzzleScreen(s0) || isPuzzleScreen(s1);
    for (const std::string& line : output) {
        // Parsed without exceptions: a line that is not JSON is passed over.
        const json j = json::parse(line, nullptr, false);
        if (j.is_discarded() || j.value("kind", "") != "sound" || j.value("event", "") != "play") {
            continue;
        }
        const std::string file = j.value("file", "");
        const SoundClass c = classify(file);
        // Music passes here on every screen; whether it may go on playing is tested below on the
        // channels.
        if (c == SoundClass::Unknown) {
            out.push_back({false, "sound", "sound " + file + " is in no table"});
        } else if (c == SoundClass::Puzzle && !puzzleInvolved) {
            out.push_back({true, "sound", file + " played on " + s1 + " (from " + s0 + ")"});
        }
    }
    // The speech and effect channels are the completion screen's and the monkeyShow's; the clean-up stops
    // them.
    if (!puzzleInvolved) {
        for (const json& c : after["audio"]["channels"]) {
            if (c["channel"] == app::Sounds::speechChannel || c["channel"] == app::Sounds::effectChannel) {
                out.push_back({true, "sound",
                               "channel " + std::to_string(int(c["channel"])) + " still plays " +
                                   c["file"].get<std::string>() + " on " + s1});
            }
        }
    }
    // The board and the completion screen play no music: the chooser stopped it when the picture was tapped.
    if (isPuzzleScreen(s0) && isPuzzleScreen(s1)) {
        for (const json& c : after["audio"]["channels"]) {
            if (c["channel"] == app::Sounds::musicChannel) {
                out.push_back({true, "sound", "music " + c["file"].get<std::string>() + " plays on " + s1});
            }
        }
    }
    // Judged from the first dump after the puzzle screen, with no line of grace as the channels
    // have. Before any puzzle was shown the stars are not looked at.
    if (!isPuzzleScreen(s1) && puzzleVisited_ && after.contains("stars")) {
        const json& stars = after["stars"];
        if (stars.value("count", 0) != 0 || !stars.value("emitters", json::array()).empty()) {
            out.push_back(
                {true, "stars", "stars left after the puzzle screen, on " + s1 + ": " + stars.dump()});
        }
    }
}

namespace {

// Exactly `lines` flags with a newline between them and none at the end. Four flags make 2 * 4 - 1
// = 7 bytes, such as T, newline, F, newline, T, newline, F.
bool tfLines(const std::string& bytes, std::size_t lines) {
    if (bytes.size() != 2 * lines - 1) {
        return false;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Even positions hold the flags and odd ones the newlines, which is why the loops in
        // checkFiles step by 2.
        if (i % 2 == 0 ? (c != 'T' && c != 'F') : c != '\n') {
            return false;
        }
    }
    return true;
}

}  // namespace

// Reads the whole folder after the line, tests each file by itself and then against files_, the
// folder as it was at the last call. A file seen for the first time has nothing to be compared
// with.
void Checker::checkFiles(const json& before, const json& after, std::vector<Finding>& out) {
    static const std::regex progress("puzzleMenu([0-9]+)\\.dat");
    std::map<std::string, std::string> now;
    std::error_code ec;
    // The error code turns a folder that cannot be opened into an empty listing instead of an
    // exception, so a run without a documents folder can be checked too.
    for (const auto& entry : fs::directory_iterator(documents_, ec)) {
        if (entry.is_directory(ec)) {
            continue;  // the own pictures' photos: the store's tests look after them
        }
        const std::string name = entry.path().filename().string();
        const std::string bytes = readAll(entry.path());
        std::smatch m;
        if (name == "settings.dat") {
            if (!tfLines(bytes, 4)) {
                out.push_back(
                    {true, "files", "settings.dat is not 7 bytes of T/F lines: " + json(bytes).dump()});
            }
        } else if (std::regex_match(name, m, progress) && setSizes_.count(std::stoi(m[1]))) {
            // A set of 8 pictures must have a file of 15 bytes.
            if (!tfLines(bytes, static_cast<std::size_t>(setSizes_.at(std::stoi(m[1]))))) {
                out.push_back(
                    {true, "files", name + " is not 2n - 1 bytes of T/F lines: " + json(bytes).dump()});
            }
        } else if (name == catalogue::kOwnRecordFile || name == catalogue::kOwnProgressFile) {
            // The own pictures' record and progress: every line one the store reads back.
            static const std::regex recordLine("[1-9][0-9]*\t(6|9|12)\t[^\t\n]+");
            static const std::regex progressLine("[1-9][0-9]*");
            std::istringstream lines(bytes);
            for (std::string line; std::getline(lines, line);) {
                // A record line is a number without leading zeros, then 6, 9 or 12, then a name
                // that is not empty, parted by tabs. A progress line is the number alone.
                if (!std::regex_match(line, name == catalogue::kOwnRecordFile ? recordLine : progressLine)) {
                    out.push_back(
                        {true, "files", name + " has a line the store cannot read: " + json(line).dump()});
                }
            }
        } else {
            out.push_back({true, "files", "stray file " + name + " in the documents folder"});
            // A stray file is not remembered, so its going away later is not reported as a loss.
            continue;
        }
        now[name] = bytes;
    }
    // settings.dat is written by the settings screen's back button only, and the main menu reads it at
    // every start: on the main menu the settings in force are the file's.
    const std::string s0 = before.value("screen", ""), s1 = after.value("screen", "");
    const auto settings = now.find("settings.dat");
    const auto oldSettings = files_.find("settings.dat");
    // The one line allowed to change the file is the one that leads from the settings screen to
    // the main menu. The file's first appearance is not a change, as there is no older copy.
    if (settings != now.end() && oldSettings != files_.end() && settings->second != oldSettings->second &&
        !(s0 == "settings" && s1 == "main")) {
        out.push_back({true, "settings", "settings.dat changed on " + s1 + " (from " + s0 + ")"});
    }
    // After a failed save the settings in force rightly differ from the file, so the comparison is
    // off for the rest of the run. The size test keeps the loop's last index, 6, inside the bytes.
    if (settings != now.end() && s1 == "main" && settings->second.size() == 7 && !settingsUnsaved_) {
        json file = json::array();
        for (std::size_t i = 0; i < 7; i += 2) {
            file.push_back(settings->second[i] == 'T');
        }
        if (after["settings"] != file) {
            out.push_back({true, "settings",
                           "the main menu's settings " + after["settings"].dump() + " are not the file's " +
                               file.dump()});
        }
    }
    // A completed picture stays completed unless it was chosen again on its chooser.
    const json& st = after["state"];
    for (const auto& [name, old] : files_) {
        const auto it = now.find(name);
        if (it == now.end()) {
            out.push_back({true, "files", name + " disappeared"});
            continue;
        }
        std::smatch m;
        if (!std::regex_match(name, m, progress)) {
            continue;
        }
        const int set = std::stoi(m[1]);
        // Only a T that became F matters; a new completion is welcome at any time. The loop ends
        // with the shorter of the two texts, so a file cut short cannot be read past its end.
        for (std::size_t i = 0; i < old.size() && i < it->second.size(); i += 2) {
            if (old[i] != 'T' || it->second[i] != 'F') {
                continue;
            }
            // The flag at offset i belongs to picture i / 2 + 1, so offset 4 is picture 3.
            const int k = static_cast<int>(i / 2) + 1;
            // Choosing a completed picture starts it afresh. That is accepted only if the line
            // began on the chooser and the state now names exactly this set and picture.
            const bool chosen = before.value("screen", "") == "chooser" && st["currentSet"] == set &&
                                st["currentPicture"] == k;
            if (!chosen) {
                out.push_back({true, "completed",
                               "picture " + std::to_string(k) + " of set " + std::to_string(set) +
                                   " lost its completion on " + after.value("screen", "")});
            }
        }
    }
    // A chooser just built shows each picture as its file has it: "b" for completed, "a" for not.
    const auto file =
        st["currentSet"].is_number() ? now.find(catalogue::progressFileName(st["currentSet"])) : now.end();
    // Tested only on the line that enters the chooser, when its buttons have just been made from
    // the file.
    if (s1 == "chooser" && s0 != "chooser" && file != now.end()) {
        static const std::regex button(".*([ab])\\.png");
        for (const json& layer : after["layers"]) {
            for (const json& o : layer["objects"]) {
                std::smatch m;
                const std::string f = o.value("file", "");
                const int k = o.contains("ID") ? idOf(o["ID"]) : 0;
                // Picture k has its flag at offset 2k - 2, so picture 3 reads byte 4. Objects
                // outside the group, without a number, with another kind of file name or beyond
                // the end of the file are passed over.
                if (layer["name"] != "selectionGroup" || k < 1 || !std::regex_match(f, m, button) ||
                    static_cast<std::size_t>(2 * k - 2) >= file->second.size()) {
                    continue;
                }
                if ((m[1] == "b") != (file->second[static_cast<std::size_t>(2 * k - 2)] == 'T')) {
                    out.push_back({true, "chooser",
                                   "picture " + std::to_string(k) + " shows " + f + " but " + file->first +
                                       " says " + file->second[static_cast<std::size_t>(2 * k - 2)]});
                }
            }
        }
    }
    // Last of all, since every comparison above needs the folder of the call before.
    files_ = std::move(now);
}

// In the child lock the child never leaves the game: no link opened, no quit, never out of full screen,
// never on the settings screen.
void Checker::checkChildLock(const json& after, const std::vector<std::string>& output,
                             std::vector<Finding>& out) const {
    for (const std::string& l : output) {
        const json j = json::parse(l, nullptr, false);
        const std::string kind = j.is_discarded() ? "" : j.value("kind", "");
        // A fullscreen line that does not say "on" is taken as switching it on; only an explicit
        // false is a way out.
        if (kind == "open" || kind == "quit" || (kind == "fullscreen" && !j.value("on", true))) {
            out.push_back({true, "childLock", "in the child lock: " + l});
        }
    }
    if (after.value("screen", "") == "settings") {
        out.push_back({true, "childLock", "in the child lock: the settings screen was reached"});
    }
    if (!after["host"].value("fullscreen", false)) {
        out.push_back({true, "childLock", "in the child lock: not full screen"});
    }
}

// Call once for each line run, in order: files_, entered_, settingsUnsaved_ and puzzleVisited_
// carry over from call to call, and a skipped line would blame its changes on the next one. The
// line itself is not needed for any rule.
std::vector<Finding> Checker::check(const std::string& /*line*/, const json& before, const json& after,
                                    const std::vector<std::string>& output) {
    std::vector<Finding> out;
    for (const std::string& l : output) {
        if (l.find("\"kind\":\"error\"") != std::string::npos) {
            out.push_back({true, "error", l});
        }
        // Once set it stays set. It is brought up to date before checkFiles, so the very line
        // whose save failed is already judged by it.
        settingsUnsaved_ = settingsUnsaved_ || l.find("settings: cannot write") != std::string::npos;
    }
    checkOwnership(after, out);
    if (childLock_) {
        checkChildLock(after, output, out);
    }
    checkKeyBackTimer(before, after, out);
    checkSounds(before, after, output, out);
    checkFiles(before, after, out);
    puzzleVisited_ = puzzleVisited_ || isPuzzleScreen(after.value("screen", ""));
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// Runs

namespace {

// Runs lines from `source` until it gives none or a fatal finding stops the run.
template <typename Source>
RunResult drive(const RunOptions& options, Source&& source) {
    // Declared before the session so that it is destroyed after it: the folder is still there
    // while the game handles its exit event.
    ScratchDir docs("rely-docs");
    for (const auto& [name, bytes] : options.documents) {
        // Names may contain folders, so the parents are made first. All files must be in place
        // before the session is made, because its constructor starts the game.
        fs::create_directories((docs.path() / name).parent_path());
        std::ofstream(docs.path() / name, std::ios::binary) << bytes;
    }
    RunResult r;
    Session session(options.assets, docs.path(), options.seed, options.childLock);
    r.output = session.startLines();
    Checker checker(docs.path(), session.game(), options.childLock);
    json before = session.dump();
    // With the same dump on both sides nothing can have changed. The call serves to give the
    // checker the files as they are after the start, the baseline for the first line.
    checker.check("", before, before, r.output);
    for (;;) {
        // The source sees the newest dump, but it is asked again only when all the lines it gave
        // have been run.
        const std::vector<std::string> lines = source(before, session.game());
        if (lines.empty()) {
            break;
        }
        for (const std::string& line : lines) {
            // Noted before it runs, so a failing line is in the record and failedLine is simply
            // the last index at that moment.
            r.lines.push_back(line);
            r.events += inputEvents(line);
            const auto written = session.run(line);
            r.output.insert(r.output.end(), written.begin(), written.end());
            json after = session.dump();
            ++r.screens[after.value("screen", "")];
            // Counts the change from closed to open, so a gate that stays open over many lines
            // counts once.
            if (before["state"].value("gate", json()).is_null() &&
                !after["state"].value("gate", json()).is_null()) {
                ++r.gateOpenings;
            }
            for (Finding& f : checker.check(line, before, after, written)) {
                if (!f.fatal) {
                    ++r.remarks[f.what];
                } else if (!r.failure) {
                    r.failure = f;
                    r.failedLine = r.lines.size() - 1;
                }
            }
            before = std::move(after);
            if (r.failure && options.stopAtFirst) {
                return r;
            }
        }
    }
    return r;
}

}  // namespace

// Plays `steps` actions of the random player. An action can be several lines, so the run usually
// has more lines than steps. The starting files go into a local copy of the options: replay makes
// none of its own and needs the same documents passed in to start alike.
RunResult randomPlay(const RunOptions& given, int steps) {
    // Odd seeds start from an earlier run's files: some pictures completed, some settings off.
    RunOptions options = given;
    std::mt19937 files(given.seed);
    // Documents given by the caller are kept, even for an odd seed.
    if (given.seed % 2 == 1 && options.documents.empty()) {
        const auto flag = [&] { return files() % 2 ? 'T' : 'F'; };
        // Four flags with newlines between them, the 7 bytes that checkFiles expects of
        // settings.dat.
        options.documents["settings.dat"] = {flag(), '\n', flag(), '\n', flag(), '\n', flag()};
        for (int set = 1; set <= 11; ++set) {
            std::vector<bool> flags(catalogue::PictureCatalogue().selectSet(set).size());
            for (auto&& f : flags) {
                // About one picture in three starts as completed.
                f = files() % 3 == 0;
            }
            options.documents[catalogue::progressFileName(set)] = catalogue::progressText(flags);
        }
    }
    // The seed is spread over 32 bits, wrapping on overflow, so that the player's draws do not
    // repeat those of `files`, which was started with the plain seed. Seed 0 gives 7.
    Player player(options.seed * 2654435761u + 7);
    int left = steps;
    return drive(options, [&](const json& dump, const app::Game& game) {
        // When the steps are used up the empty list tells drive to stop.
        return left-- > 0 ? player.next(dump, game) : std::vector<std::string>{};
    });
}

// Gives drive the whole script as one batch and then an empty list, which ends the run. The lines
// are run as they stand, whatever the dumps show.
RunResult replay(const RunOptions& options, const std::vector<std::string>& lines) {
    bool given = false;
    return drive(options, [&](const json&, const app::Game&) {
        if (given) {
            return std::vector<std::string>{};
        }
        given = true;
        return lines;
    });
}

// Each candidate is replayed from the start in a new session with the same options, so the time
// grows with the number of candidates and their length. `lines` should break `rule` to begin with;
// only shorter scripts that still break it replace them.
std::vector<std::string> shrink(const RunOptions& options, std::vector<std::string> lines,
                                const std::string& rule) {
    const auto fails = [&](const std::vector<std::string>& candidate) {
        const RunResult r = replay(options, candidate);
        // Breaking some other rule does not count, or the shrinking could drift to a different
        // failure.
        return r.failure && r.failure->rule == rule;
    };
    // Delta debugging: drop chunks of halving size while the same rule still breaks.
    std::size_t chunk = std::max<std::size_t>(1, lines.size() / 2);
    for (;;) {
        bool removed = false;
        for (std::size_t start = 0; start < lines.size();) {
            const auto from = lines.begin() + static_cast<long>(start);
            const auto to = lines.begin() + static_cast<long>(std::min(lines.size(), start + chunk));
            std::vector<std::string> candidate(lines.begin(), from);
            candidate.insert(candidate.end(), to, lines.end());
            // The empty script is never tried, so at least one line remains of a script that had
            // any.
            if (!candidate.empty() && fails(candidate)) {
                lines = std::move(candidate);
                removed = true;
            } else {
                // Only a chunk that must stay is stepped over. After a removal `start` stands
                // still, because the next lines have moved up to it. Of A B C D E with only D
                // needed and chunks of 2, A B goes, C D stays and E goes; then chunks of 1 drop C.
                start += chunk;
            }
        }
        // A full pass of single lines that removes nothing ends the search: no one line can be
        // dropped any more.
        if (chunk == 1 && !removed) {
            break;
        }
        // The chunk is halved only after a pass without success, since one removal may make others
        // of the same size possible. Eight lines start with chunks of 4, then 2, then 1.
        if (!removed) {
            chunk /= 2;
        }
    }
    return lines;
}

// ---------------------------------------------------------------------------------------------------------
// Cases and helpers

Case readCase(const fs::path& file) {
    // A seed or rule that the file does not name keeps the value a new Case has. Other lines
    // beginning with # are comments, and blank ones are skipped.
    Case c;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# seed ", 0) == 0) {
            c.seed = static_cast<std::uint32_t>(std::stoul(line.substr(7)));
        } else if (line.rfind("# rule ", 0) == 0) {
            c.rule = line.substr(7);
        } else if (!line.empty() && line[0] != '#') {
            c.lines.push_back(line);
        }
    }
    return c;
}

// Writes the form that readCase reads. `what` must be a single line: a second one would have no #
// in front and would be read back as part of the script.
void writeCase(const fs::path& file, const Case& c, const std::string& what) {
    std::ofstream out(file);
    out << "# A shrunk random-play run that once broke an invariant: " << what << "\n";
    out << "# seed " << c.seed << "\n# rule " << c.rule << "\n";
    for (const std::string& l : c.lines) {
        out << l << "\n";
    }
}

// Reads the bytes unchanged. A file that is missing or cannot be opened gives an empty string, the
// same as an empty file.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Starts the game and returns its process id, or -1 if it could not be started. The options are
// taken by value because argv needs pointers to writable text, and they are gathered after the
// insert, which may move the strings. The caller has to wait for the process.
pid_t spawnKidsaw(std::vector<std::string> options, const posix_spawn_file_actions_t* actions) {
    options.insert(options.begin(), KIDSAW_EXECUTABLE);
    std::vector<char*> argv;
    for (auto& a : options) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    return ::posix_spawn(&pid, KIDSAW_EXECUTABLE, actions, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// Makes real folders but only links to the files, so a test can replace or delete a file in the
// copy without touching the original. Writing through a link would change the original. `copy`
// must already exist for files at the top level, and `pristine` should be absolute, as a relative
// link is resolved from the link's own folder.
void linkCopy(const fs::path& pristine, const fs::path& copy) {
    for (const auto& entry : fs::recursive_directory_iterator(pristine)) {
        const fs::path rel = fs::relative(entry.path(), pristine);
        if (entry.is_directory()) {
            fs::create_directories(copy / rel);
        } else {
            fs::create_symlink(entry.path(), copy / rel);
        }
    }
}

GameProcess::GameProcess(const fs::path& assets, const fs::path& documents, std::uint32_t seed,
                         const fs::path& stderrFile, const std::vector<std::string>& options) {
    // A write to a game that has ended fails instead of ending the test.
    ::signal(SIGPIPE, SIG_IGN);
    // In each pair [0] is the end to read from and [1] the end to write to.
    int toGame[2], fromGame[2];
    // With O_CLOEXEC the game does not inherit these descriptors. Otherwise it would hold the
    // writing end of its own input and never see that input end. The copies made by dup2 below do
    // not carry the flag and stay open.
    if (::pipe2(toGame, O_CLOEXEC) != 0) {
        return;
    }
    if (::pipe2(fromGame, O_CLOEXEC) != 0) {
        ::close(toGame[0]), ::close(toGame[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toGame[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromGame[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> arguments{"--headless",       "--assets", assets.string(),     "--documents",
                                       documents.string(), "--seed",   std::to_string(seed)};
    // The caller's options come after the fixed ones.
    arguments.insert(arguments.end(), options.begin(), options.end());
    pid_ = spawnKidsaw(std::move(arguments), &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toGame[0]);
    ::close(fromGame[1]);
    // Only this side's two ends are kept. The game's ends are closed here, so a read reports the
    // end once the game is gone, and a write to it fails.
    in_ = toGame[1];
    out_ = fromGame[0];
}

// Killing first makes sure that finish() does not wait for a game that is still playing. After an
// earlier finish() pid_ is -1 and there is nothing left to do.
GameProcess::~GameProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
    }
    finish();
}

std::optional<std::vector<std::string>> GameProcess::exchange(const std::vector<std::string>& lines) {
    if (!send(lines)) {
        return std::nullopt;
    }
    // A watchdog, not a measure: a game that hangs fails here instead of holding the run.
    return answer(60'000);
}

// Adds a dump of its own as an end mark, for answer() reads up to the first dump line. So `lines`
// should hold no dump: answer() would return at that one and leave the rest for the next call.
bool GameProcess::send(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) {
        text += l + "\n";
    }
    text += "dump\n";
    // The game answers each line before it reads the next, so all of it may wait in the pipe at once.
    for (std::size_t done = 0; done < text.size();) {
        // A write may take only part of the text, so the loop goes on from where it stopped.
        const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Collects lines until a dump line is complete. Nothing is returned when the time is up, when the
// game closes its output or on an error; the lines read by then stay in answered_, and a later
// call goes on from them.
std::optional<std::vector<std::string>> GameProcess::answer(int withinMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(withinMs);
    char buffer[65536];
    for (;;) {
        // Only whole lines are cut off. Of "abc", a newline and "de", the first becomes a line and
        // "de" waits in pending_ for the next read.
        for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
            answered_.push_back(pending_.substr(0, end));
            pending_.erase(0, end + 1);
            if (answered_.back().find("\"kind\":\"dump\"") != std::string::npos) {
                return std::exchange(answered_, {});
            }
        }
        // Worked out anew before each wait, so a game that keeps writing without ever sending its
        // dump cannot push the deadline back.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{out_, POLLIN, 0};
        // poll gives 0 when the time runs out and -1 on an error; both end the wait.
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) != 1) {
            return std::nullopt;
        }
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) {
            return std::nullopt;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

// VmHWM is the largest resident memory so far, in kB, as Linux reports it. Ask while the game is
// running: after finish() there is no process to look up and the result is 0.
long GameProcess::peakKilobytes() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; pid_ > 0 && std::getline(in, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

// Ends the input, reads the output to its end and collects the process. The result is the raw
// status of waitpid, to be taken apart with WIFEXITED and its like, or -1 if there was no process
// to wait for. Each handle is set to -1 once released, so a second call does no harm.
int GameProcess::finish() {
    int status = -1;
    if (in_ >= 0) {
        ::close(in_);
        in_ = -1;
    }
    if (out_ >= 0) {
        // Whatever the process still writes is read away, so it never blocks on a full pipe; one that
        // writes nothing for a minute without ending is stopped.
        char buffer[65536];
        bool closed = false;
        // The minute starts again with every read, so a long but steady output is not cut off.
        for (pollfd p{out_, POLLIN, 0}; !closed && ::poll(&p, 1, 60'000) == 1;) {
            closed = ::read(out_, buffer, sizeof buffer) <= 0;
        }
        if (!closed && pid_ > 0) {
            ::kill(pid_, SIGKILL);
        }
        ::close(out_);
        out_ = -1;
    }
    // Without this wait the ended game would remain as a zombie until the test program itself
    // ends.
    if (pid_ > 0) {
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    return status;
}

ScratchDir::ScratchDir(const std::string& tag) {
    static int counter = 0;
    // The process id keeps test programs that run side by side apart, and the counter does the
    // same for folders with one tag within a program.
    path_ = fs::temp_directory_path() /
            ("kidsaw-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are used again, so a folder left by an earlier program may have this very name.
    // It is removed to start empty.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // With the error code a failed removal is ignored; an exception leaving a destructor would end
    // the program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// FNV-1a: each byte is mixed in before the multiplication, which wraps at 64 bits. Passing an
// earlier result as `h` continues it, so hashing "a" and then "b" equals hashing "ab". Empty input
// returns `h` unchanged.
std::uint64_t fnv1a(const std::string& bytes, std::uint64_t h) {
    // Unsigned matters: a signed byte of 128 or more would be extended with ones and flip the
    // upper bits of `h`, giving another hash on platforms where char is signed.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace reliability
