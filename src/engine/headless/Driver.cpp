// The headless script commands: touches, keys, waits, life cycle, dumps, screenshots and catalogue queries.
#include "engine/headless/Driver.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

namespace engine::headless {

namespace {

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

// The text after the first `n` words, spaces inside kept.
std::string restAfter(const std::string& line, int n) {
    std::size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos)
            return {};
    }
    return trim(line.substr(pos));
}

bool number(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool integer(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

const std::pair<const char*, TouchPhase> kPhases[] = {{"down", TouchPhase::Began},
                                                      {"move", TouchPhase::Moved},
                                                      {"up", TouchPhase::Ended},
                                                      {"cancel", TouchPhase::Cancelled}};

}  // namespace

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

Driver::Driver(Rig& rig, Application& app, std::ostream& out) : rig_(rig), app_(app), out_(out) {
    rig_.platform().echo = [this](const nlohmann::json& j) { emit(j); };
    rig_.soundEcho = [this](const SoundEvent& e) {
        emit({{"kind", "sound"}, {"event", e.event}, {"channel", e.channel}, {"file", e.file}});
    };
}

Driver::~Driver() {
    rig_.platform().echo = nullptr;
    rig_.soundEcho = nullptr;
}

void Driver::emit(nlohmann::json j) {
    j["t"] = std::round(rig_.engine().clock().now() * 1000) / 1000;
    out_ << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
}

void Driver::error(const std::string& line, const std::string& why) {
    emit({{"kind", "error"}, {"line", line}, {"error", why}});
}

void Driver::run(std::istream& in) {
    for (std::string line; !rig_.platform().quitting() && std::getline(in, line);)
        runLine(line);
}

void Driver::runLine(const std::string& raw) {
    const std::string line = trim(raw);
    if (line.empty() || line[0] == '#')
        return;
    const auto w = words(line);
    const std::string& cmd = w[0];
    Engine& e = rig_.engine();
    const auto args = w.size() - 1;

    if (cmd == "wait") {
        double ms;
        if (args != 1 || !number(w[1], ms) || ms < 0)
            return error(line, "usage: wait MS");
        rig_.advance(ms);
        return;
    }
    for (auto [name, phase] : kPhases) {
        if (cmd != name)
            continue;
        double x, y;
        int id = 1;
        if ((args != 2 && args != 3) || !number(w[1], x) || !number(w[2], y) ||
            (args == 3 && !integer(w[3], id)))
            return error(line, "usage: " + cmd + " X Y [ID]");
        e.injectTouch(phase, x, y, id);
        return;
    }
    if (cmd == "tap") {
        double x, y;
        if (args != 2 || !number(w[1], x) || !number(w[2], y))
            return error(line, "usage: tap X Y");
        e.injectTouch(TouchPhase::Began, x, y);
        e.injectTouch(TouchPhase::Ended, x, y);
        return;
    }
    if (cmd == "drag") {
        double x1, y1, x2, y2;
        int steps = 10;
        if ((args != 4 && args != 5) || !number(w[1], x1) || !number(w[2], y1) || !number(w[3], x2) ||
            !number(w[4], y2) || (args == 5 && (!integer(w[5], steps) || steps < 1)))
            return error(line, "usage: drag X1 Y1 X2 Y2 [STEPS]");
        e.injectTouch(TouchPhase::Began, x1, y1);
        for (int i = 1; i <= steps; ++i) {
            rig_.advance(kFrameMs);
            const double k = double(i) / steps;
            e.injectTouch(TouchPhase::Moved, x1 + (x2 - x1) * k, y1 + (y2 - y1) * k);
        }
        e.injectTouch(TouchPhase::Ended, x2, y2);
        return;
    }
    if (cmd == "key") {
        if (args < 1 || args > 2 || (args == 2 && w[2] != "down" && w[2] != "up"))
            return error(line, "usage: key NAME [down|up]");
        // F11 is the window's own, as in the window: its press toggles full screen.
        if (w[1] == "f11") {
            if (args == 1 || w[2] == "down")
                e.toggleFullscreen();
            return;
        }
        if (args == 1 || w[2] == "down")
            e.injectKey(w[1], KeyPhase::Down);
        if (args == 1 || w[2] == "up")
            e.injectKey(w[1], KeyPhase::Up);
        return;
    }
    if (cmd == "close") {
        if (args != 0)
            return error(line, "usage: close");
        e.requestClose();
        return;
    }
    if (cmd == "suspend" || cmd == "resume") {
        if (args != 0)
            return error(line, "usage: " + cmd);
        e.setSuspended(cmd == "suspend");
        return;
    }
    if (cmd == "dump") {
        if (args != 0)
            return error(line, "usage: dump");
        nlohmann::json j = rig_.dump();
        mergeInto(j, app_.dumpState());
        j["kind"] = "dump";
        emit(std::move(j));
        return;
    }
    if (cmd == "screenshot") {
        const std::string file = restAfter(line, 1);
        if (file.empty())
            return error(line, "usage: screenshot FILE");
        if (!rig_.screenshot(file))
            return error(line, "cannot write " + file);
        emit({{"kind", "screenshot"}, {"file", file}});
        return;
    }
    if (cmd == "query") {
        // A picture's name is the rest of the line, blanks included: only the line end is dropped.
        std::string q = raw.substr(std::min(raw.size(), raw.find("query") + 5));
        q.erase(0, q.find_first_not_of(" \t"));
        while (!q.empty() && (q.back() == '\r' || q.back() == '\n'))
            q.pop_back();
        if (trim(q).empty())
            return error(line, "usage: query WHAT ...");
        nlohmann::json result = app_.query(q);
        if (result.is_null())
            return error(line, "unknown query");
        emit({{"kind", "query"}, {"query", q}, {"result", std::move(result)}});
        return;
    }
    error(line, "unknown command");
}

}  // namespace engine::headless
