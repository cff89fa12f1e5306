// The reliability harness: the real game in process under the headless driver, a seeded player with a
// small child's input, the invariants checked after every driver line, and the shrinking of a failing run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "engine/headless/Driver.h"
#include "engine/headless/Rig.h"

namespace reliability {

namespace fs = std::filesystem;
using nlohmann::json;

// The whole game on the headless driver, built as `kidsaw --headless` builds it.
class Session {
  public:
    // `childLock` as `kidsaw --child-lock`.
    Session(const fs::path& assets, const fs::path& documents, std::uint32_t seed, bool childLock = false);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // One driver line; returns the JSON lines it wrote.
    std::vector<std::string> run(const std::string& line);
    // The same object the driver's dump command writes, without writing it.
    json dump() const;
    const app::Game& game() const { return *game_; }
    engine::headless::Rig& rig() { return *rig_; }
    // Lines written while the game started (before the first command).
    const std::vector<std::string>& startLines() const { return startLines_; }

  private:
    std::vector<std::string> takeLines();
    std::ostringstream out_;
    std::unique_ptr<engine::headless::Rig> rig_;
    std::unique_ptr<app::Game> game_;
    // What the driver talks to: the game once it exists (the driver comes first, as in the process).
    std::unique_ptr<engine::Application> forward_;
    std::unique_ptr<engine::headless::Driver> driver_;
    std::vector<std::string> startLines_;
};

// Touch phases, key events and life-cycle events a driver line injects.
int inputEvents(const std::string& line);

// An object with a touch listener and its box on the screen (pointing into the dump it came from).
struct Touchable {
    double left, top, w, h;
    const json* object;
};
std::vector<Touchable> touchable(const json& dump);

// A loose puzzle piece as the dump shows it (an object with "ID" and "sedi" 0) and the top-left corner
// where it snaps, from the layout query.
struct LoosePiece {
    int id;
    double left, top, w, h;
    double targetX, targetY;
};
std::vector<LoosePiece> loosePieces(const json& dump, const app::Game& game);

// A scripted player that finds what to touch by its listener's name in the dump, so its script follows
// the game as it is; every line it runs is kept.
class Walker {
  public:
    explicit Walker(Session& session) : session_(session) {}
    // Taps the centre of the `nth` object carrying `listener`; false when there is none.
    bool tap(const std::string& listener, std::size_t nth = 0);
    // How many objects carry `listener` now.
    std::size_t count(const std::string& listener) const;
    void run(const std::string& line);
    // Waits in slices of at most 100 ms (the same frames as one long wait).
    void wait(int ms);
    // Drags every loose piece onto its place, the topmost first, and waits for the last snap's sound.
    void solvePuzzle();
    std::string screen() const;
    const std::vector<std::string>& lines() const { return lines_; }
    // The JSON lines written so far.
    const std::vector<std::string>& output() const { return output_; }

  private:
    Session& session_;
    std::vector<std::string> lines_, output_;
};

// A play of every screen that exists: the main menu, info pages, settings, the carousel both ways, a
// chooser, a picture solved, its completion screen, and back out.
void tour(Walker& walker, int set, int picture);

// A seeded player: each call gives the driver lines of one action of a small child, chosen from what the
// dump shows (every object with a touch listener is a target).
class Player {
  public:
    explicit Player(std::uint32_t seed) : rng_(seed) {}
    std::vector<std::string> next(const json& dump, const app::Game& game);

  private:
    std::string point(const Touchable& t);
    std::string beside(const Touchable& t);
    std::string anywhere();
    std::optional<std::string> guidedPiece(const json& dump, const app::Game& game);
    int uniform(int lo, int hi);
    double real(double lo, double hi);
    bool chance(double p);
    std::mt19937 rng_;
};

// One broken invariant, or (fatal false) a remark such as a name no table knows yet.
struct Finding {
    bool fatal = true;
    std::string rule;  // short key: "layers", "timers", "files", ...
    std::string what;
};

// Which screen owns which names; a name in no table is reported, not failed, until it is listed.
struct OwnershipTables {
    std::map<std::string, std::set<std::string>> layers, touch, timers, keys;
    static const OwnershipTables& standard();
};

// Checks the invariants after each driver line against the dump before and after it, the lines it wrote
// and the documents folder.
class Checker {
  public:
    // In the `childLock`, also that the child never leaves the game.
    Checker(fs::path documents, const app::Game& game, bool childLock = false);
    std::vector<Finding> check(const std::string& line, const json& before, const json& after,
                               const std::vector<std::string>& output);

