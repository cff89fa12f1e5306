// A screenful of 200 objects doing what the game's screens do: tweens, loops, timers and touch targets.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Run.h"

namespace bench {

// Fills the root with nine layers and 200 objects: 60 tweened images, 60 looping animations, 40 touch
// targets in nested groups, 40 texts; 30 repeating timers. Everything keeps moving for hours, unless
// `still`: then the same objects stand where they are, with nothing due (a resting screen).
inline void buildScene(engine::Engine& e, bool still = false) {
    using namespace engine;
    std::vector<std::shared_ptr<Group>> layers;
    for (int i = 0; i < 9; ++i) {
        layers.push_back(e.newGroup("layer" + std::to_string(i)));
        e.root().insert(layers.back());
    }
    for (int i = 0; i < 60; ++i) {
        auto img = e.newImageRect("red.png", 60, 40);
        img->x = (i % 10) * 120.0;
        img->y = (i / 10) * 120.0;
        layers[i % 3]->insert(img);
        if (!still)
            e.clock().tweenTo(img, {.x = img->x + 50, .alpha = 0.2},
                              {.time = 1e8, .ease = i % 2 ? Ease::InOutQuad : Ease::Linear});
    }
    for (int i = 0; i < 60; ++i) {
        auto a = e.newAnimation({"f1.png", "f2.png", "f3.png"});
        a->x = (i % 12) * 100.0;
        a->y = 500 + (i / 12) * 40.0;
        a->setRef(RefPoint::Center);
        if (!still)
            a->playLoop();
        layers[3 + i % 3]->insert(a);
    }
    for (int i = 0; i < 10; ++i) {
        auto outer = e.newGroup("outer");
        outer->x = i * 120.0;
        auto inner = e.newGroup("inner");
        inner->y = 200;
        outer->insert(inner);
        layers[6]->insert(outer);
        for (int k = 0; k < 4; ++k) {
            auto b = e.newImage("half.png");
            b->x = k * 20.0;
            b->rotation = k * 10.0;
            b->addTouchListener("buttonTouch", [](TouchEvent&) { return false; });
            inner->insert(b);
        }
    }
    for (int i = 0; i < 40; ++i) {
        auto t = e.newText("Label " + std::to_string(i), "Bench Font", 20);
        t->x = (i % 8) * 150.0;
        t->y = 700 + (i / 8) * 20.0;
        layers[7 + i % 2]->insert(t);
    }
    for (int i = 0; i < 30 && !still; ++i)
        e.clock().timer(
            16 + i, "benchTimer", [] {}, 0);
}

class SceneApp : public engine::Application {
  public:
    explicit SceneApp(engine::Engine& e, bool still = false) : e_(e), still_(still) {}
    void start() override { buildScene(e_, still_); }
    nlohmann::json dumpState() const override { return nlohmann::json::object(); }
    nlohmann::json query(const std::string&) const override { return nullptr; }

  private:
    engine::Engine& e_;
    bool still_;
};

}  // namespace bench
