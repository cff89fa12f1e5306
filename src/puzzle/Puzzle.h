// The puzzle screen: the board on which the pieces are dragged and snapped, and the completion screen that
// replaces it in the same layers and shares its clean-up, back button and Back-key listener.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Screen.h"
#include "catalogue/GalerieDb.h"
#include "catalogue/SourDB.h"
#include "engine/Platform.h"

namespace puzzle {

// One piece on the board. Its object carries "sedi" among its fields for dumps.
struct Piece {
    std::shared_ptr<engine::Image> obj;
    int ID = 0;                  // 1 to pocet: entry of both layout lists, image number and stacking position
    int sedi = 0;                // 0 while loose, ID once snapped into its place; never set back to 0
    std::optional<int> isFocus;  // the touch id that holds the piece, while one does
    double x0 = 0, y0 = 0;       // touch point less the piece's corner when that touch began
};

class Puzzle : public app::Screen {
  public:
    explicit Puzzle(app::Game& game);

    void spust() override { spustPuzzle(); }
    void uklid() override { uklidPuzzle(); }
    std::string dumpName() const override { return completion_ ? "completion" : "board"; }
    void dumpState(nlohmann::json& state) const override;

    // The board.
    void spustPuzzle();
    void puzzleNactiObrazek(int n);
    bool puzzleDilekTouch(Piece& piece, engine::TouchEvent& e);
    bool puzzleZjistiUmisteni(Piece& piece);
    void puzzleZjistiKomplet();
    void puzzleUklidHotovo();
    void puzzleAddKeyBack();
    void uklidPuzzle();

    // The completion screen.
    void puzzleNactiHotovo();
    void puzzlePrehrajHotovo();
    bool puzzleZvireHotovoTouch(engine::TouchEvent& e);
    void puzzleSpustAnim(int pohyb);
    void puzzleSpustAnim1a();
    void puzzleSpustAnim2a();
    void puzzleSpustAnim2b();
    void puzzleSpustAnim3a();
    void puzzleSpustAnim3b();
    void puzzleDokonciAnim();
    // Starts hotovoTimer (one-shot, 2000 ms, calling puzzlePrehrajHotovo) in this screen's scope; the
    // monkey's final step calls it.
    void startHotovoTimer();

    const std::vector<catalogue::LayoutRecord>& pieceLayout() const { return pieceLayout_; }
    const catalogue::FinishedRecord* galerieRecord() const { return galerieRecord_; }

  private:
    catalogue::PictureRecord& picture() const;
    // The back button's and the Back key's move: the clean-up, then the picture chooser.
    void back();
    void installKeyBack();
    // Puts a released piece back at stacking position ID among the pieces no other touch holds (those
    // stay on top).
    void restack(const Piece& piece);
    bool holds(const Piece& piece, const engine::TouchEvent& e) const;
    void release(Piece& piece);
    void setSedi(Piece& piece, int sedi);
    void installHotovoTouch();
    // The finished object at rest: its record's place, top-left reference point, rotation 0, scale 1.
    void restHotovo();
    void playHotovoSound();

    app::Game& game_;
    engine::RandomStream movements_;
    std::vector<catalogue::LayoutRecord> pieceLayout_;
    std::vector<std::shared_ptr<Piece>> pieces_;
    std::optional<bool> puzzleDone_;
    bool opened_ = false;      // the board was laid out (a picture without a layout row never is)
    bool completion_ = false;  // the completion screen has replaced the board
    const catalogue::FinishedRecord* galerieRecord_ = nullptr;
    std::shared_ptr<engine::Image> hotovo_;  // the finished object
    std::optional<int> hotovoFocus_;         // its isFocus: the touch id that holds it
};

}  // namespace puzzle
