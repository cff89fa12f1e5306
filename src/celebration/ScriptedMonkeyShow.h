// The monkeyShow of the completion screen: its step animations, its seven sequences, its speech bubble and
// its answers to touches.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "app/MonkeyShow.h"

namespace celebration {

// How the monkeyShow says the name, at its final step and on every touch: the handler's listener name, the
// step that plays in a loop while the name sounds (0: none) and the picture it stops at when the name
// is over, only when the name played to its end where `onlyToEnd` says so.
struct NameAnswer {
    std::string_view handler;
    int step;
    int stopAt;
    bool onlyToEnd;
};

// Where a sequence ends: its final step, the answer that step gives, and the bubble's place relative to
// that step for bubble types 1 and 3 (a type without a place makes no bubble).
struct Offset {
    double x, y;
};
struct Ending {
    int finalStep;
    NameAnswer answer;
    std::optional<Offset> bubble1, bubble3;
};

class ScriptedMonkeyShow : public app::MonkeyShow {
  public:
    explicit ScriptedMonkeyShow(app::Game& game);

    void play(app::ScreenScope& scope, const catalogue::FinishedRecord& finishedRecord,
              std::function<void()> startCompletionTimer) override;

    // The speech bubble of the current picture: the bubble image of finishedRecord's bubbleType with the
    // name in capitals above it, shrunk to fit and placed in the bubble's top 65 units.
    std::shared_ptr<engine::Group> makeBubble() const;

    // The sequence that runs for a monkeyType: 1 to 6 their own, any other value sequence 7.
    static int sequenceFor(int monkeyType);
    static const Ending& ending(int sequence);

  private:
    using Step = void (ScriptedMonkeyShow::*)();

    // Sequence 1: drops from above.
    void startSequence1();
    void replaySequence1();
    void continue1a();
    void continue1b();
    // Sequence 2: fades in.
    void startSequence2();
    void continue2a();
    void continue2b();
    // Sequence 3: slides in from the right and brakes.
    void startSequence3();
    void continue3a();
    void hootAfterBrake3(const engine::SoundCompletion& brakeSound);
    void continue3b();
    // Sequence 4: hops in from the right.
    void startSequence4();
    void continue4a();
    void continue4b();
    void continue4c();
    void continue4d();
    void continue4e();
    // Sequence 5: slides in from the left and brakes.
    void startSequence5();
    void continue5a();
    void hootAfterBrake5(const engine::SoundCompletion& brakeSound);
    void continue5b();
    // Sequence 6: skates in from the right.
    void startSequence6();
    void continue6a();
    void continue6b();
    void sayName6();
    // Sequence 7: fades in and juggles.
    void startSequence7();
    void continue7a();
    void continue7b(const engine::SoundCompletion& ok);
    void continue7c();

    // The pieces the sequences are made of.
    std::shared_ptr<engine::Animation> stepAnimation(int step) const;
    double stepLeft(int step) const;
    double stepTop(int step) const;
    void show(int step);
    void hide(int step);
    void loop(int step);             // in a loop
    void playOnceThrough(int step);  // once, to its last picture
    void stopAt(int step, int picture);
    // A one-off effect on a free channel; `then` (guarded by the scope) when it is over.
    void effect(std::string_view file, engine::SoundDone then = {});
    std::string_view randomOk();
    void after(double ms, std::string_view name, Step next);
    void moveStep(int step, engine::TweenProps to, double ms, engine::Ease ease, std::string_view name,
                  Step next);
    // Shared moves: step 1 fading in from transparent; step 1 looping to an "ok" sound; step 1 sliding
    // in to step 2's x; step 1 hidden for step 2 played once; the brake with its hoot after it; a hop of
    // step 1 by (dx, dy).
    void fadeIn(std::string_view name, Step next);
    void dance(engine::SoundDone then);
    void slideIn(double ms, std::string_view name, Step next);
    void swapToSecondStep();
    void brake(std::string_view name, Step next,
               void (ScriptedMonkeyShow::*soundStem)(const engine::SoundCompletion&));
    void hoot(const engine::SoundCompletion& brakeSound);
    void hop(double dx, double dy, std::string_view name, Step next);
    // The final step: `from` hidden, the final step shown with the bubble, where the type has one.
    void showEnding(int from);
    void addBubble();
    // With the effects on: the name said as a touch says it, and the touch handler on the final step and
    // on the bubble. Returns whether the effects are on.
    bool sayName();
    // The answer to a touch: the final animation loops and the name plays; its end stops the animation.
    void answer();
    void finish();

    const catalogue::PictureRecord* pictureRecord() const;

    app::Game& game_;
    engine::RandomStream random_;  // the "ok" sounds' own draws
    app::ScreenScope* scope_ = nullptr;
    catalogue::FinishedRecord record_;
    std::function<void()> startCompletionTimer_;
    int sequence_ = 7;
    // The puzzle screen's scope owns these objects: the monkeyShow only points at them.
    std::vector<std::weak_ptr<engine::Animation>> steps_;
    std::weak_ptr<engine::Group> bubble_;
    // Each play of the name; only the latest one's end stops the animation.
    int namePlays_ = 0;
};

}  // namespace celebration
