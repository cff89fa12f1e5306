// Answers to the headless driver's catalogue queries, with the records' own field names.
#include <sstream>

#include "app/Game.h"
#include "app/Names.h"
#include "catalogue/PieceLayouts.h"

namespace app {

namespace {

using nlohmann::json;

json toJson(const catalogue::PictureRecord& r) {
    return {{names::recordIndex, r.index},
            {names::recordName, r.name},
            {names::recordX, r.sX},
            {names::recordY, r.sY},
            {names::recordSound, r.soundStem},
            {names::recordFileStem, r.fileStem},
            {names::recordCompleted, r.completed}};
}

json toJson(const std::vector<catalogue::Point>& points) {
    // Made an array at once, so that no points give [] and not null.
    json out = json::array();
    for (const auto& p : points) {
        out.push_back({{names::recordX, p.sX}, {names::recordY, p.sY}});
    }
    return out;
}

json toJson(const catalogue::FinishedRecord& r) {
    return {{names::recordIndex, r.index},
            {names::recordName, r.name},
            {names::recordX, r.sX},
            {names::recordY, r.sY},
            {names::recordMonkeyType, r.monkeyType},
            {names::recordMonkeyX, r.monkeyX},
            {names::recordBubbleType, r.bubbleType},
            {names::recordFileStem, r.fileStem},
            {names::movementField, r.movement}};
}

// A whole number written in full ("3", "-1"); anything else is no number.
std::optional<int> wholeNumber(const std::string& text) {
    std::size_t used = 0;
    try {
        const int v = std::stoi(text, &used);
        // stoi stops at the first character that does not fit: "12ab" gives 12 with `used` 2
        // against a size of 5 or less, so the lengths must match. Empty text and numbers beyond
        // int throw and end as nullopt.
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
    // Drops just the one blank after the number: "layout 3 big cat" leaves "big cat" as the name,
    // while a second blank would stay part of it. For "pictures 3" the stream is at its end and
    // the name stays empty.
    if (in.peek() == ' ') {
        in.get();
    }
    std::getline(in, name);
    const std::optional<int> n = wholeNumber(number);

    if (what == "pictures") {
        json out = json::array();
        // An empty `n` compares unequal to kOwnSet, so text that is no number goes on to selectSet
        // below, which takes the word itself and not `n`.
        if (n == catalogue::kOwnSet) {
            for (const catalogue::OwnPicture& r : ownPictures.pictures()) {
                out.push_back(toJson(r));
            }
            return out;
        }
        for (const catalogue::PictureRecord* r : pictures.selectSet(std::string_view(number))) {
            out.push_back(toJson(*r));
        }
        return out;
    }
    if (what == "layout") {
        json out = json::array();
        // Declared outside the `if` because `r` below may point into it; it has to live until the
        // record is written out.
        std::optional<catalogue::LayoutRecord> own;
        if (const catalogue::OwnPicture* p = n == catalogue::kOwnSet ? ownPictures.find(name) : nullptr) {
            own = catalogue::ownLayout(*p);
        }
        // The own layout comes first, then the catalogue's, then none. A find gives an array of
        // one record, a miss an empty array.
        if (const catalogue::LayoutRecord* r = own ? &*own
                                               : n ? catalogue::lookupLayout(*n, name)
                                                   : nullptr) {
            out.push_back({{names::recordName, r->name},
                           {names::recordCount, r->count},
                           {names::recordAssembled, toJson(r->assembled)},
                           {names::recordScattered, toJson(r->scattered)}});
        }
        return out;
    }
    if (what == "finished") {
        const catalogue::FinishedRecord* r = n ? finishedPictures.find(name, *n) : nullptr;
        // A miss is an empty object here, unlike the empty array of "layout".
        return r != nullptr ? toJson(*r) : json::object();
    }
    if (what == "monkey" && n) {
        const catalogue::MonkeySequence d = monkeySteps.sequence(*n);
        json steps = json::array();
        // Steps count from 1 up to and including d.count: a count of 3 asks for steps 1, 2 and 3,
        // and a count of 0 leaves the list empty.
        for (int step = 1; step <= d.count; ++step) {
            steps.push_back({{"x", monkeySteps.stepX(*n, step)}, {"y", monkeySteps.stepY(*n, step)}});
        }
        return {{names::recordCount, d.count}, {names::recordStepFrames, d.stepFrames}, {"steps", steps}};
    }
    // Reached by an unknown first word, and by "monkey" without a whole number.
    return nullptr;
}

}  // namespace app
