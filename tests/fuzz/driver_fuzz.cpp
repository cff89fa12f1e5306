// The headless driver's command parser on a rig with a tiny application: no crash, no undefined
// behaviour, and every line it writes is one JSON object with a kind and a time.
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/headless/Driver.h"
#include "engine/headless/Rig.h"

namespace {

// Two touchable objects, a key listener and a repeating timer: enough for every command to act on.
struct TinyApp : engine::Application {
    explicit TinyApp(engine::Engine& e) : engine(e) {}
    void start() override {
        auto box = engine.newImageRect("box.png", 100, 100);
        box->addTouchListener("boxTouch", [](engine::TouchEvent&) { return true; });
        engine.root().insert(box);
        engine.addKeyListener("keyTouch", [](const engine::KeyEvent&) { return false; });
        engine.clock().timer(
            500, "tick", [] {}, 0);
    }
    nlohmann::json dumpState() const override { return {{"screen", "tiny"}}; }
    nlohmann::json query(const std::string& words) const override {
        return words.rfind("x", 0) == 0 ? nlohmann::json(words) : nlohmann::json();
    }
    engine::Engine& engine;
};

// Lines the target leaves out: a screenshot writes wherever its file name points, and a wait or drag of
// more than a few seconds only spends time.
bool skipped(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    if (word == "screenshot") {
        return true;
    }
    if (word != "wait" && word != "drag") {
        return false;
    }
    for (std::string w; in >> w;) {
        const double v = std::strtod(w.c_str(), nullptr);
        if (!(v < 5000)) {
            return true;
        }
    }
    return false;
}

struct World {
    World()
        : rig("/nonexistent-assets", "/nonexistent-documents", 1), app(rig.engine()), driver(rig, app, out) {
        app.start();
    }
    std::ostringstream out;
    engine::headless::Rig rig;
    TinyApp app;
    engine::headless::Driver driver;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static World* world = new World;  // one rig for the whole run, as a script runs on one
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(in, line);) {
        if (!skipped(line)) {
            world->driver.runLine(line);
        }
    }
    std::istringstream written(world->out.str());
    world->out.str({});
    for (std::string line; std::getline(written, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("kind") || !j.contains("t")) {
            std::abort();
        }
    }
    return 0;
}
