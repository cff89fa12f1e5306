// The grown-ups' gate: its opening over the current screen, the keypad and the answer.
#include "app/AdultGate.h"

#include <numeric>
#include <utility>

#include "app/Buttons.h"
#include "app/Game.h"
#include "app/Names.h"
#include "catalogue/Assets.h"
#include "catalogue/Translatable.h"
#include "engine/Language.h"

namespace app {

namespace files = catalogue::files;

namespace {

// The line for the grown-up names the digits in words; both are translated.
constexpr const char* kDigitContext = "digit";
// The index is the digit itself. The context given here must match kDigitContext, which gateLine
// uses for the lookup.
constexpr std::array<const char*, 10> kWords = {
    NC_("digit", "zero"),  NC_("digit", "one"),  NC_("digit", "two"), NC_("digit", "three"),
    NC_("digit", "four"),  NC_("digit", "five"), NC_("digit", "six"), NC_("digit", "seven"),
    NC_("digit", "eight"), NC_("digit", "nine")};
constexpr const char* kLinePattern = N_("Tap the numbers {numbers}");

// The layout, in logical units: the panel in the middle of the screen, the line for the grown-up under its
// heading, the dots of the digits entered, then two rows of five keys.
constexpr double kPanelX = (engine::kScreenWidth - files::gatePanelW) / 2.0, kPanelY = 120;
constexpr double kLineY = 276;
constexpr double kLineSize = 38;
constexpr double kLineMaxW = files::gatePanelW - 100;
constexpr double kDotsY = 312, kDotGap = 24;
constexpr double kKeysY = 378, kKeyGap = 24, kRowGap = 16;
constexpr int kKeysPerRow = 5;
// The cancel button over the panel's top-right corner, at the right end of the heading band.
constexpr double kCancelX = kPanelX + files::gatePanelW - files::gateCancelSize + 12, kCancelY = kPanelY - 14;
constexpr engine::Color kLineColour{0x3B / 255.0, 0x2F / 255.0, 0x5C / 255.0, 1};

}  // namespace

// Looks up each digit's word and joins them with commas before filling the pattern, so {4, 1, 8}
// gives "four, one, eight" in English. A value outside 0 to 9 makes at() throw.
std::string gateLine(const std::array<int, AdultGate::codeLength>& code, const engine::Translations& texts) {
    std::string numbers;
    for (std::size_t i = 0; i < code.size(); ++i) {
        numbers += (i ? ", " : "") + texts.text(kDigitContext, kWords.at(static_cast<std::size_t>(code[i])));
    }
    return engine::fillIn(texts.text({}, kLinePattern), {{"numbers", numbers}});
}

// The stream lives as long as the gate, so each opening draws on from where the last one stopped.
AdultGate::AdultGate(engine::Engine& engine) : engine_(engine), rng_(engine.platform().stream("adultGate")) {}

bool AdultGate::locked() const {
    return engine_.platform().childLock();
}

// The lock is looked at when the returned function runs, not when it is made. It keeps a reference
// to the scope, which must therefore outlive it, and copies of the rest, so it can run more than
// once.
std::function<void()> AdultGate::guarded(ScreenScope& scope, std::string what, std::function<void()> action) {
    return [this, &scope, what = std::move(what), action = std::move(action)] { ask(scope, what, action); };
}

void AdultGate::ask(ScreenScope& scope, std::string what, std::function<void()> pass) {
    if (!locked()) {
        if (pass) {
            pass();
        }
        return;
    }
    askAlways(scope, std::move(what), std::move(pass));
}

void AdultGate::askAlways(ScreenScope& scope, std::string what, std::function<void()> pass) {
    if (open()) {
        return;
    }
    scope_ = &scope;
    what_ = std::move(what);
    pass_ = scope.guard(std::move(pass));
    // Three different digits, then the keys in an order of their own.
    std::array<int, 10> digits{};
    // Shuffles from the end: place i is swapped with one of the places 0 to i, so every digit
    // stays in the array exactly once.
    std::iota(digits.begin(), digits.end(), 0);
    for (int i = 9; i > 0; --i) {
        std::swap(digits[static_cast<std::size_t>(i)],
                  digits[static_cast<std::size_t>(rng_.random(i + 1) - 1)]);
    }
    // The code is copied before the second shuffle. If the first leaves 4, 1, 8 in front, those
    // are the code, and the keys' order then tells nothing about it.
    std::copy_n(digits.begin(), codeLength, code_.begin());
    for (int i = 9; i > 0; --i) {
        std::swap(digits[static_cast<std::size_t>(i)],
                  digits[static_cast<std::size_t>(rng_.random(i + 1) - 1)]);
    }
    entered_ = 0;
    // The group must exist before the keys go into it, and they go in after the veil and panel so
    // as to lie above them.
    build();
    for (std::size_t k = 0; k < digits.size(); ++k) {
        const int d = digits[k];
        const auto frames = files::gateDigit(d);
        // Centres a row of five keys and four gaps in the panel. Key k = 7 lands in column 2 of
        // row 1, both counted from 0.
        auto key = newPushButton(
            engine_, {frames[0], frames[1]},
            kPanelX +
                (files::gatePanelW - kKeysPerRow * files::gateKeyW - (kKeysPerRow - 1) * kKeyGap) / 2.0 +
                static_cast<double>(k % kKeysPerRow) * (files::gateKeyW + kKeyGap),
            kKeysY + static_cast<double>(k / kKeysPerRow) * (files::gateKeyH + kRowGap),
            names::gateDigitTouch, [this, d] { digitTapped(d); });
        key->id = d;
        group_->insert(key);
    }
    // Any key: the Back key closes the gate, the others do nothing; none reaches the screen beneath.
    scope.addKeyListener(names::gateKey, [this](const engine::KeyEvent& e) {
        // Returning true for every key, handled or not, is what keeps it from the screen.
        if (isBackRelease(e)) {
            close();
        }
        return true;
    });
    // Closing the gate does not take this end action back, so it carries its opening's number. If
    // opening 1 was closed and opening 2 is showing, the end of the first one's screen finds 1
    // against 2 and leaves the gate alone.
    const int opening = ++opening_;
    scope.atEnd([this, opening] {
        if (opening == opening_) {
            close();
        }
    });
}

void AdultGate::build() {
    group_ = engine_.newGroup(std::string(names::gateGroup));
    auto veil =
        engine_.newImageRect(std::string(files::gateVeil), engine::kScreenWidth, engine::kScreenHeight);
    // Everything but a key: the touch is taken from the screen beneath, and its end closes the gate.
    veil->addTouchListener(std::string(names::gateVeilTouch), [this](engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Ended || e.phase == engine::TouchPhase::Cancelled) {
            close();
        }
        return true;
    });
    // The veil goes in first and so lies beneath the rest. The panel, line and dots get no
    // listener here, so a touch on them counts as one beside the keys.
    group_->insert(veil);
    auto panel = engine_.newImage(std::string(files::gatePanel));
    panel->x = kPanelX;
    panel->y = kPanelY;
    group_->insert(panel);
    auto line = engine_.newText(gateLine(code_, engine_.platform().translations()),
                                std::string(files::bubbleFont), kLineSize, kLineColour);
    line->setRef(engine::RefPoint::Center);
    if (line->width() > kLineMaxW) {
        line->xScale = line->yScale = kLineMaxW / line->width();
    }
    line->x = engine::kScreenWidth / 2.0;
    line->y = kLineY;
    group_->insert(line);
    group_->insert(newPushButton(engine_, files::gateCancel, kCancelX, kCancelY, names::gateCancelTouch,
                                 [this] { close(); }));
    dots_.clear();
    // Three dots have two gaps between them, 48 units in all; half of what the screen has left
    // over goes to the left of the first dot.
    const double dotsW = codeLength * files::gateDotSize + (codeLength - 1) * kDotGap;
    for (int i = 0; i < codeLength; ++i) {
        auto dot = engine_.newAnimation({std::string(files::gateDot[0]), std::string(files::gateDot[1])});
        dot->x = (engine::kScreenWidth - dotsW) / 2.0 + i * (files::gateDotSize + kDotGap);
        dot->y = kDotsY;
        group_->insert(dot);
        dots_.push_back(dot);
    }
    engine_.overlay().insert(group_);
}

