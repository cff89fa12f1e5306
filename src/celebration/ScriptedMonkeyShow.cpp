// The monkeyShow's sequences step by step, its speech bubble and the answers to touches on it.
#include "celebration/ScriptedMonkeyShow.h"

#include <algorithm>
#include <array>

#include "app/Buttons.h"
#include "app/Names.h"
#include "catalogue/Assets.h"
#include "catalogue/OwnPictures.h"
#include "engine/Language.h"

namespace celebration {

namespace files = catalogue::files;
using engine::Ease;

namespace {

// How each sequence ends, sequences 1 to 7: the final step; the touch handler, the step looping while
// the name sounds and the picture it stops at when the name is over; the bubble's place for types 1 and 3.
constexpr std::array<Ending, 7> kEndings = {{
    {3, {app::names::monkey1Touch, 0, 0, false}, Offset{40, 180}, std::nullopt},  // no animation, no stop
    {2, {app::names::monkey2Touch, 2, 1, false}, Offset{40, -80}, Offset{0, -80}},
    {3, {app::names::monkey3Touch, 3, 1, false}, Offset{140, -70}, std::nullopt},
    {3, {app::names::monkey3Touch, 3, 1, false}, Offset{20, -70}, std::nullopt},
    {3, {app::names::monkey5Touch, 3, 1, false}, Offset{140, -70}, std::nullopt},
    {3, {app::names::monkey6Touch, 3, 3, false}, Offset{140, -70}, std::nullopt},
    {1,
     {app::names::monkey7Touch, 1, 1, true},
     Offset{40, -60},
     Offset{0, -60}},  // only a name played to its end stops it
}};

// The bubble's text: the name in capitals, at 60, shrunk until it is no wider than the bubble less this.
constexpr double kBubbleFontSize = 60;
constexpr double kBubbleMargin = 20;
// No name is shrunk below the longest English one (JACK IN THE BOX, at 45 hundredths): a longer name
// in another language widens the bubble instead, so it stays as legible as every English one.
constexpr int kBubbleSmallestHundredths = 45;
constexpr double kBubbleScreenMargin = 12;
// The text is centred in the bubble's top band of this height, then lowered by a share of its height.
constexpr double kBubbleBand = 65;
constexpr double kBubbleLowering = 0.128;

// The context of the pictures' names among the translated texts.
constexpr const char* kPictureContext = "picture";

}  // namespace

ScriptedMonkeyShow::ScriptedMonkeyShow(app::Game& game)
    : game_(game), random_(game.engine.platform().stream("monkey")) {}

int ScriptedMonkeyShow::sequenceFor(int monkeyType) {
    return monkeyType >= 1 && monkeyType <= 6 ? monkeyType : 7;
}

const Ending& ScriptedMonkeyShow::ending(int sequence) {
    return kEndings[static_cast<std::size_t>(sequenceFor(sequence) - 1)];
}

void ScriptedMonkeyShow::play(app::ScreenScope& scope, const catalogue::FinishedRecord& finishedRecord,
                              std::function<void()> startCompletionTimer) {
    scope_ = &scope;
    record_ = finishedRecord;
    startCompletionTimer_ = std::move(startCompletionTimer);
    sequence_ = sequenceFor(record_.monkeyType);
    steps_.clear();
    bubble_.reset();

    const catalogue::MonkeySequence details = game_.monkeySteps.sequence(record_.monkeyType);
    for (int s = 1; s <= details.count; ++s) {
        std::vector<std::string> pictures;
        for (int f = 1; f <= details.stepFrames[static_cast<std::size_t>(s - 1)]; ++f) {
            pictures.push_back(files::monkeyFrame(record_.monkeyType, s, f));
        }
        auto step = game_.engine.newAnimation(pictures);
        step->x = stepLeft(s);
        step->y = stepTop(s);
        step->visible = false;
        scope_->place(game_.layers.monkeyGroup, step);
        steps_.push_back(step);
    }

    static constexpr std::array<Step, 7> kStarts = {
        &ScriptedMonkeyShow::startSequence1, &ScriptedMonkeyShow::startSequence2,
        &ScriptedMonkeyShow::startSequence3, &ScriptedMonkeyShow::startSequence4,
        &ScriptedMonkeyShow::startSequence5, &ScriptedMonkeyShow::startSequence6,
        &ScriptedMonkeyShow::startSequence7};
    (this->*kStarts[static_cast<std::size_t>(sequence_ - 1)])();
}

const catalogue::PictureRecord* ScriptedMonkeyShow::pictureRecord() const {
    const auto& pictures = game_.setPictures;
    if (!game_.currentPicture || *game_.currentPicture < 1 ||
        static_cast<std::size_t>(*game_.currentPicture) > pictures.size()) {
        return nullptr;
    }
    return pictures[static_cast<std::size_t>(*game_.currentPicture - 1)];
}

std::shared_ptr<engine::Group> ScriptedMonkeyShow::makeBubble() const {
    auto& e = game_.engine;
    auto bubble = e.newGroup(std::string(app::names::bubbleGroup));
    auto image = e.newImage(files::bubbleImage(record_.bubbleType));
    bubble->insert(image);

    const catalogue::PictureRecord* picture = pictureRecord();
    // A family's own picture keeps the name it was given; the game's own are said in the language.
    std::string shown;
    if (picture) {
        shown = picture->index == catalogue::kOwnSet ? picture->shown
                                                     : e.translate(picture->shown, kPictureContext);
    }
    auto text =
        e.newText(engine::capitals(shown), std::string(files::bubbleFont), kBubbleFontSize, {0, 0, 0, 1});
    // Counted in hundredths, so the scale is exactly 1 less a whole number of 0.01; it never reaches 0,
    // so the loop ends even for a bubble without width (its image missing).
    int hundredths = 100;
    while (text->width() * hundredths / 100.0 > image->width() - kBubbleMargin && hundredths > 1) {
        --hundredths;
    }
    const bool widen = hundredths < kBubbleSmallestHundredths && image->width() > 0;
    text->xScale = text->yScale = (widen ? kBubbleSmallestHundredths : hundredths) / 100.0;
    const double w = text->width() * text->xScale;
    const double h = text->height() * text->yScale;
    if (widen) {
        image->xScale = (w + kBubbleMargin) / image->width();
    }
    text->x = (image->width() * image->xScale - w) * 0.5;
    text->y = (kBubbleBand - h) * 0.5 + h * kBubbleLowering;
    bubble->insert(text);
    bubble->fitToChildren();
    return bubble;
}

// ---- the pieces of the sequences

std::shared_ptr<engine::Animation> ScriptedMonkeyShow::stepAnimation(int step) const {
    if (step < 1 || static_cast<std::size_t>(step) > steps_.size()) {
        return nullptr;
    }
    return steps_[static_cast<std::size_t>(step - 1)].lock();
}

double ScriptedMonkeyShow::stepLeft(int step) const {
    return record_.monkeyX + game_.monkeySteps.stepX(record_.monkeyType, step);
}

double ScriptedMonkeyShow::stepTop(int step) const {
    return game_.monkeySteps.stepY(record_.monkeyType, step);
}

void ScriptedMonkeyShow::show(int step) {
    if (auto s = stepAnimation(step)) {
        s->visible = true;
    }
}

void ScriptedMonkeyShow::hide(int step) {
    if (auto s = stepAnimation(step)) {
        s->visible = false;
    }
}

void ScriptedMonkeyShow::effect(std::string_view file, engine::SoundDone then) {
    game_.sounds.playEffect(std::string(file),
                            then ? engine::SoundDone(scope_->guard(std::move(then))) : engine::SoundDone{});
}

std::string_view ScriptedMonkeyShow::randomOk() {
    const int n = random_.random(static_cast<int>(files::okSounds.size()));
    return files::okSounds[static_cast<std::size_t>(n - 1)];
}

void ScriptedMonkeyShow::after(double ms, std::string_view name, Step next) {
    scope_->timer(ms, name, [this, next] { (this->*next)(); });
}

void ScriptedMonkeyShow::moveStep(int step, engine::TweenProps to, double ms, Ease ease,
                                  std::string_view name, Step next) {
    scope_->tweenTo(stepAnimation(step), to,
                    {.time = ms,
                     .ease = ease,
                     .onComplete = [this, next] { (this->*next)(); },
                     .name = std::string(name)});
}

void ScriptedMonkeyShow::loop(int step) {
    if (auto s = stepAnimation(step)) {
        s->playLoop();
    }
}

void ScriptedMonkeyShow::playOnceThrough(int step) {
    if (auto s = stepAnimation(step)) {
        s->playOnce();
    }
}

void ScriptedMonkeyShow::stopAt(int step, int picture) {
    if (auto s = stepAnimation(step)) {
        s->stopAt(picture);
    }
}

void ScriptedMonkeyShow::fadeIn(std::string_view name, Step next) {
    show(1);
    scope_->tweenFrom(stepAnimation(1), {.alpha = 0.0},
                      {.time = 500,
                       .ease = Ease::InOutQuad,
                       .onComplete = [this, next] { (this->*next)(); },
                       .name = std::string(name)});
}

void ScriptedMonkeyShow::dance(engine::SoundDone then) {
    loop(1);
    effect(randomOk(), std::move(then));
}

void ScriptedMonkeyShow::slideIn(double ms, std::string_view name, Step next) {
    show(1);
    loop(1);
    moveStep(1, {.x = stepLeft(2)}, ms, Ease::InOutQuad, name, next);
}

void ScriptedMonkeyShow::swapToSecondStep() {
    hide(1);
    show(2);
    playOnceThrough(2);
}

void ScriptedMonkeyShow::brake(std::string_view name, Step next,
                               void (ScriptedMonkeyShow::*soundStem)(const engine::SoundCompletion&)) {
    swapToSecondStep();
    effect(files::brakeSound,
           [this, soundStem](const engine::SoundCompletion& done) { (this->*soundStem)(done); });
    after(1000, name, next);
}

void ScriptedMonkeyShow::hoot(const engine::SoundCompletion& brakeSound) {
    if (brakeSound.completed) {
        effect(files::autoSound);
    }
}

void ScriptedMonkeyShow::hop(double dx, double dy, std::string_view name, Step next) {
    if (auto s = stepAnimation(1)) {
        moveStep(1, {.x = s->x + dx, .y = s->y + dy}, 200, Ease::Linear, name, next);
    }
}

void ScriptedMonkeyShow::showEnding(int from) {
    hide(from);
    show(ending(sequence_).finalStep);
    addBubble();
}

void ScriptedMonkeyShow::addBubble() {
    const Ending& end = ending(sequence_);
    const std::optional<Offset> at = record_.bubbleType == 1   ? end.bubble1
                                     : record_.bubbleType == 3 ? end.bubble3
                                                               : std::nullopt;
    if (!at) {
        return;
    }
    auto bubble = makeBubble();
    bubble->x = stepLeft(end.finalStep) + at->x;
    // A bubble widened for a long name stays on the screen, clear of its edge as the others are.
    if (bubble->child(0)->xScale > 1) {
        bubble->x = std::min(bubble->x, engine::kScreenWidth - kBubbleScreenMargin - bubble->width());
    }
    bubble->y = stepTop(end.finalStep) + at->y;
    scope_->place(game_.layers.monkeyGroup, bubble);
    bubble_ = bubble;
}

void ScriptedMonkeyShow::answer() {
    const NameAnswer reply = ending(sequence_).answer;
    loop(reply.step);
    const catalogue::PictureRecord* picture = pictureRecord();
    if (!picture) {
        return;
    }
    // A touch while the name still sounds starts it again; the animation then follows the newest play.
    const int play = ++namePlays_;
    // A picture without a spoken name (the family's own) gets a cheer instead.
    game_.sounds.playSpeech(
        picture->soundStem.empty() ? std::string(files::okSounds[0]) : picture->soundStem + ".ogg",
        scope_->guard([this, play, reply](const engine::SoundCompletion& done) {
            if (play == namePlays_ && (done.completed || !reply.onlyToEnd)) {
                stopAt(reply.step, reply.stopAt);
            }
        }));
}

bool ScriptedMonkeyShow::sayName() {
    if (!game_.settings.isOn(app::Setting::Effects)) {
        return false;
    }
    answer();
    const Ending& end = ending(sequence_);
    const auto onTouch = scope_->guard([this] { answer(); });
    if (auto s = stepAnimation(end.finalStep)) {
        app::makeTappable(*s, end.answer.handler, app::TapKind::Plain, onTouch);
    }
    if (auto b = bubble_.lock()) {
        app::makeTappable(*b, end.answer.handler, app::TapKind::Plain, onTouch);
    }
    return true;
}

void ScriptedMonkeyShow::finish() {
    if (startCompletionTimer_) {
        startCompletionTimer_();
    }
}

// ---- sequence 1: drops from above to step 2's height, lands, waves

void ScriptedMonkeyShow::startSequence1() {
    effect(files::parachuteSound);
    after(700, app::names::monkeyRepeat1, &ScriptedMonkeyShow::replaySequence1);
    show(1);
    moveStep(1, {.y = stepTop(2)}, 2000, Ease::InOutQuad, app::names::monkeyNext1_1,
             &ScriptedMonkeyShow::continue1a);
}

void ScriptedMonkeyShow::replaySequence1() {
    effect(randomOk());
}

void ScriptedMonkeyShow::continue1a() {
    swapToSecondStep();
    after(500, app::names::monkeyNext1_2, &ScriptedMonkeyShow::continue1b);
}

void ScriptedMonkeyShow::continue1b() {
    showEnding(2);
    playOnceThrough(3);
    sayName();
    finish();
}

// ---- sequence 2: fades in, dances to an "ok", speaks

void ScriptedMonkeyShow::startSequence2() {
    fadeIn(app::names::monkeyNext2_1, &ScriptedMonkeyShow::continue2a);
}

void ScriptedMonkeyShow::continue2a() {
    // Played to its end or stopped, the "ok" leads on.
    dance([this](const engine::SoundCompletion&) { continue2b(); });
}

void ScriptedMonkeyShow::continue2b() {
    showEnding(1);
    sayName();
    finish();
}

// ---- sequence 3: slides in from the right, brakes, hoots

void ScriptedMonkeyShow::startSequence3() {
    slideIn(1000, app::names::monkeyNext3_1, &ScriptedMonkeyShow::continue3a);
}

void ScriptedMonkeyShow::continue3a() {
    brake(app::names::monkeyNext3_2, &ScriptedMonkeyShow::continue3b, &ScriptedMonkeyShow::hootAfterBrake3);
}

void ScriptedMonkeyShow::hootAfterBrake3(const engine::SoundCompletion& brakeSound) {
    hoot(brakeSound);
}

void ScriptedMonkeyShow::continue3b() {
    showEnding(2);
    sayName();
    finish();
}

// ---- sequence 4: hops in from the right in four even moves

void ScriptedMonkeyShow::startSequence4() {
    show(1);
    loop(1);
    effect(files::jumpSound);
    hop(-100, -100, app::names::monkeyNext4_1, &ScriptedMonkeyShow::continue4a);
}

void ScriptedMonkeyShow::continue4a() {
    hop(-100, -100, app::names::monkeyNext4_2, &ScriptedMonkeyShow::continue4b);
}

void ScriptedMonkeyShow::continue4b() {
    hop(-100, 150, app::names::monkeyNext4_3, &ScriptedMonkeyShow::continue4c);
}

void ScriptedMonkeyShow::continue4c() {
    moveStep(1, {.x = stepLeft(2), .y = stepTop(2)}, 200, Ease::Linear, app::names::monkeyNext4_4,
             &ScriptedMonkeyShow::continue4d);
}

void ScriptedMonkeyShow::continue4d() {
    swapToSecondStep();
    effect(randomOk());
    after(2000, app::names::monkeyNext4_5, &ScriptedMonkeyShow::continue4e);
}

void ScriptedMonkeyShow::continue4e() {
    showEnding(2);
    // Only this sequence leaves the replay to the effects setting.
    if (sayName()) {
        finish();
    }
}

// ---- sequence 5: slides in from the left, brakes, hoots

void ScriptedMonkeyShow::startSequence5() {
    slideIn(1000, app::names::monkeyNext5_1, &ScriptedMonkeyShow::continue5a);
}

void ScriptedMonkeyShow::continue5a() {
    brake(app::names::monkeyNext5_2, &ScriptedMonkeyShow::continue5b, &ScriptedMonkeyShow::hootAfterBrake5);
}

void ScriptedMonkeyShow::hootAfterBrake5(const engine::SoundCompletion& brakeSound) {
    hoot(brakeSound);
}

void ScriptedMonkeyShow::continue5b() {
    showEnding(2);
    sayName();
    finish();
}

// ---- sequence 6: skates in from the right, cheers, speaks when the cheer is over

void ScriptedMonkeyShow::startSequence6() {
    effect(files::skateSound);
    slideIn(1700, app::names::monkeyNext6_1, &ScriptedMonkeyShow::continue6a);
}

void ScriptedMonkeyShow::continue6a() {
    swapToSecondStep();
    after(1000, app::names::monkeyNext6_2, &ScriptedMonkeyShow::continue6b);
}

void ScriptedMonkeyShow::continue6b() {
    showEnding(2);
    loop(3);
    effect(randomOk(), [this](const engine::SoundCompletion&) { sayName6(); });
}

void ScriptedMonkeyShow::sayName6() {
    if (!sayName()) {
        stopAt(3, 3);
    }
    finish();
}

// ---- sequence 7: fades in, dances to an "ok", juggles, speaks

void ScriptedMonkeyShow::startSequence7() {
    fadeIn(app::names::monkeyNext7_1, &ScriptedMonkeyShow::continue7a);
}

void ScriptedMonkeyShow::continue7a() {
    dance([this](const engine::SoundCompletion& done) { continue7b(done); });
}

void ScriptedMonkeyShow::continue7b(const engine::SoundCompletion& ok) {
    // An "ok" that was stopped ends the sequence here: step 1 goes on looping.
    if (!ok.completed) {
        return;
    }
    stopAt(1, 1);
    hide(1);
    show(2);
    playOnceThrough(2);
    effect(files::juggleSound);
    after(1500, app::names::monkeyNext7_3, &ScriptedMonkeyShow::continue7c);
}

void ScriptedMonkeyShow::continue7c() {
    showEnding(2);
    stopAt(1, 1);
    sayName();
    finish();
}

}  // namespace celebration
