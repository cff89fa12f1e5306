// The headless script commands: touches, keys, waits, life cycle, dumps, screenshots and application queries,
// as one table of names, usages, argument params and handlers.
#include "engine/headless/Driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/FileRead.h"

namespace engine::headless {

namespace {

// Splits at runs of white space, so no word is empty and a blank line gives no words.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The blanks the word splitter skips (a stream's white space), so a line of them is a blank line.
constexpr const char* kBlanks = " \t\n\v\f\r";

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(kBlanks);
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(kBlanks);
    return s.substr(b, e - b + 1);
}

// The text from the word after the first `n`, blanks inside and after it kept: only the line end is dropped,
// so a name given as the rest of a line may end in a space.
std::string restAfter(const std::string& raw, std::size_t n) {
    // Each round steps over the blanks and then over one word. For " type  a b " and n = 1, `pos`
    // goes from 0 to 5, the blank after "type", then to 7, and the result is "a b " with its last
    // blank. When the text runs out, `pos` becomes npos and stays there, which gives an empty
    // string.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i)
        pos = raw.find_first_of(kBlanks, raw.find_first_not_of(kBlanks, pos));
    pos = raw.find_first_not_of(kBlanks, pos);
    std::string rest = pos == std::string::npos ? std::string() : raw.substr(pos);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n'))
        rest.pop_back();
    return rest;
}

// The whole word must be a number, so "12px" is refused. from_chars reads "inf" and "nan" as
// numbers, hence the finite check; with it, the range comparisons in valueOf() can rely on an
// ordered value.
bool number(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// "3.5" is refused because reading stops at the point, and a value too large for an int because
// from_chars reports it as out of range.
bool integer(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// One argument as written, checked against its param: its value (0 for a word or the rest), or nothing.
std::optional<double> valueOf(const Driver::Param& p, const std::string& word) {
    switch (p.kind) {
        case Driver::Kind::Number: {
            double v;
            if (!number(word, v) || v < p.least || v > p.most)
                return std::nullopt;
            return v;
        }
        case Driver::Kind::Integer: {
            int v;
            if (!integer(word, v) || v < p.least || v > p.most)
                return std::nullopt;
            return v;
        }
        case Driver::Kind::Word:
            // An empty list of choices accepts any word.
            if (!p.choices.empty() && std::find(p.choices.begin(), p.choices.end(), word) == p.choices.end())
                return std::nullopt;
            return 0;
        case Driver::Kind::Rest:
            return 0;
    }
    return std::nullopt;
}

// The words after a command checked against its params; nothing when one is missing, extra or does not fit.
std::optional<Driver::Arguments> fit(const Driver::Command& c, const std::string& raw, std::string line,
                                     const std::vector<std::string>& w) {
    // The first word is the command itself. runLine() has already dropped blank lines, so `w` is
    // not empty and this cannot wrap below 0.
    const std::size_t given = w.size() - 1;
    const bool endsInRest = !c.params.empty() && c.params.back().kind == Driver::Kind::Rest;
    // Extra words are allowed only when the last param takes the rest of the line: "type a b c"
    // gives three words for one param, and the loop below runs once and stores "a b c".
    if (given < c.required || (given > c.params.size() && !endsInRest))
        return std::nullopt;
    Driver::Arguments a{std::move(line), {}, {}};
    for (std::size_t i = 0; i < std::min(given, c.params.size()); ++i) {
        const Driver::Param& p = c.params[i];
        const auto v = valueOf(p, w[i + 1]);
        if (!v)
            return std::nullopt;
        // The rest is cut from the raw line, as `line` has lost its outer blanks. Text and value
        // are pushed together, so both lists share one index, and an optional argument that was
        // left out has no entry in either.
        a.given.push_back(p.kind == Driver::Kind::Rest ? restAfter(raw, i + 1) : w[i + 1]);
        a.values.push_back(*v);
    }
    return a;
}

// How much of a line too long to run its error line shows.
constexpr std::size_t kShownOfLongLine = 64;

const Driver::Param kNumber{Driver::Kind::Number};
const Driver::Param kInteger{Driver::Kind::Integer};
const Driver::Param kWord{Driver::Kind::Word};
const Driver::Param kRest{Driver::Kind::Rest};

}  // namespace

// Merges object by object: {"a":{"x":1}} with {"a":{"y":2},"b":3} becomes
// {"a":{"x":1,"y":2},"b":3}. Where either side is not an object, the value from `over` replaces
// the old one whole, arrays and nulls included.
void mergeInto(nlohmann::json& base, const nlohmann::json& over) {
    if (!base.is_object() || !over.is_object()) {
        base = over;
        return;
    }
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (base.contains(it.key()) && base[it.key()].is_object() && it->is_object()) {
            mergeInto(base[it.key()], *it);
        } else {
            base[it.key()] = *it;
        }
    }
}

// The table is built on the first call and shared from then on. Its handlers receive the Driver as
// an argument instead of capturing one, so the same table serves any instance. A handler runs only
// after fit() has accepted the arguments, which is why it reads the required ones without
// checking.
const std::vector<Driver::Command>& Driver::commands() {
    const auto touch = [](const std::string& name, TouchPhase phase, const std::string& effect) {
        return Command{.name = name,
                       .usage = name + " X Y [ID]",
                       .effect = effect,
                       .params = {kNumber, kNumber, kInteger},
                       .required = 2,
                       .run = [phase](Driver& d, const Arguments& a) {
                           // The id falls back to 1, the one TouchIds gives the mouse.
                           d.rig_.engine().injectTouch(phase, a.number(0), a.number(1), a.integer(2, 1));
                       }};
    };
    const auto lifeCycle = [](const std::string& name, bool suspended, const std::string& effect) {
        return Command{
            .name = name, .usage = name, .effect = effect, .run = [suspended](Driver& d, const Arguments&) {
                d.rig_.engine().setSuspended(suspended);
            }};
    };
    static const std::vector<Command> table = {
        {.name = "wait",
         .usage = "wait MS",
         .effect = "runs whole frames of 1000/60 ms covering MS; a remainder carries over to the next wait",
         .params = {{.kind = Kind::Number, .least = 0, .most = kMaxWaitMs}},
         .required = 1,
         .run = [](Driver& d, const Arguments& a) { d.rig_.advance(a.number(0)); }},
        touch("down", TouchPhase::Began, "a touch begins at (X, Y); touch ID, default 1"),
        touch("move", TouchPhase::Moved, "the touch moves to (X, Y)"),
        touch("up", TouchPhase::Ended, "the touch ends at (X, Y)"),
        touch("cancel", TouchPhase::Cancelled, "the touch is cancelled at (X, Y)"),
        {.name = "tap",
         .usage = "tap X Y",
         .effect = "down then up at (X, Y) with no time between",
         .params = {kNumber, kNumber},
         .required = 2,
         .run =
             [](Driver& d, const Arguments& a) {
                 Engine& e = d.rig_.engine();
                 // Both events are injected without advancing the rig, so they carry the same
                 // clock time.
                 e.injectTouch(TouchPhase::Began, a.number(0), a.number(1));
                 e.injectTouch(TouchPhase::Ended, a.number(0), a.number(1));
             }},
        {.name = "drag",
         .usage = "drag X1 Y1 X2 Y2 [STEPS]",
         .effect = "down at (X1, Y1), STEPS moves (default 10) one frame apart on the straight line, up at "
                   "(X2, Y2)",
         .params =
             {kNumber, kNumber, kNumber, kNumber, {.kind = Kind::Integer, .least = 1, .most = kMaxDragSteps}},
         .required = 4,
         .run =
             [](Driver& d, const Arguments& a) {
                 Engine& e = d.rig_.engine();
                 const double x1 = a.number(0), y1 = a.number(1), x2 = a.number(2), y2 = a.number(3);
                 const int steps = a.integer(4, 10);
                 e.injectTouch(TouchPhase::Began, x1, y1);
                 for (int i = 1; i <= steps; ++i) {
                     // Time advances before each move, so the first move comes one frame after the
                     // press, while the release follows the last move in the same frame.
                     d.rig_.advance(kFrameMs);
                     // The division is done in double, as whole numbers would give 0 until the
                     // last step. "drag 0 0 100 50 4" moves to (25, 12.5), (50, 25), (75, 37.5)
                     // and (100, 50); k ends at exactly 1, so the last move is on the end point.
                     const double k = double(i) / steps;
                     e.injectTouch(TouchPhase::Moved, x1 + (x2 - x1) * k, y1 + (y2 - y1) * k);
                 }
                 e.injectTouch(TouchPhase::Ended, x2, y2);
             }},
        {.name = "key",
         .usage = "key NAME [down|up]",
         .effect =
             "a key event, down then up without a phase; key back is the Back key, key f11 the window's "
             "F11, toggling full screen",
         .params = {kWord, {.kind = Kind::Word, .choices = {"down", "up"}}},
         .required = 1,
         .run =
             [](Driver& d, const Arguments& a) {
                 Engine& e = d.rig_.engine();
                 const std::string& name = a.given[0];
                 // Without a phase both flags are true, which gives a press followed by a release.
                 const bool down = !a.has(1) || a.given[1] == "down";
                 const bool up = !a.has(1) || a.given[1] == "up";
                 // F11 is the window's own, as in the window: its press toggles full screen.
                 if (name == "f11") {
                     // A release of F11 does nothing, so a plain "key f11" toggles once and not
                     // twice.
                     if (down)
                         e.toggleFullscreen();
                     return;
                 }
                 if (down)
                     e.injectKey(name, KeyPhase::Down);
                 if (up)
                     e.injectKey(name, KeyPhase::Up);
             }},
        {.name = "pick",
         .usage = "pick [FILE]",
         .effect = "answers the open file picker with FILE (read as an image file), or cancels it without",
         .params = {kRest},
         .run =
             [](Driver& d, const Arguments& a) {
                 HeadlessPlatform& host = d.rig_.platform();
                 // Checked before the argument is looked at, so a pick without an open picker is
                 // an error even when it would only cancel.
                 if (!host.picking())
                     return d.error(a.line, "no file picker is open");
                 if (!a.has(0))
                     return void(host.answerPick(std::nullopt));
                 const std::filesystem::path file = trim(a.given[0]);
                 FileBytes read = readFile(file, readLimits::kImage);
                 if (!read.ok()) {
                     // The picker's host cannot read what was picked: the grown-up is told, as by a dialog.
                     host.log("cannot read " + file.string() + ": " +
                              describe(read.status, readLimits::kImage));
                     // An unreadable file is answered like a cancel, so the application still gets
                     // its answer and does not wait for one.
                     return void(host.answerPick(std::nullopt));
                 }
                 // The application is given the contents and the bare file name, without the
                 // folder.
                 host.answerPick(
                     PickedFile{{read.bytes.begin(), read.bytes.end()}, file.filename().string()});
             }},
        {.name = "drop",
         .usage = "drop FILE",
         .effect = "the file FILE dropped onto the window: a fileDropped system event",
         .params = {kRest},
         .required = 1,
         .run =
             [](Driver& d, const Arguments& a) {
                 // Only the path is passed on; the file is not opened here, so a missing one
                 // raises no error from this command.
                 d.rig_.engine().injectSystem({"fileDropped", "fileDropped", trim(a.given[0])});
             }},
        {.name = "type",
         .usage = "type TEXT",
         .effect = "TEXT typed while text input is on: a textInput system event (Backspace and Return are "
                   "keys)",
         .params = {kRest},
         .required = 1,
         .run =
             [](Driver& d, const Arguments& a) {
                 if (!d.rig_.platform().textInputOn())
                     return d.error(a.line, "text input is off");
                 // The text goes in untrimmed, unlike the file names of the other commands, so
                 // blanks at its end are typed too.
                 d.rig_.engine().injectSystem({"textInput", "textInput", {}, a.given[0]});
             }},
        {.name = "close",
         .usage = "close",
         .effect = "the window's close request; a quit ends the run",
         .run = [](Driver& d, const Arguments&) { d.rig_.engine().requestClose(); }},
        lifeCycle("suspend", true, "the application's suspend event"),
        lifeCycle("resume", false, "the application's resume event"),
        {.name = "dump",
         .usage = "dump",
         .effect = "one dump line with the whole observable state",
         .run =
             [](Driver& d, const Arguments&) {
                 nlohmann::json j = d.rig_.dump();
                 // The application's state is laid over the rig's and wins where both name the
                 // same value. "kind" is set afterwards, so neither can replace it.
                 mergeInto(j, d.app_.dumpState());
                 j["kind"] = "dump";
                 d.emit(std::move(j));
             }},
        {.name = "screenshot",
         .usage = "screenshot FILE",
         .effect = "draws the current frame at 1280 x 800 into the PNG file FILE",
         .params = {kRest},
         .required = 1,
         .run =
             [](Driver& d, const Arguments& a) {
                 // Blanks at the end of the line are not the file name's.
                 const std::string file = trim(a.given[0]);
                 if (const auto failed = d.rig_.screenshot(file))
                     return d.error(a.line, "cannot write " + file + ": " + *failed);
                 d.emit({{"kind", "screenshot"}, {"file", file}});
             }},
        {.name = "query",
         .usage = "query WHAT ...",
         .effect = "one query line with the application's answer to WHAT ..., the rest of the line, blanks "
                   "included",
         .params = {kRest},
         .required = 1,
         .run =
             [](Driver& d, const Arguments& a) {
                 const std::string& q = a.given[0];
                 nlohmann::json result = d.app_.query(q);
                 // A null answer stands for an unknown query, so an application cannot use null as
                 // a result.
                 if (result.is_null())
                     return d.error(a.line, "unknown query");
                 d.emit({{"kind", "query"}, {"query", q}, {"result", std::move(result)}});
             }},
        {.name = "help",
         .usage = "help",
         .effect = "one help line per command: its usage and what it does",
         .run =
             [](Driver& d, const Arguments&) {
                 // The table is fetched again when the command runs; by then its static is
                 // complete, so the call does not re-enter its initialisation.
                 for (const Command& c : commands())
                     d.emit({{"kind", "help"}, {"usage", c.usage}, {"effect", c.effect}});
             }},
    };
    return table;
}

// Routes the platform's echoes and the rig's sound events into the same output as the command
// results, so they appear in the order they happen. Both hooks capture this Driver, and the rig,
// the application and the stream are held by reference, so these must outlive it.
Driver::Driver(Rig& rig, Application& app, std::ostream& out) : rig_(rig), app_(app), out_(out) {
    rig_.platform().echo = [this](const nlohmann::json& j) { emit(j); };
    rig_.soundEcho = [this](const SoundEvent& e) {
        emit({{"kind", "sound"}, {"event", e.event}, {"channel", e.channel}, {"file", e.file}});
    };
}

// The rig can live on after the Driver; a hook left in place would call into a destroyed object.
Driver::~Driver() {
    rig_.platform().echo = nullptr;
    rig_.soundEcho = nullptr;
}

// Writes one JSON object per line, stamped with the engine's clock in ms to three decimals:
// 16.66667 becomes 16.667. `j` must be an object, or adding "t" throws. Bytes that are not valid
// UTF-8 are replaced, as dump() would otherwise throw on them. The flush lets a reader on the
// other end see the line before the next command runs.
void Driver::emit(nlohmann::json j) {
    j["t"] = std::round(rig_.engine().clock().now() * 1000) / 1000;
    out_ << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
}

void Driver::error(const std::string& line, const std::string& why) {
    // An error is a line of output like the others; the script goes on with its next line.
    emit({{"kind", "error"}, {"line", line}, {"error", why}});
}

void Driver::run(std::istream& in) {
    // One byte more than the longest line, for the terminating zero getline writes.
    std::vector<char> buffer(kMaxLineBytes + 1);
    // Checked before each read, so lines after the command that made the platform quit are not
    // run.
    while (!rig_.platform().quitting()) {
        in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        // getline sets the fail bit both when the buffer is full and when nothing is left to read;
        // the count and the missing end of input tell the first case. A line of exactly
        // kMaxLineBytes still passes, because its newline or the end of input is noticed before
        // the limit.
        if (in.fail() && !in.eof() && got == kMaxLineBytes) {
            // The buffer filled before the line ended: the rest of it is read and dropped, never held.
            in.clear();
            // If the input ends during this skip, the next getline reads nothing and the loop
            // returns.
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            // The cut may fall inside a multi-byte character; emit() replaces the broken bytes.
            error(trim(std::string(buffer.data(), kShownOfLongLine)),
                  "line longer than " + std::to_string(kMaxLineBytes) + " bytes");
            continue;
        }
        if (in.fail())
            return;  // the end of input, nothing read
        // The line without its terminator: getline counts the newline it takes but does not store it.
        runLine(std::string(buffer.data(), in.eof() ? got : got - 1));
    }
}

void Driver::runLine(const std::string& raw) {
    std::string line = trim(raw);
    // Tested after trimming, so an indented # line is a comment too.
    if (line.empty() || line[0] == '#')
        return;
    const auto w = words(line);
    const auto& table = commands();
    // Names must match exactly, case included. `w` has at least one word here, as the line is not
    // blank.
    const auto c = std::find_if(table.begin(), table.end(), [&](const Command& k) { return k.name == w[0]; });
    if (c == table.end())
        return error(line, "unknown command");
    // `raw` goes along for the params that keep their blanks, while the trimmed `line` is stored
    // in the arguments for error messages.
    auto a = fit(*c, raw, line, w);
    if (!a)
        return error(line, "usage: " + c->usage);
    c->run(*this, *a);
}

}  // namespace engine::headless