// Checks each digit as it comes. With the code 4, 1, 8, a tap on 4 fills the first dot, and 8
// after it closes the gate at once. The index stays within the code because the third right digit
// closes the gate.
void AdultGate::digitTapped(int digit) {
    if (!open()) {
        return;
    }
    if (digit != code_[static_cast<std::size_t>(entered_)]) {
        close();
        return;
    }
    // Frames count from 1, so this shows the second picture, the filled dot.
    dots_[static_cast<std::size_t>(entered_)]->stopAt(2);
    if (++entered_ < codeLength) {
        return;
    }
    // The action is moved out first because close() clears pass_. It runs last, with the gate
    // already gone, so it may change the screen or open the gate anew.
    const auto pass = std::move(pass_);
    close();
    if (pass) {
        pass();
    }
}

void AdultGate::close() {
    if (!open()) {
        return;
    }
    // The overlay is given the raw pointer, so the group must be removed before the reset. That
    // reset is also what makes open() false.
    engine_.overlay().remove(group_.get());
    group_.reset();
    dots_.clear();
    // The screen gets its keys back here, while scope_ still points to it. The count in opening_
    // is left as it is, since the end actions compare against it.
    if (scope_ != nullptr) {
        scope_->removeKeyListener(names::gateKey);
    }
    scope_ = nullptr;
    pass_ = nullptr;
    what_.clear();
    entered_ = 0;
}

// "entered" is 0 to 2 here, as the third right digit closes the gate before the action runs.
nlohmann::json AdultGate::dump() const {
    if (!open()) {
        return nullptr;
    }
    return {{"asks", what_}, {"code", code_}, {"entered", entered_}};
}

}  // namespace app
