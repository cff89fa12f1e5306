// Describing display objects for dumps.
#include "engine/ObjectDump.h"

#include <cmath>

#include "engine/Engine.h"

namespace engine {

namespace {

// Turns display objects into JSON, walking down through groups. describeObject writes the
// properties shared by all kinds first, then those of the object's kind, and calls itself for each
// child of a group. describeOverlay starts that walk at each child of the engine's overlay group.
// Positions, sizes, rotation, scales and alpha pass through tidy on the way.
const char* kindName(ObjectKind k) {
    switch (k) {
        case ObjectKind::Image:
            return "image";
        case ObjectKind::Anim:
            return "anim";
        case ObjectKind::Text:
            return "text";
        case ObjectKind::Group:
            return "group";
    }
    return "?";
}

const char* playName(PlayState p) {
    switch (p) {
        case PlayState::Loop:
            return "loop";
        case PlayState::Once:
            return "once";
        case PlayState::Stopped:
            return "stopped";
    }
    return "?";
}

}  // namespace

double tidy(double v) {
    // 0.1 + 0.2 is stored as 0.30000000000000004; scaled, rounded and divided back it gives 0.3.
    const double r = std::round(v * 1e6) / 1e6;
    return r == 0 ? 0 : r;  // no "-0"
}

nlohmann::json describeObject(DisplayObject& o) {
    nlohmann::json j;
    j["kind"] = kindName(o.kind());
    j["x"] = tidy(o.x);
    j["y"] = tidy(o.y);
    j["ref"] = o.ref() == RefPoint::Center ? "center" : "topLeft";
    // Must come before the size is read below, so that width and height are those of the refitted
    // group.
    if (o.kind() == ObjectKind::Group)
        static_cast<Group&>(o).fitToChildren();
    j["w"] = tidy(o.width());
    j["h"] = tidy(o.height());
    j["rotation"] = tidy(o.rotation);
    j["xScale"] = tidy(o.xScale);
    j["yScale"] = tidy(o.yScale);
    j["alpha"] = tidy(o.alpha);
    j["visible"] = o.visible;
    j["listeners"] = o.touchListenerNames();
    if (o.id)
        j["ID"] = *o.id;
    if (!o.name.empty())
        j["name"] = o.name;
    // Assignment replaces an existing key: a field named like a key above overrides it, and the
    // kind's own keys below override a field.
    for (const auto& [field, value] : o.fields)
        j[field] = value;
    switch (o.kind()) {
        case ObjectKind::Image:
            j["file"] = static_cast<Image&>(o).file();
            break;
        case ObjectKind::Anim: {
            auto& a = static_cast<Animation&>(o);
            j["file"] = a.file();
            j["frame"] = a.frame();
            j["frames"] = a.numFrames();
            j["play"] = playName(a.playState());
            break;
        }
        case ObjectKind::Text:
            j["text"] = static_cast<Text&>(o).text();
            break;
        case ObjectKind::Group: {
            // Made an array explicitly, so a group without children gives [] and not null.
            auto kids = nlohmann::json::array();
            for (const auto& c : static_cast<Group&>(o).children())
                kids.push_back(describeObject(*c));
            j["children"] = std::move(kids);
            break;
        }
    }
    return j;
}

nlohmann::json describeOverlay(const Engine& e) {
    auto overlay = nlohmann::json::array();
    for (const auto& o : e.overlayGroup().children())
        overlay.push_back(describeObject(*o));
    return overlay;
}

}  // namespace engine
