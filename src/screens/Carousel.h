// The set carousel: a strip of eleven set cards (twelve while the family has pictures of its own) dragged
// one set at a time, the back, store-link and promo buttons, and the promo frames' cycle.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "app/Game.h"
#include "app/Screen.h"

namespace screens {

class Carousel : public app::Screen {
  public:
    static constexpr int setCount = 11;
    static constexpr int maxCards = setCount + 1;
    static constexpr int slotCount = 5;
    static constexpr int promoFrameCount = 9;
    static constexpr double promoPeriodMs = 2000;
    // Slides last 300 ms; the tween that carries the rebuild lasts a little longer, so that it ends last.
    static constexpr double slideMs = 300;
    static constexpr double slideLastMs = 320;
    // A touch that travels more than this is a drag; one that travels this much or less is a tap, decided
    // by where it ended.
    static constexpr double dragThreshold = 10;

    explicit Carousel(app::Game& game);
    std::string dumpName() const override { return "carousel"; }
    void dumpState(nlohmann::json& state) const override;

    void start() override;
    void cleanUp() override;

    // Carousel position (1 to cards) to set number, and the wrap of positions over 1 to cards: eleven
    // cards, or twelve with the own pictures' card last.
    static int setAt(int position, int cards = setCount);
    static int wrap(int position, int cards = setCount);

  private:
    struct Slot {
        double x, y;
        int offset;  // the carousel position shown, relative to carouselIndex
    };
    static constexpr std::array<Slot, slotCount> slotTable = {{
        {383, 140, 0},    // centre
        {-270, 140, -1},  // left
        {-930, 140, -2},  // far left
        {1034, 140, 1},   // right
        {1674, 140, 2},   // far right
    }};

    void fillOrder();
    int wrapped(int position) const { return wrap(position, cards_); }
    std::shared_ptr<engine::DisplayObject> newCard(int set) const;
    void loadCards();
    void moveCards(double offset);
    void slideBack();
    void slideOn();
    void snapBack();
    void clearCards();
    bool onStripTouch(engine::TouchEvent& e);
    void changePromo();
    void onPromoTouch();

    void installStripHandlers();
    void removeStripHandlers();
    // Moves the cards now in the given slots to the x of other slots; the move marked `last` lasts a
    // little longer and carries `done`.
    struct Move {
        int from, to;  // slots, 1-based
        bool last;
    };
    void slide(const std::array<Move, 4>& moves, std::function<void()> done);
    void decide(const engine::TouchEvent& e);
    void chooseSet(int position);
    void leaveToMain();
    engine::DisplayObject* background() const;
    engine::DisplayObject* backButton() const;

    app::Game& game_;
    std::array<int, maxCards> setOrder_{};
    int cards_ = setCount;
    std::optional<std::array<Slot, slotCount>> slotPositions_;
    bool held_ = false;
    std::optional<double> dragStartX_;
    std::optional<double> dragTravel_;
    std::optional<int> promoFrame_;
    std::shared_ptr<engine::Animation> promo_;
};

}  // namespace screens
