// The monkey's sequences step by step, its speech bubble and the answers to touches on it.
#include "celebration/Opice.h"

#include <array>
#include <cctype>

#include "app/Buttons.h"
#include "catalogue/Assets.h"

namespace celebration {

namespace files = catalogue::files;
using engine::Ease;

namespace {

// How each sequence ends, sequences 1 to 7: the final step; the touch handler, the step looping while
// the name sounds and the picture its stop operation (named at the row's end) leaves it on; the bubble's
// place for types 1 and 3.
constexpr std::array<Zaver, 7> kZavery = {{
    {3, {"opice1Touch", 0, 0, false}, Offset{40, 180}, std::nullopt},    // no animation, no stop
    {2, {"opice2Touch", 2, 1, false}, Offset{40, -80}, Offset{0, -80}},  // opice2stop
    {3, {"opice3Touch", 3, 1, false}, Offset{140, -70}, std::nullopt},   // opice3stop
    {3, {"opice3Touch", 3, 1, false}, Offset{20, -70}, std::nullopt},    // opice3stop
    {3, {"opice5Touch", 3, 1, false}, Offset{140, -70}, std::nullopt},   // opice5stop
    {3, {"opice6Touch", 3, 3, false}, Offset{140, -70}, std::nullopt},   // opice6stop
    {1, {"opice7Touch", 1, 1, true}, Offset{40, -60}, Offset{0, -60}},   // opice7stop, only to its end
}};

// The bubble's text: the name in capitals, at 60, shrunk until it is no wider than the bubble less this.
constexpr double kBubbleFontSize = 60;
constexpr double kBubbleMargin = 20;
// The text is centred in the bubble's top band of this height, then lowered by a share of its height.
constexpr double kBubbleBand = 65;
constexpr double kBubbleLowering = 0.128;

std::string capitals(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

}  // namespace

Opice::Opice(app::Game& game) : game_(game), nahoda_(game.engine.platform().stream("monkey")) {}

int Opice::sequenceFor(int typOpice) {
    return typOpice >= 1 && typOpice <= 6 ? typOpice : 7;
}

const Zaver& Opice::zaver(int sequence) {
    return kZavery[static_cast<std::size_t>(sequenceFor(sequence) - 1)];
}

void Opice::opiceNacti(app::ScreenScope& scope, const catalogue::FinishedRecord& galerieRecord,
                       std::function<void()> startHotovoTimer) {
    scope_ = &scope;
    record_ = galerieRecord;
    startHotovoTimer_ = std::move(startHotovoTimer);
    sequence_ = sequenceFor(record_.typOpice);
    steps_.clear();
    bubble_.reset();

    const catalogue::OpiceDetails details = game_.opiceData.nactiPodrobnosti(record_.typOpice);
    for (int s = 1; s <= details.pocet; ++s) {
        std::vector<std::string> pictures;
        for (int f = 1; f <= details.snimku[static_cast<std::size_t>(s - 1)]; ++f) {
            pictures.push_back(files::monkeyFrame(record_.typOpice, s, f));
        }
        auto step = game_.engine.newAnimation(pictures);
        step->x = krokX(s);
        step->y = krokY(s);
        step->visible = false;
        game_.layers.opiceGroup->insert(step);
        steps_.push_back(step);
    }

    static constexpr std::array<Step, 7> kStarts = {
        &Opice::opiceSpust1, &Opice::opiceSpust2, &Opice::opiceSpust3, &Opice::opiceSpust4,
        &Opice::opiceSpust5, &Opice::opiceSpust6, &Opice::opiceSpust7};
    (this->*kStarts[static_cast<std::size_t>(sequence_ - 1)])();
}

const catalogue::PictureRecord* Opice::obrazek() const {
    const auto& pictures = game_.setPictures;
    if (!game_.currentPicture || *game_.currentPicture < 1 ||
        static_cast<std::size_t>(*game_.currentPicture) > pictures.size()) {
        return nullptr;
    }
    return pictures[static_cast<std::size_t>(*game_.currentPicture - 1)];
}

std::shared_ptr<engine::Group> Opice::puzzleVytvorBublinu() const {
    auto& e = game_.engine;
    auto bubble = e.newGroup("bublina");
    auto image = e.newImage(files::bubbleImage(record_.typBublina));
    bubble->insert(image);

    const catalogue::PictureRecord* picture = obrazek();
    auto text = e.newText(capitals(picture ? picture->nazev : std::string()), std::string(files::bubbleFont),
                          kBubbleFontSize, {0, 0, 0, 1});
    // Counted in hundredths, so the scale is exactly 1 less a whole number of 0.01; it never reaches 0,
    // so the loop ends even for a bubble without width (its image missing).
    int hundredths = 100;
    while (text->width() * hundredths / 100.0 > image->width() - kBubbleMargin && hundredths > 1) {
        --hundredths;
    }
    text->xScale = text->yScale = hundredths / 100.0;
    const double w = text->width() * text->xScale;
    const double h = text->height() * text->yScale;
    text->x = (image->width() - w) * 0.5;
    text->y = (kBubbleBand - h) * 0.5 + h * kBubbleLowering;
    bubble->insert(text);
    bubble->fitToChildren();
    return bubble;
}

// ---- the pieces of the sequences

std::shared_ptr<engine::Animation> Opice::krok(int step) const {
    if (step < 1 || static_cast<std::size_t>(step) > steps_.size()) {
        return nullptr;
    }
    return steps_[static_cast<std::size_t>(step - 1)].lock();
}

double Opice::krokX(int step) const {
    return record_.opiceX + game_.opiceData.zjistiSouradnice(record_.typOpice, step);
}

double Opice::krokY(int step) const {
    return game_.opiceData.zjistiY(record_.typOpice, step);
}

void Opice::ukaz(int step) {
    if (auto s = krok(step)) {
        s->visible = true;
    }
}

void Opice::skryj(int step) {
    if (auto s = krok(step)) {
        s->visible = false;
    }
}

void Opice::efekt(std::string_view file, engine::SoundDone then) {
    game_.zvuky.playEffect(std::string(file),
                           then ? engine::SoundDone(scope_->guard(std::move(then))) : engine::SoundDone{});
}

std::string_view Opice::nahodneOk() {
    const int n = nahoda_.random(static_cast<int>(files::okSounds.size()));
    return files::okSounds[static_cast<std::size_t>(n - 1)];
}

void Opice::casovac(double ms, const char* name, Step next) {
    scope_->timer(ms, name, [this, next] { (this->*next)(); });
}

void Opice::posun(int step, engine::TweenProps to, double ms, Ease ease, const char* name, Step next) {
    scope_->tweenTo(
        krok(step), to,
        {.time = ms, .ease = ease, .onComplete = [this, next] { (this->*next)(); }, .name = name});
}

void Opice::hraj(int step) {
    if (auto s = krok(step)) {
        s->playLoop();
    }
}

void Opice::hrajJednou(int step) {
    if (auto s = krok(step)) {
        s->playOnce();
    }
}

void Opice::stoj(int step, int picture) {
    if (auto s = krok(step)) {
        s->stopAt(picture);
    }
}

void Opice::objevSe(const char* name, Step next) {
    ukaz(1);
    scope_->tweenFrom(krok(1), {.alpha = 0.0},
                      {.time = 500,
                       .ease = Ease::InOutQuad,
                       .onComplete = [this, next] { (this->*next)(); },
                       .name = name});
}

void Opice::tancuj(engine::SoundDone then) {
    hraj(1);
    efekt(nahodneOk(), std::move(then));
}

void Opice::vjed(double ms, const char* name, Step next) {
    ukaz(1);
    hraj(1);
    posun(1, {.x = krokX(2)}, ms, Ease::InOutQuad, name, next);
}

void Opice::druhyKrok() {
    skryj(1);
    ukaz(2);
    hrajJednou(2);
}

void Opice::zabrzdi(const char* name, Step next, void (Opice::*zvuk)(const engine::SoundCompletion&)) {
    druhyKrok();
    efekt(files::brzda, [this, zvuk](const engine::SoundCompletion& done) { (this->*zvuk)(done); });
    casovac(1000, name, next);
}

void Opice::zatroubit(const engine::SoundCompletion& brzda) {
    if (brzda.completed) {
        efekt(files::autoSound);
    }
}

void Opice::skoc(double dx, double dy, const char* name, Step next) {
    if (auto s = krok(1)) {
        posun(1, {.x = s->x + dx, .y = s->y + dy}, 200, Ease::Linear, name, next);
    }
}

void Opice::ukazZaver(int from) {
    skryj(from);
    ukaz(zaver(sequence_).finalStep);
    pridejBublinu();
}

void Opice::pridejBublinu() {
    const Zaver& z = zaver(sequence_);
    const std::optional<Offset> at = record_.typBublina == 1   ? z.bubble1
                                     : record_.typBublina == 3 ? z.bubble3
                                                               : std::nullopt;
    if (!at) {
        return;
    }
    auto bubble = puzzleVytvorBublinu();
    bubble->x = krokX(z.finalStep) + at->x;
    bubble->y = krokY(z.finalStep) + at->y;
    game_.layers.opiceGroup->insert(bubble);
    bubble_ = bubble;
}

void Opice::odpovez() {
    const Odpoved o = zaver(sequence_).odpoved;
    hraj(o.step);
    const catalogue::PictureRecord* picture = obrazek();
    if (!picture) {
        return;
    }
    // A touch while the name still sounds starts it again; the animation then follows the newest play.
    const int play = ++namePlays_;
    game_.zvuky.playSpeech(picture->zvuk + ".ogg",
                           scope_->guard([this, play, o](const engine::SoundCompletion& done) {
                               if (play == namePlays_ && (done.completed || !o.onlyToEnd)) {
                                   stoj(o.step, o.stopAt);
                               }
                           }));
}

bool Opice::mluv() {
    if (!game_.settings.isOn(app::Setting::Effects)) {
        return false;
    }
    odpovez();
    const Zaver& z = zaver(sequence_);
    const auto answer = scope_->guard([this] { odpovez(); });
    if (auto s = krok(z.finalStep)) {
        app::makeTappable(*s, z.odpoved.handler, app::TapKind::Plain, answer);
    }
    if (auto b = bubble_.lock()) {
        app::makeTappable(*b, z.odpoved.handler, app::TapKind::Plain, answer);
    }
    return true;
}

void Opice::hotovo() {
    if (startHotovoTimer_) {
        startHotovoTimer_();
    }
}

// ---- sequence 1: drops from above to step 2's height, lands, waves

void Opice::opiceSpust1() {
    efekt(files::padak);
    casovac(700, "opicePrehraj1", &Opice::opicePrehraj1);
    ukaz(1);
    posun(1, {.y = krokY(2)}, 2000, Ease::InOutQuad, "opicePokracuj1_1", &Opice::opicePokracuj1_1);
}

void Opice::opicePrehraj1() {
    efekt(nahodneOk());
}

void Opice::opicePokracuj1_1() {
    druhyKrok();
    casovac(500, "opicePokracuj1_2", &Opice::opicePokracuj1_2);
}

void Opice::opicePokracuj1_2() {
    ukazZaver(2);
    hrajJednou(3);
    mluv();
    hotovo();
}

// ---- sequence 2: fades in, dances to an "ok", speaks

void Opice::opiceSpust2() {
    objevSe("opicePokracuj2_1", &Opice::opicePokracuj2_1);
}

void Opice::opicePokracuj2_1() {
    // Played to its end or stopped, the "ok" leads on.
    tancuj([this](const engine::SoundCompletion&) { opicePokracuj2_2(); });
}

void Opice::opicePokracuj2_2() {
    ukazZaver(1);
    mluv();
    hotovo();
}

// ---- sequence 3: slides in from the right, brakes, hoots

void Opice::opiceSpust3() {
    vjed(1000, "opicePokracuj3_1", &Opice::opicePokracuj3_1);
}

void Opice::opicePokracuj3_1() {
    zabrzdi("opicePokracuj3_2", &Opice::opicePokracuj3_2, &Opice::opice3SpustZvuk);
}

void Opice::opice3SpustZvuk(const engine::SoundCompletion& brzda) {
    zatroubit(brzda);
}

void Opice::opicePokracuj3_2() {
    ukazZaver(2);
    mluv();
    hotovo();
}

// ---- sequence 4: hops in from the right in four even moves

void Opice::opiceSpust4() {
    ukaz(1);
    hraj(1);
    efekt(files::skok);
    skoc(-100, -100, "opicePokracuj4_1", &Opice::opicePokracuj4_1);
}

void Opice::opicePokracuj4_1() {
    skoc(-100, -100, "opicePokracuj4_2", &Opice::opicePokracuj4_2);
}

void Opice::opicePokracuj4_2() {
    skoc(-100, 150, "opicePokracuj4_3", &Opice::opicePokracuj4_3);
}

void Opice::opicePokracuj4_3() {
    posun(1, {.x = krokX(2), .y = krokY(2)}, 200, Ease::Linear, "opicePokracuj4_4", &Opice::opicePokracuj4_4);
}

void Opice::opicePokracuj4_4() {
    druhyKrok();
    efekt(nahodneOk());
    casovac(2000, "opicePokracuj4_5", &Opice::opicePokracuj4_5);
}

void Opice::opicePokracuj4_5() {
    ukazZaver(2);
    // Only this sequence leaves the replay to the effects setting.
    if (mluv()) {
        hotovo();
    }
}

// ---- sequence 5: slides in from the left, brakes, hoots

void Opice::opiceSpust5() {
    vjed(1000, "opicePokracuj5_1", &Opice::opicePokracuj5_1);
}

void Opice::opicePokracuj5_1() {
    zabrzdi("opicePokracuj5_2", &Opice::opicePokracuj5_2, &Opice::opice5SpustZvuk);
}

void Opice::opice5SpustZvuk(const engine::SoundCompletion& brzda) {
    zatroubit(brzda);
}

void Opice::opicePokracuj5_2() {
    ukazZaver(2);
    mluv();
    hotovo();
}

// ---- sequence 6: skates in from the right, cheers, speaks when the cheer is over

void Opice::opiceSpust6() {
    efekt(files::skejt);
    vjed(1700, "opicePokracuj6_1", &Opice::opicePokracuj6_1);
}

void Opice::opicePokracuj6_1() {
    druhyKrok();
    casovac(1000, "opicePokracuj6_2", &Opice::opicePokracuj6_2);
}

void Opice::opicePokracuj6_2() {
    ukazZaver(2);
    hraj(3);
    efekt(nahodneOk(), [this](const engine::SoundCompletion&) { opice6RekniSlovo(); });
}

void Opice::opice6RekniSlovo() {
    if (!mluv()) {
        stoj(3, 3);
    }
    hotovo();
}

// ---- sequence 7: fades in, dances to an "ok", juggles, speaks

void Opice::opiceSpust7() {
    objevSe("opicePokracuj7_1", &Opice::opicePokracuj7_1);
}

void Opice::opicePokracuj7_1() {
    tancuj([this](const engine::SoundCompletion& done) { opicePokracuj7_2(done); });
}

void Opice::opicePokracuj7_2(const engine::SoundCompletion& ok) {
    // An "ok" that was stopped ends the sequence here: step 1 goes on looping.
    if (!ok.completed) {
        return;
    }
    stoj(1, 1);
    skryj(1);
    ukaz(2);
    hrajJednou(2);
    efekt(files::zonglovani);
    casovac(1500, "opicePokracuj7_3", &Opice::opicePokracuj7_3);
}

void Opice::opicePokracuj7_3() {
    ukazZaver(2);
    stoj(1, 1);
    mluv();
    hotovo();
}

}  // namespace celebration
