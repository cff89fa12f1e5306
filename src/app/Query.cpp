// Answers to the headless driver's catalogue queries, with the records' own field names.
#include <sstream>

#include "app/Game.h"
#include "catalogue/PieceLayouts.h"

namespace app {

namespace {

using nlohmann::json;

json toJson(const catalogue::PictureRecord& r) {
    return {
        {"index", r.index},     {"nazev", r.name},       {"sX", r.sX}, {"sY", r.sY}, {"zvuk", r.soundStem},
        {"syntax", r.fileStem}, {"pouzite", r.completed}};
}

json toJson(const std::vector<catalogue::Point>& points) {
    json out = json::array();
    for (const auto& p : points) {
        out.push_back({{"sX", p.sX}, {"sY", p.sY}});
    }
    return out;
}

json toJson(const catalogue::FinishedRecord& r) {
    return {{"index", r.index},
            {"nazev", r.name},
            {"sX", r.sX},
            {"sY", r.sY},
            {"typOpice", r.monkeyType},
            {"opiceX", r.monkeyX},
            {"typBublina", r.bubbleType},
            {"syntax", r.fileStem},
            {"pohyb", r.movement}};
}

// A whole number written in full ("3", "-1"); anything else is no number.
std::optional<int> wholeNumber(const std::string& text) {
    std::size_t used = 0;
    try {
        const int v = std::stoi(text, &used);
        return used == text.size() ? std::optional<int>(v) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// words: "pictures SET", "layout SET NAME", "finished SET NAME" or "monkey TYPE"; NAME is the rest of the
// line, blanks included.
json Game::query(const std::string& words) const {
    std::istringstream in(words);
    std::string what, number;
    in >> what >> number;
    std::string name;
    if (in.peek() == ' ') {
        in.get();
    }
    std::getline(in, name);
    const std::optional<int> n = wholeNumber(number);

    if (what == "pictures") {
        json out = json::array();
        for (const catalogue::PictureRecord* r : pictures.selectSet(std::string_view(number))) {
            out.push_back(toJson(*r));
        }
        return out;
    }
    if (what == "layout") {
        json out = json::array();
        if (const catalogue::LayoutRecord* r = n ? catalogue::lookupLayout(*n, name) : nullptr) {
            out.push_back({{"nazev", r->name},
                           {"pocet", r->count},
                           {"sourSlozene", toJson(r->assembled)},
                           {"sourNeslozene", toJson(r->scattered)}});
        }
        return out;
    }
    if (what == "finished") {
        const catalogue::FinishedRecord* r = n ? finishedPictures.find(name, *n) : nullptr;
        return r != nullptr ? toJson(*r) : json::object();
    }
    if (what == "monkey" && n) {
        const catalogue::MonkeySequence d = monkeySteps.sequence(*n);
        json steps = json::array();
        for (int step = 1; step <= d.count; ++step) {
            steps.push_back({{"x", monkeySteps.stepX(*n, step)}, {"y", monkeySteps.stepY(*n, step)}});
        }
        return {{"pocet", d.count}, {"snimku", d.stepFrames}, {"steps", steps}};
    }
    return nullptr;
}

}  // namespace app
