// The completion screen: the finished artwork and object, the monkeyShow's start, and the object's sound and
// movements (spin, pulse, hop) on the completion timer and on a touch.
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "app/Back.h"
#include "app/Buttons.h"
#include "app/Layers.h"
#include "app/Names.h"
#include "catalogue/Assets.h"
#include "catalogue/OwnPieceLayouts.h"
#include "puzzle/Puzzle.h"

namespace puzzle {

namespace files = catalogue::files;

namespace {

constexpr double kCompletionMs = 2000;
constexpr int kSequences = 7;  // the monkeyShow's sequences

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
    const catalogue::FinishedRecord* record = completionRecord();
    if (record == nullptr) {
        // No finished artwork to show: the completion is recorded already, so the child goes back.
        e.log("no finished picture for \"" + pic.name + "\" of set " + std::to_string(pic.index));
        back();
        return;
    }
    finishedRecord_ = record;
    if (const catalogue::OwnPicture* own = ownPicture()) {
        // The photo whole in its frame.
        scope().place(layers.sceneGroup, app::newBackground(e, std::string(files::puzzleMenuBack)));
        finished_ = e.newImageFromFile(game_.ownPictures.photoFile(own->number));
    } else {
        scope().place(layers.sceneGroup, app::newBackground(e, record->fileStem + "a.jpg"));
        finished_ = e.newImage(record->fileStem + "b.png");
    }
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

const catalogue::FinishedRecord* Puzzle::completionRecord() {
    const catalogue::PictureRecord& pic = picture();
    if (ownPicture() == nullptr) {
        return game_.finishedPictures.find(pic.name, pic.index);
    }
    // A random one of the seven sequences, with the offset and bubble the catalogue's pictures of that
    // sequence have.
    const int sequence = ownSequences_.random(kSequences);
    const auto& all = game_.finishedPictures.records();
    const auto like = std::find_if(all.begin(), all.end(), [sequence](const catalogue::FinishedRecord& r) {
        return r.monkeyType == sequence;
    });
    const catalogue::OwnFrame frame = catalogue::ownFrame();
    ownFinished_ = {catalogue::kOwnSet,
                    pic.name,
                    frame.x,
                    frame.y,
                    sequence,
                    like != all.end() ? like->monkeyX : 0,
                    like != all.end() ? like->bubbleType : 1,
                    pic.fileStem,
                    0};
    return &ownFinished_;
}

void Puzzle::startCompletionTimer() {
    // One replay per final step: a timer still pending is replaced, not doubled.
    scope().cancel(completionTimer_);
    completionTimer_ =
        scope().timer(kCompletionMs, app::names::completionTimer, [this] { replayFinished(); });
}

void Puzzle::playFinishedSound() {
    // An own picture has no sound of its own.
    if (game_.settings.isOn(app::Setting::Sound) && !picture().soundStem.empty()) {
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
