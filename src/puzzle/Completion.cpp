// The completion screen: the finished artwork and object, the monkeyShow's start, and the object's sound and
// movements (spin, pulse, hop) on the completion timer and on a touch.
#include <array>
#include <functional>
#include <vector>

#include "app/Back.h"
#include "app/Buttons.h"
#include "app/Layers.h"
#include "app/Names.h"
#include "catalogue/Assets.h"
#include "puzzle/Puzzle.h"

namespace puzzle {

namespace files = catalogue::files;

namespace {

constexpr double kCompletionMs = 2000;

enum class Movement { Spin, Pulse, Hop };

// The movements each movement chooses from, with equal chances; any value without a row takes spin or hop.
struct MovementRow {
    int movement;
    std::vector<Movement> choices;
};
const std::array<MovementRow, 6> kMovement = {{
    {0, {Movement::Spin, Movement::Pulse, Movement::Hop}},
    {1, {Movement::Pulse}},
    {2, {Movement::Spin}},
    {3, {Movement::Hop}},
    {4, {Movement::Pulse, Movement::Hop}},
    {5, {Movement::Spin, Movement::Pulse}},
}};
const std::vector<Movement> kOtherMovement = {Movement::Spin, Movement::Hop};

const std::vector<Movement>& choicesFor(int movement) {
    for (const MovementRow& row : kMovement) {
        if (row.movement == movement) {
            return row.choices;
        }
    }
    return kOtherMovement;
}

engine::TweenOptions eased(double ms, std::function<void()> then, double delay = 0) {
    return {.time = ms, .delay = delay, .ease = engine::Ease::InOutQuad, .onComplete = std::move(then)};
}

}  // namespace

void Puzzle::showCompletion() {
    auto& e = game_.engine;
    auto& layers = game_.layers;
    completion_ = true;
    app::empty(*layers.puzzleButtonsGroup);
    scope().place(layers.puzzleButtonsGroup,
                  app::newPushButton(e, files::globalBack, app::backButtonX, app::backButtonY,
                                     app::names::puzzleBackTouch, [this] { back(); }));
    const catalogue::PictureRecord& pic = picture();
    const catalogue::FinishedRecord* record = game_.finishedPictures.find(pic.name, pic.index);
    if (record == nullptr) {
        // No finished artwork to show: the completion is recorded already, so the child goes back.
        e.log("no finished picture for \"" + pic.name + "\" of set " + std::to_string(pic.index));
        back();
        return;
    }
    finishedRecord_ = record;
    scope().place(layers.sceneGroup, app::newBackground(e, record->fileStem + "a.jpg"));
    finished_ = e.newImage(record->fileStem + "b.png");
    finished_->x = record->sX;
    finished_->y = record->sY;
    // For dumps only: the movements read the record.
    finished_->fields[std::string(app::names::movementField)] = record->movement;
    installFinishedTouch();
    scope().place(layers.piecesGroup, finished_);
    if (game_.monkeyShow) {
        game_.monkeyShow->play(scope(), *record, [this] { startCompletionTimer(); });
    }
}

void Puzzle::startCompletionTimer() {
    // One replay per final step: a timer still pending is replaced, not doubled.
    scope().cancel(completionTimer_);
    completionTimer_ =
        scope().timer(kCompletionMs, app::names::completionTimer, [this] { replayFinished(); });
}

void Puzzle::playFinishedSound() {
    if (game_.settings.isOn(app::Setting::Sound)) {
        game_.sounds.playEffectSound(picture().soundStem + "a.ogg");
    }
}

void Puzzle::replayFinished() {
    playFinishedSound();
    startMovement(finishedRecord_->movement);
}

void Puzzle::installFinishedTouch() {
    scope().addTouchListener(*finished_, app::names::finishedTouch,
                             [this](engine::TouchEvent& ev) { return onFinishedTouch(ev); });
}

bool Puzzle::onFinishedTouch(engine::TouchEvent& e) {
    switch (e.phase) {
        case engine::TouchPhase::Began:
            game_.engine.setFocus(finished_.get(), e.id);
            finishedFocus_ = e.id;
            return true;
        case engine::TouchPhase::Moved:
            return true;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            break;
    }
    if (finishedFocus_ != e.id || game_.engine.focus(e.id) != finished_.get()) {
        return true;
    }
    game_.engine.setFocus(nullptr, e.id);
    finishedFocus_.reset();
    if (e.phase == engine::TouchPhase::Ended) {
        scope().cancel(completionTimer_);
        replayFinished();
    }
    return true;
}

void Puzzle::restFinished() {
    game_.engine.clock().cancelTweens(finished_.get());
    finished_->setRef(engine::RefPoint::TopLeft);
    finished_->x = finishedRecord_->sX;
    finished_->y = finishedRecord_->sY;
    finished_->rotation = 0;
    finished_->xScale = 1;
    finished_->yScale = 1;
}

void Puzzle::startMovement(int movement) {
    // The completion timer may fire while a touch's movement still runs: that movement is ended at the
    // object's rest, so the two never add up and every movement starts and ends at the record's place.
    restFinished();
    const auto& choices = choicesFor(movement);
    const int pick = choices.size() == 1 ? 1 : movements_.random(static_cast<int>(choices.size()));
    switch (choices[static_cast<std::size_t>(pick - 1)]) {
        case Movement::Spin:
            movement1a();
            break;
        case Movement::Pulse:
            movement2a();
            break;
        case Movement::Hop:
            movement3a();
            break;
    }
}

void Puzzle::movement1a() {
    finished_->removeTouchListener(std::string(app::names::finishedTouch));
    finished_->setRef(engine::RefPoint::Center);
    finished_->rotation = 0;
    scope().tweenTo(finished_, {.rotation = 360}, eased(300, [this] { endMovement(); }));
}

void Puzzle::movement2a() {
    finished_->removeTouchListener(std::string(app::names::finishedTouch));
    finished_->setRef(engine::RefPoint::Center);
    scope().tweenTo(finished_, {.xScale = 1.2, .yScale = 1.2}, eased(300, [this] { movement2b(); }));
}

void Puzzle::movement2b() {
    scope().tweenTo(finished_, {.xScale = 1, .yScale = 1}, eased(300, [this] { endMovement(); }));
}

void Puzzle::movement3a() {
    finished_->removeTouchListener(std::string(app::names::finishedTouch));
    scope().tweenTo(finished_, {.y = finished_->y - 40}, eased(200, [this] { movement3b(); }));
}

void Puzzle::movement3b() {
    scope().tweenTo(finished_, {.y = finished_->y + 40},
                    eased(
                        200, [this] { endMovement(); }, 100));
}

void Puzzle::endMovement() {
    installFinishedTouch();
    // Rotation 0 and the top-left reference point; the place and scale too, which every movement ends at.
    restFinished();
}

}  // namespace puzzle
