// The puzzle screen: the board on which the pieces are dragged and snapped, and the completion screen that
// replaces it in the same layers and shares its clean-up, back button and Back-key listener.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Screen.h"
#include "catalogue/FinishedPictures.h"
#include "catalogue/OwnPictures.h"
#include "catalogue/PieceLayouts.h"
#include "engine/Platform.h"

namespace puzzle {

// One piece on the board. Its object carries "sedi" among its fields for dumps.
struct Piece {
    std::shared_ptr<engine::Image> obj;
    int ID = 0;                  // 1 to count: entry of both layout lists, image number and stacking position
    int seated = 0;              // 0 while loose, ID once snapped into its place; never set back to 0
    std::optional<int> isFocus;  // the touch id that holds the piece, while one does
    double x0 = 0, y0 = 0;       // touch point less the piece's corner when that touch began
};

class Puzzle : public app::Screen {
  public:
    explicit Puzzle(app::Game& game);
    std::string dumpName() const override { return completion_ ? "completion" : "board"; }
    void dumpState(nlohmann::json& state) const override;

    // The board.
    void start() override;
    void loadPiece(int n);
    bool onPieceTouch(Piece& piece, engine::TouchEvent& e);
    bool checkPlacement(Piece& piece);
    void checkComplete();
    void clearCompletion();
    void cleanUp() override;

    // The completion screen.
    void showCompletion();
    void replayFinished();
    bool onFinishedTouch(engine::TouchEvent& e);
    void startMovement(int movement);
    void movement1a();
    void movement2a();
    void movement2b();
    void movement3a();
    void movement3b();
    void endMovement();
    // Starts the completion timer (hotovoTimer: one-shot, 2000 ms, calling replayFinished) in this screen's
    // scope; the monkeyShow's final step calls it.
    void startCompletionTimer();

    const std::vector<catalogue::LayoutRecord>& pieceLayout() const { return pieceLayout_; }
    const catalogue::FinishedRecord* finishedRecord() const { return finishedRecord_; }

  private:
    catalogue::PictureRecord& picture() const;
    // The own picture being played, or nullptr on the eleven sets' boards.
    const catalogue::OwnPicture* ownPicture() const;
    // The board's layout for an own picture, from the table of its piece count.
    const catalogue::LayoutRecord* ownLayout();
    // The board's background and a piece's image: the set's artwork, or the photo and its masks.
    void placeBoardBackground();
    std::shared_ptr<engine::Image> newPiece(int n) const;
    // The completion's record: the catalogue's, or for an own picture one made here (a random sequence).
    const catalogue::FinishedRecord* completionRecord();
    // The back button's and the Back key's move: the clean-up, then the picture chooser.
    void back();
    // Puts a released piece back at stacking position ID among the pieces no other touch holds (those
    // stay on top).
    void restack(const Piece& piece);
    bool holds(const Piece& piece, const engine::TouchEvent& e) const;
    void release(Piece& piece);
    void setSeated(Piece& piece, int seated);
    // Puts the piece on its assembled place and counts it as seated.
    void seat(Piece& piece);
    bool allSeated() const;
    // Marks the picture completed and writes the set's progress file, once per board, as soon as every
    // piece is seated: the last snap records it, so leaving before its sound ends keeps the result.
    void recordIfSolved();
    void installFinishedTouch();
    // The finished object at rest: its record's place, top-left reference point, rotation 0, scale 1.
    void restFinished();
    void playFinishedSound();

    app::Game& game_;
    engine::RandomStream movements_;
    engine::RandomStream ownSequences_;  // the monkey's sequence for an own picture
    catalogue::LayoutRecord ownLayout_;
    catalogue::FinishedRecord ownFinished_;
    std::vector<catalogue::LayoutRecord> pieceLayout_;
    std::vector<std::shared_ptr<Piece>> pieces_;
    std::optional<bool> puzzleDone_;
    bool recorded_ = false;    // the solved picture was written to the progress file
    bool opened_ = false;      // the board was laid out (a picture without a layout row never is)
    bool completion_ = false;  // the completion screen has replaced the board
    const catalogue::FinishedRecord* finishedRecord_ = nullptr;
    std::shared_ptr<engine::Image> finished_;  // the finished object
    std::optional<int> finishedFocus_;         // its isFocus: the touch id that holds it
    engine::Handle completionTimer_;           // the replay a touch on the object cancels
};

}  // namespace puzzle
