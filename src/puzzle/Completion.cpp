// The completion screen: the finished artwork and object, the monkey's start, and the object's sound and
// movements (spin, pulse, hop) on hotovoTimer and on a touch.
#include <array>
#include <functional>
#include <vector>

#include "app/Back.h"
#include "app/Buttons.h"
#include "app/Config.h"
#include "catalogue/Assets.h"
#include "puzzle/Puzzle.h"

namespace puzzle {

namespace files = catalogue::files;

namespace {

constexpr double kHotovoMs = 2000;

enum class Movement { Spin, Pulse, Hop };

// The movements each pohyb chooses from, with equal chances; any value without a row takes spin or hop.
struct PohybRow {
    int pohyb;
    std::vector<Movement> choices;
};
const std::array<PohybRow, 6> kPohyb = {{
    {0, {Movement::Spin, Movement::Pulse, Movement::Hop}},
    {1, {Movement::Pulse}},
    {2, {Movement::Spin}},
    {3, {Movement::Hop}},
    {4, {Movement::Pulse, Movement::Hop}},
    {5, {Movement::Spin, Movement::Pulse}},
}};
const std::vector<Movement> kOtherPohyb = {Movement::Spin, Movement::Hop};

const std::vector<Movement>& choicesFor(int pohyb) {
    for (const PohybRow& row : kPohyb) {
        if (row.pohyb == pohyb) {
            return row.choices;
        }
    }
    return kOtherPohyb;
}

engine::TweenOptions eased(double ms, std::function<void()> then, double delay = 0) {
    return {.time = ms, .delay = delay, .ease = engine::Ease::InOutQuad, .onComplete = std::move(then)};
}

}  // namespace

void Puzzle::puzzleNactiHotovo() {
    auto& e = game_.engine;
    auto& layers = game_.layers;
    completion_ = true;
    app::empty(*layers.puzzleButtonsGroup);
    layers.puzzleButtonsGroup->insert(app::newPushButton(
        e, files::globalBack, app::backButtonX, app::backButtonY, "puzzleBackTouch", [this] { back(); }));
    const catalogue::PictureRecord& pic = picture();
    const catalogue::FinishedRecord* record = game_.galerieData.vyberPolozku(pic.nazev, pic.index);
    if (record == nullptr) {
        // No finished artwork to show: the completion is recorded already, so the child goes back.
        e.log("no finished picture for \"" + pic.nazev + "\" of set " + std::to_string(pic.index));
        back();
        return;
    }
    layers.sceneGroup->insert(
        e.newImageRect(record->syntax + "a.jpg", app::config::screenWidth, app::config::screenHeight));
    hotovo_ = e.newImage(record->syntax + "b.png");
    hotovo_->x = record->sX;
    hotovo_->y = record->sY;
    hotovo_->fields["pohyb"] = record->pohyb;
    installHotovoTouch();
    layers.piecesGroup->insert(hotovo_);
    galerieRecord_ = record;
    if (game_.monkey) {
        game_.monkey->opiceNacti(scope(), *record, [this] { startHotovoTimer(); });
    }
}

void Puzzle::startHotovoTimer() {
    // One replay per final step: a timer still pending is replaced, not doubled.
    if (game_.hotovoTimer) {
        game_.engine.clock().cancel(game_.hotovoTimer);
    }
    game_.hotovoTimer = scope().timer(kHotovoMs, "hotovoTimer", [this] { puzzlePrehrajHotovo(); });
}

void Puzzle::playHotovoSound() {
    if (game_.settings.isOn(app::Setting::Sound)) {
        game_.zvuky.playEffectSound(picture().zvuk + "a.ogg");
    }
}

void Puzzle::puzzlePrehrajHotovo() {
    playHotovoSound();
    puzzleSpustAnim(hotovo_->fields["pohyb"]);
}

void Puzzle::installHotovoTouch() {
    hotovo_->addTouchListener("puzzleZvireHotovoTouch",
                              [this](engine::TouchEvent& ev) { return puzzleZvireHotovoTouch(ev); });
}

bool Puzzle::puzzleZvireHotovoTouch(engine::TouchEvent& e) {
    switch (e.phase) {
        case engine::TouchPhase::Began:
            game_.engine.setFocus(hotovo_.get(), e.id);
            hotovoFocus_ = e.id;
            return true;
        case engine::TouchPhase::Moved:
            return true;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            break;
    }
    if (hotovoFocus_ != e.id || game_.engine.focus(e.id) != hotovo_.get()) {
        return true;
    }
    game_.engine.setFocus(nullptr, e.id);
    hotovoFocus_.reset();
    if (e.phase == engine::TouchPhase::Ended) {
        if (game_.hotovoTimer) {
            game_.engine.clock().cancel(game_.hotovoTimer);
        }
        playHotovoSound();
        puzzleSpustAnim(hotovo_->fields["pohyb"]);
    }
    return true;
}

void Puzzle::restHotovo() {
    game_.engine.clock().cancelTweens(hotovo_.get());
    hotovo_->setRef(engine::RefPoint::TopLeft);
    hotovo_->x = galerieRecord_->sX;
    hotovo_->y = galerieRecord_->sY;
    hotovo_->rotation = 0;
    hotovo_->xScale = 1;
    hotovo_->yScale = 1;
}

void Puzzle::puzzleSpustAnim(int pohyb) {
    // hotovoTimer may fire while a touch's movement still runs: that movement is ended at the object's
    // rest, so the two never add up and every movement starts and ends at the record's place.
    restHotovo();
    const auto& choices = choicesFor(pohyb);
    const int pick = choices.size() == 1 ? 1 : movements_.random(static_cast<int>(choices.size()));
    switch (choices[static_cast<std::size_t>(pick - 1)]) {
        case Movement::Spin:
            puzzleSpustAnim1a();
            break;
        case Movement::Pulse:
            puzzleSpustAnim2a();
            break;
        case Movement::Hop:
            puzzleSpustAnim3a();
            break;
    }
}

void Puzzle::puzzleSpustAnim1a() {
    hotovo_->removeTouchListener("puzzleZvireHotovoTouch");
    hotovo_->setRef(engine::RefPoint::Center);
    hotovo_->rotation = 0;
    scope().tweenTo(hotovo_, {.rotation = 360}, eased(300, [this] { puzzleDokonciAnim(); }));
}

void Puzzle::puzzleSpustAnim2a() {
    hotovo_->removeTouchListener("puzzleZvireHotovoTouch");
    hotovo_->setRef(engine::RefPoint::Center);
    scope().tweenTo(hotovo_, {.xScale = 1.2, .yScale = 1.2}, eased(300, [this] { puzzleSpustAnim2b(); }));
}

void Puzzle::puzzleSpustAnim2b() {
    scope().tweenTo(hotovo_, {.xScale = 1, .yScale = 1}, eased(300, [this] { puzzleDokonciAnim(); }));
}

void Puzzle::puzzleSpustAnim3a() {
    hotovo_->removeTouchListener("puzzleZvireHotovoTouch");
    scope().tweenTo(hotovo_, {.y = hotovo_->y - 40}, eased(200, [this] { puzzleSpustAnim3b(); }));
}

void Puzzle::puzzleSpustAnim3b() {
    scope().tweenTo(hotovo_, {.y = hotovo_->y + 40},
                    eased(
                        200, [this] { puzzleDokonciAnim(); }, 100));
}

void Puzzle::puzzleDokonciAnim() {
    installHotovoTouch();
    // Rotation 0 and the top-left reference point; the place and scale too, which every movement ends at.
    restHotovo();
}

}  // namespace puzzle
