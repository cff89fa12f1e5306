// Answers to the headless driver's catalogue queries, with the records' own field names.
#include <sstream>

#include "app/Game.h"
#include "catalogue/SourDB.h"

namespace app {

namespace {

using nlohmann::json;

json toJson(const catalogue::PictureRecord& r) {
    return {{"index", r.index}, {"nazev", r.nazev},   {"sX", r.sX},          {"sY", r.sY},
            {"zvuk", r.zvuk},   {"syntax", r.syntax}, {"pouzite", r.pouzite}};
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
            {"nazev", r.nazev},
            {"sX", r.sX},
            {"sY", r.sY},
            {"typOpice", r.typOpice},
            {"opiceX", r.opiceX},
            {"typBublina", r.typBublina},
            {"syntax", r.syntax},
            {"pohyb", r.pohyb}};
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
        for (const catalogue::PictureRecord* r : menuData.vyberSkupinu(std::string_view(number))) {
            out.push_back(toJson(*r));
        }
        return out;
    }
    if (what == "layout") {
        json out = json::array();
        for (const auto& r : n ? catalogue::lookupLayout(*n, name) : std::vector<catalogue::LayoutRecord>{}) {
            out.push_back({{"nazev", r.nazev},
                           {"pocet", r.pocet},
                           {"sourSlozene", toJson(r.sourSlozene)},
                           {"sourNeslozene", toJson(r.sourNeslozene)}});
        }
        return out;
    }
    if (what == "finished") {
        const catalogue::FinishedRecord* r = n ? galerieData.vyberPolozku(name, *n) : nullptr;
        return r != nullptr ? toJson(*r) : json::object();
    }
    if (what == "monkey" && n) {
        const catalogue::OpiceDetails d = opiceData.nactiPodrobnosti(*n);
        json steps = json::array();
        for (int step = 1; step <= d.pocet; ++step) {
            steps.push_back(
                {{"x", opiceData.zjistiSouradnice(*n, step)}, {"y", opiceData.zjistiY(*n, step)}});
        }
        return {{"pocet", d.pocet}, {"snimku", d.snimku}, {"steps", steps}};
    }
    return nullptr;
}

}  // namespace app