  private:
    void checkOwnership(const json& after, std::vector<Finding>& out) const;
    void checkChildLock(const json& after, const std::vector<std::string>& output,
                        std::vector<Finding>& out) const;
    void checkSounds(const json& before, const json& after, const std::vector<std::string>& output,
                     std::vector<Finding>& out) const;
    void checkKeyBackTimer(const json& before, const json& after, std::vector<Finding>& out);
    void checkFiles(const json& before, const json& after, std::vector<Finding>& out);
    fs::path documents_;
    bool childLock_ = false;
    std::map<int, int> setSizes_;
    std::map<std::string, std::string> files_;  // progress and settings files as last seen
    bool puzzleVisited_ = false;
    bool settingsUnsaved_ = false;
    double entered_ = 0;  // when the screen shown was entered (the start of the line that entered it)  // a
                          // save failed: the run's settings stay in memory only
};

struct RunOptions {
    fs::path assets;
    std::uint32_t seed = 1;
    // Stop at the first fatal finding (the default) or collect them all.
    bool stopAtFirst = true;
    // Files written into the fresh documents folder before the game starts.
    std::map<std::string, std::string> documents = {};
    // Play as `kidsaw --child-lock`, checking that the child never leaves the game (last, so that the
    // options written in order before it keep their places).
    bool childLock = false;
};

struct RunResult {
    std::vector<std::string> lines;  // the driver lines run (a script)
    std::optional<Finding> failure;  // the first fatal finding
    std::size_t failedLine = 0;      // index into lines of the line after which it was found
    std::map<std::string, int> remarks;
    long events = 0;
    std::map<std::string, int> screens;  // driver lines run on each screen
    int gateOpenings = 0;                // times the grown-ups' gate opened (in the child lock)
    std::vector<std::string> output;     // every JSON line written, start-up included
};

// Plays `steps` actions of a seeded player on a fresh documents folder.
RunResult randomPlay(const RunOptions& options, int steps);
// Replays a script on a fresh documents folder, checking after every line.
RunResult replay(const RunOptions& options, const std::vector<std::string>& lines);
// The shortest script found (by removing lines) that still breaks the same rule.
std::vector<std::string> shrink(const RunOptions& options, std::vector<std::string> lines,
                                const std::string& rule);

// A case file: "# seed N" and "# rule R" comments, then the driver lines.
struct Case {
    std::uint32_t seed = 1;
    std::string rule;
    std::vector<std::string> lines;
};
Case readCase(const fs::path& file);
void writeCase(const fs::path& file, const Case& c, const std::string& what);

// A fresh folder under the temporary folder, removed with the object.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string& tag);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// The whole file (empty when it cannot be read).
std::string readAll(const fs::path& file);

// The built kidsaw started with `options` and the file actions given (its standard streams); its process
// id, or -1.
pid_t spawnKidsaw(std::vector<std::string> options, const posix_spawn_file_actions_t* actions);

// The pristine assets linked file by file into `copy`, where a test may replace some with broken ones.
void linkCopy(const fs::path& pristine, const fs::path& copy);

// The built `kidsaw --headless` in a process of its own, fed driver lines through a pipe as a player's
// script would be; its standard output read back, its standard error kept in a file.
class GameProcess {
  public:
    // `documents` and `assets` as `--documents` and `--assets`, then `options` (`--language de`...);
    // standard error goes to `stderrFile`.
    GameProcess(const fs::path& assets, const fs::path& documents, std::uint32_t seed,
                const fs::path& stderrFile, const std::vector<std::string>& options = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Sends the lines and a `dump`, and reads what the process writes up to that dump's line (the last
    // of those returned): once it is back, the process has run every line. Nothing when the process ended
    // or wrote nothing for a minute.
    std::optional<std::vector<std::string>> exchange(const std::vector<std::string>& lines);
    // The two halves of an exchange: the lines and a `dump` sent; then what the process writes up to that
    // dump's line, or nothing when it has not come within `withinMs` (what came so far is kept for the next
    // call) or the process ended.
    bool send(const std::vector<std::string>& lines);
    std::optional<std::vector<std::string>> answer(int withinMs);

    // The peak resident memory of the game's own process so far, in KB (VmHWM: the high-water mark of the
    // memory it was given at its exec; a wait's ru_maxrss would also hold what the test process had when
    // it spawned the game). 0 once it has ended.
    long peakKilobytes() const;

    // Ends its input and waits for the process to end; its status as waitpid gives it (-1: none).
    int finish();

  private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string pending_;                // read past the last whole line
    std::vector<std::string> answered_;  // whole lines read before the awaited dump
};

// 64-bit FNV-1a of the bytes: a stable hash for pinning output.
std::uint64_t fnv1a(const std::string& bytes, std::uint64_t h = 14695981039346656037ull);

}  // namespace reliability
