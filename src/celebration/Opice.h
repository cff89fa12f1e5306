// The monkey of the completion screen: its step animations, its seven sequences, its speech bubble and
// its answers to touches.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "app/Monkey.h"

namespace celebration {

// How the monkey says the name, at its final step and on every touch: the handler's listener name, the
// step that plays in a loop while the name sounds (0: none) and the picture it stops at when the name
// is over, only when the name played to its end where `onlyToEnd` says so.
struct Odpoved {
    const char* handler;
    int step;
    int stopAt;
    bool onlyToEnd;
};

// Where a sequence ends: its final step, the answer that step gives, and the bubble's place relative to
// that step for bubble types 1 and 3 (a type without a place makes no bubble).
struct Offset {
    double x, y;
};
struct Zaver {
    int finalStep;
    Odpoved odpoved;
    std::optional<Offset> bubble1, bubble3;
};

class Opice : public app::Monkey {
  public:
    explicit Opice(app::Game& game);

    void opiceNacti(app::ScreenScope& scope, const catalogue::FinishedRecord& galerieRecord,
                    std::function<void()> startHotovoTimer) override;

    // The speech bubble of the current picture: the bubble image of galerieRecord's typBublina with the
    // name in capitals above it, shrunk to fit and placed in the bubble's top 65 units.
    std::shared_ptr<engine::Group> puzzleVytvorBublinu() const;

    // The sequence that runs for a typOpice: 1 to 6 their own, any other value sequence 7.
    static int sequenceFor(int typOpice);
    static const Zaver& zaver(int sequence);

  private:
    using Step = void (Opice::*)();

    // Sequence 1: drops from above.
    void opiceSpust1();
    void opicePrehraj1();
    void opicePokracuj1_1();
    void opicePokracuj1_2();
    // Sequence 2: fades in.
    void opiceSpust2();
    void opicePokracuj2_1();
    void opicePokracuj2_2();
    // Sequence 3: slides in from the right and brakes.
    void opiceSpust3();
    void opicePokracuj3_1();
    void opice3SpustZvuk(const engine::SoundCompletion& brzda);
    void opicePokracuj3_2();
    // Sequence 4: hops in from the right.
    void opiceSpust4();
    void opicePokracuj4_1();
    void opicePokracuj4_2();
    void opicePokracuj4_3();
    void opicePokracuj4_4();
    void opicePokracuj4_5();
    // Sequence 5: slides in from the left and brakes.
    void opiceSpust5();
    void opicePokracuj5_1();
    void opice5SpustZvuk(const engine::SoundCompletion& brzda);
    void opicePokracuj5_2();
    // Sequence 6: skates in from the right.
    void opiceSpust6();
    void opicePokracuj6_1();
    void opicePokracuj6_2();
    void opice6RekniSlovo();
    // Sequence 7: fades in and juggles.
    void opiceSpust7();
    void opicePokracuj7_1();
    void opicePokracuj7_2(const engine::SoundCompletion& ok);
    void opicePokracuj7_3();

    // The pieces the sequences are made of.
    std::shared_ptr<engine::Animation> krok(int step) const;
    double krokX(int step) const;
    double krokY(int step) const;
    void ukaz(int step);
    void skryj(int step);
    void hraj(int step);        // in a loop
    void hrajJednou(int step);  // once, to its last picture
    void stoj(int step, int picture);
    // A one-off effect on a free channel; `then` (guarded by the scope) when it is over.
    void efekt(std::string_view file, engine::SoundDone then = {});
    std::string_view nahodneOk();
    void casovac(double ms, const char* name, Step next);
    void posun(int step, engine::TweenProps to, double ms, engine::Ease ease, const char* name, Step next);
    // Shared moves: step 1 fading in from transparent; step 1 looping to an "ok" sound; step 1 sliding
    // in to step 2's x; step 1 hidden for step 2 played once; the brake with its hoot after it; a hop of
    // step 1 by (dx, dy).
    void objevSe(const char* name, Step next);
    void tancuj(engine::SoundDone then);
    void vjed(double ms, const char* name, Step next);
    void druhyKrok();
    void zabrzdi(const char* name, Step next, void (Opice::*zvuk)(const engine::SoundCompletion&));
    void zatroubit(const engine::SoundCompletion& brzda);
    void skoc(double dx, double dy, const char* name, Step next);
    // The final step: `from` hidden, the final step shown with the bubble, where the type has one.
    void ukazZaver(int from);
    void pridejBublinu();
    // With the effects on: the name said as a touch says it, and the touch handler on the final step and
    // on the bubble. Returns whether the effects are on.
    bool mluv();
    // The answer to a touch: the final animation loops and the name plays; its end stops the animation.
    void odpovez();
    void hotovo();

    const catalogue::PictureRecord* obrazek() const;

    app::Game& game_;
    engine::RandomStream nahoda_;  // the "ok" sounds' own draws
    app::ScreenScope* scope_ = nullptr;
    catalogue::FinishedRecord record_;
    std::function<void()> startHotovoTimer_;
    int sequence_ = 7;
    // The clean-up owns these objects: the monkey only points at them.
    std::vector<std::weak_ptr<engine::Animation>> steps_;
    std::weak_ptr<engine::Group> bubble_;
    // Each play of the name; only the latest one's end stops the animation.
    int namePlays_ = 0;
};

}  // namespace celebration
