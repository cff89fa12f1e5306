// Building the set carousel, following the finger, sliding one set per drag and choosing a set.
#include "screens/Carousel.h"

#include "app/Back.h"
#include "app/Buttons.h"
#include "app/Config.h"
#include "app/Layers.h"
#include "app/Names.h"
#include "catalogue/Assets.h"
#include "screens/MainMenu.h"

namespace screens {

namespace files = catalogue::files;

namespace {

// The tap zones, all bounds strict: each runs one card's width (545) from a card's left edge and starts
// 20 units above the cards' top edge.
struct Zone {
    double x0, x1;
    int step;  // the carousel position chosen, relative to carouselIndex
};
constexpr double zoneTop = 120;
constexpr double zoneBottom = 590;
constexpr Zone tapZones[] = {
    {383, 928, 0},    // the centre card
    {0, 275, -1},     // the visible part of the left card
    {1034, 1280, 1},  // the visible part of the right card
};

}  // namespace

Carousel::Carousel(app::Game& game) : Screen(game.engine), game_(game) {}

int Carousel::wrap(int position, int cards) {
    return ((position - 1) % cards + cards) % cards + 1;
}

// Position 1 holds set 11, positions 2 to 11 sets 1 to 10, position 12 the own pictures.
int Carousel::setAt(int position, int cards) {
    const int p = wrap(position, cards);
    return p == 1 ? setCount : p <= setCount ? p - 1 : catalogue::kOwnSet;
}

void Carousel::fillOrder() {
    cards_ = game_.ownPictures.empty() ? setCount : maxCards;
    for (int p = 1; p <= cards_; ++p) {
        setOrder_[static_cast<std::size_t>(p - 1)] = setAt(p, cards_);
    }
}

// The own pictures' card: the newest picture's thumbnail on the card's frame, with its title.
std::shared_ptr<engine::DisplayObject> Carousel::newCard(int set) const {
    auto& e = game_.engine;
    if (set != catalogue::kOwnSet) {
        return e.newImage(files::setCard(set));
    }
    auto card = e.newGroup();
    auto frame = e.newImage(std::string(files::ownPicturesCard));
    card->insert(frame);
    const catalogue::OwnPicture& newest = game_.ownPictures.pictures().back();
    auto photo = e.newImageFromFile(game_.ownPictures.thumbnailFile(newest.number));
    // Scaled by its own width, so a thumbnail of another size still fills the window.
    if (photo->width() > 0) {
        photo->xScale = photo->yScale = files::ownCardPhotoW / photo->width();
    }
    photo->x = (files::setCardWidth - files::ownCardPhotoW) / 2.0;
    photo->y = files::ownCardPhotoY;
    card->insert(photo);
    return card;
}

void Carousel::start() {
    auto& e = game_.engine;
    auto& layers = game_.layers;
    auto& scope = this->scope();

    scope.place(layers.sceneGroup, app::newBackground(e, std::string(files::puzzleMenuBack)));
    scope.place(layers.sceneGroup, app::newBackButton(e));
    scope.place(layers.sceneGroup, newStoreLinkButton(game_, scope, 980, 700));

    promo_ = e.newAnimation({files::promoImages.begin(), files::promoImages.end()});
    promo_->x = 18;
    promo_->y = 640;
    app::makeTappable(*promo_, app::names::promoTouch, app::TapKind::Plain, [this] { onPromoTouch(); });
    scope.place(layers.sceneGroup, promo_);

    scope.timer(
        promoPeriodMs, app::names::promoTimer, [this] { changePromo(); }, 0);
    promoFrame_ = 1;

    game_.ownPictures.load();
    fillOrder();
    if (!game_.carouselIndex || *game_.carouselIndex > cards_) {
        game_.carouselIndex = 1;
    }
    slotPositions_ = slotTable;
    loadCards();
    app::installBackKeyAfterASecond(scope, app::names::carouselBackKey, [this] { leaveToMain(); });
}

// Ending the scope ends the timers, tweens and listeners and takes the cards and buttons off their layers.
void Carousel::cleanUp() {
    promoFrame_.reset();
    promo_.reset();
    slotPositions_.reset();
    dragTravel_.reset();
    dragStartX_.reset();
    held_ = false;
}

engine::DisplayObject* Carousel::background() const {
    return game_.layers.sceneGroup->child(0);
}
engine::DisplayObject* Carousel::backButton() const {
    return game_.layers.sceneGroup->child(1);
}

void Carousel::loadCards() {
    for (const Slot& slot : *slotPositions_) {
        auto card =
            newCard(setOrder_[static_cast<std::size_t>(wrapped(*game_.carouselIndex + slot.offset) - 1)]);
        card->x = slot.x;
        card->y = slot.y;
        scope().place(game_.layers.selectionGroup, card);
    }
    installStripHandlers();
}

void Carousel::installStripHandlers() {
    scope().addTouchListener(*background(), app::names::carouselStripTouch,
                             [this](engine::TouchEvent& e) { return onStripTouch(e); });
    app::makeTappable(*backButton(), app::names::carouselBackTouch, app::TapKind::Push,
                      scope().guard([this] { leaveToMain(); }));
}

void Carousel::removeStripHandlers() {
    background()->removeTouchListener(std::string(app::names::carouselStripTouch));
    backButton()->removeTouchListener(std::string(app::names::carouselBackTouch));
}

void Carousel::moveCards(double offset) {
    auto& cards = *game_.layers.selectionGroup;
    for (std::size_t i = 0; i < cards.numChildren() && i < slotCount; ++i) {
        cards.child(i)->x = (*slotPositions_)[i].x + offset;
    }
}

bool Carousel::onStripTouch(engine::TouchEvent& e) {
    auto& engine = game_.engine;
    switch (e.phase) {
        case engine::TouchPhase::Began:
            held_ = true;
            // The strip keeps the touch wherever the finger goes, over the buttons too.
            engine.setFocus(e.target, e.id);
            dragStartX_ = e.x;
            dragTravel_ = 0;
            break;
        case engine::TouchPhase::Moved:
            if (held_) {
                dragTravel_ = e.x - *dragStartX_;
                moveCards(*dragTravel_);
            }
            break;
        case engine::TouchPhase::Cancelled:
            if (held_) {
                held_ = false;
                engine.setFocus(nullptr, e.id);
                snapBack();
            }
            break;
        case engine::TouchPhase::Ended:
            if (held_) {
                held_ = false;
                engine.setFocus(nullptr, e.id);
                removeStripHandlers();
                decide(e);
            }
            break;
    }
    return true;
}

void Carousel::decide(const engine::TouchEvent& e) {
    const double travel = *dragTravel_;
    if (travel > dragThreshold) {
        slideBack();
        return;
    }
    if (travel < -dragThreshold) {
        slideOn();
        return;
    }
    if (e.y > zoneTop && e.y < zoneBottom) {
        for (const Zone& z : tapZones) {
            if (e.x > z.x0 && e.x < z.x1) {
                chooseSet(*game_.carouselIndex + z.step);
                return;
            }
        }
    }
    game_.engine.log("NIC");
    snapBack();
}

void Carousel::chooseSet(int position) {
    game_.carouselIndex = wrapped(position);
    game_.currentSet = setOrder_[static_cast<std::size_t>(*game_.carouselIndex - 1)];
    game_.moveTo(app::ScreenId::Chooser);
}

void Carousel::slide(const std::array<Move, 4>& moves, std::function<void()> done) {
    // The cards are addressed by their place in the layer, taken before any of them moves.
    std::array<std::shared_ptr<engine::DisplayObject>, slotCount> cards;
    for (std::size_t i = 0; i < slotCount; ++i) {
        cards[i] = game_.layers.selectionGroup->children().at(i);
    }
    for (const Move& m : moves) {
        engine::TweenOptions opt{.time = m.last ? slideLastMs : slideMs,
                                 .ease = engine::Ease::InOutQuad,
                                 .name = std::string(app::names::slideTween)};
        if (m.last) {
            opt.onComplete = done;
        }
        scope().tweenTo(cards[static_cast<std::size_t>(m.from - 1)],
                        {.x = (*slotPositions_)[static_cast<std::size_t>(m.to - 1)].x}, std::move(opt));
    }
}

void Carousel::slideBack() {
    game_.carouselIndex = wrapped(*game_.carouselIndex - 1);
    slide({{{1, 4, false}, {2, 1, false}, {3, 2, false}, {4, 5, true}}}, [this] { clearCards(); });
}

void Carousel::slideOn() {
    game_.carouselIndex = wrapped(*game_.carouselIndex + 1);
    slide({{{1, 2, false}, {2, 3, true}, {4, 1, false}, {5, 4, false}}}, [this] { clearCards(); });
}

void Carousel::snapBack() {
    auto& cards = *game_.layers.selectionGroup;
    for (std::size_t i = 0; i < slotCount && i < cards.numChildren(); ++i) {
        engine::TweenOptions opt{
            .time = slideMs, .ease = engine::Ease::InOutQuad, .name = std::string(app::names::snapBackTween)};
        if (i == slotCount - 1) {
            opt.onComplete = [this] { installStripHandlers(); };
        }
        scope().tweenTo(cards.children()[i], {.x = (*slotPositions_)[i].x}, std::move(opt));
    }
}

void Carousel::clearCards() {
    app::empty(*game_.layers.selectionGroup);
    loadCards();
}

void Carousel::leaveToMain() {
    game_.currentSet.reset();
    game_.moveTo(app::ScreenId::Main);
}

void Carousel::changePromo() {
    promoFrame_ = *promoFrame_ % promoFrameCount + 1;
    promo_->stopAt(*promoFrame_);
}

void Carousel::onPromoTouch() {
    // The store ids are kept in the order of the promo frames they advertise.
    const auto id = app::config::promoStoreIds[static_cast<std::size_t>(*promoFrame_ - 1)];
    // The link is the one of the frame tapped, though the frames go on changing under the gate.
    const std::string url = std::string(app::config::storeDetailsUrl) + std::string(id);
    game_.gate.ask(scope(), std::string(app::names::gateAsksLink),
                   [this, url] { game_.engine.platform().openUrl(url); });
}

void Carousel::dumpState(nlohmann::json& state) const {
    state[std::string(app::names::promoFrameState)] = app::orNull(promoFrame_);
}

}  // namespace screens
