// The puzzle board: its start, the pieces' drag and snap, the completion check and the shared clean-up.
#include <algorithm>

#include "app/Back.h"
#include "app/Layers.h"
#include "app/Names.h"
#include "catalogue/Assets.h"
#include "catalogue/OwnPieceLayouts.h"
#include "puzzle/Puzzle.h"

namespace puzzle {

namespace files = catalogue::files;

namespace {
// Snapping distances by the difficulty setting, and the board's shift of the assembled and return places.
constexpr double kEasyDistance = 70;
constexpr double kHardDistance = 40;
constexpr double kShift = 2;
// How strongly the faded photo shows under an own picture's pieces.
constexpr double kHintAlpha = 0.3;
}  // namespace

Puzzle::Puzzle(app::Game& game)
    : Screen(game.engine),
      game_(game),
      movements_(game.engine.platform().stream("movements")),
      ownSequences_(game.engine.platform().stream("ownPictureMonkey")) {}

catalogue::PictureRecord& Puzzle::picture() const {
    return *game_.setPictures.at(static_cast<std::size_t>(*game_.currentPicture - 1));
}

const catalogue::OwnPicture* Puzzle::ownPicture() const {
    return game_.ownSetChosen() ? game_.ownPictures.find(picture()) : nullptr;
}

const catalogue::LayoutRecord* Puzzle::ownLayout() {
    const catalogue::OwnPicture* own = ownPicture();
    std::optional<catalogue::LayoutRecord> layout =
        own != nullptr ? catalogue::ownLayout(*own) : std::nullopt;
    if (!layout) {
        return nullptr;
    }
    ownLayout_ = std::move(*layout);
    return &ownLayout_;
}

void Puzzle::placeBoardBackground() {
    auto& e = game_.engine;
    const catalogue::OwnPicture* own = ownPicture();
    if (own == nullptr) {
        scope().place(game_.layers.sceneGroup, app::newBackground(e, picture().fileStem + "Back.jpg"));
        return;
    }
    // The photo faded in its frame is the silhouette the pieces are laid on.
    scope().place(game_.layers.sceneGroup, app::newBackground(e, std::string(files::puzzleMenuBack)));
    const catalogue::OwnFrame frame = catalogue::ownFrame();
    auto hint = e.newImageFromFile(game_.ownPictures.photoFile(own->number));
    hint->x = frame.x;
    hint->y = frame.y;
    hint->alpha = kHintAlpha;
    scope().place(game_.layers.sceneGroup, hint);
}

std::shared_ptr<engine::Image> Puzzle::newPiece(int n) const {
    auto& e = game_.engine;
    // A finger takes the piece it is on, not one whose box merely reaches under it.
    const catalogue::OwnPicture* own = ownPicture();
    if (own == nullptr) {
        return e.newImage(files::pieceImage(picture().fileStem, n), engine::TouchArea::Shape);
    }
    const catalogue::OwnPiece& p =
        catalogue::ownPieceLayout(own->pieces)->at(static_cast<std::size_t>(n - 1));
    return e.newMaskedPhoto(game_.ownPictures.photoFile(own->number), p.maskFile,
                            {p.partX, p.partY, p.partW, p.partH});
}

void Puzzle::dumpState(nlohmann::json& state) const {
    state[std::string(app::names::puzzleDoneState)] = app::orNull(puzzleDone_);
}

void Puzzle::start() {
    pieceLayout_.clear();
    completion_ = false;
    const catalogue::PictureRecord& pic = picture();
    // Sets 1 to 10 are looked up as they are; every other value takes set 11's layouts.
    const int set = *game_.currentSet;
    const catalogue::LayoutRecord* layout =
        game_.ownSetChosen() ? ownLayout()
                             : catalogue::lookupLayout(set >= 1 && set <= 10 ? set : 11, pic.name);
    if (layout == nullptr) {
        // Nothing can be laid out: the child stays on the chooser.
        game_.engine.log("no piece layout for \"" + pic.name + "\" of set " + std::to_string(set));
        game_.moveTo(app::ScreenId::Chooser);
        return;
    }
    opened_ = true;
    scope().place(game_.layers.puzzleButtonsGroup,
                  app::newBackButton(game_.engine, app::names::puzzleBackTouch, [this] { back(); }));
    // The Back key acts at once here; keyBackTimer installs the listener again if it has gone by then.
    app::installBackKey(scope(), app::names::puzzleBackKey, true, [this] { back(); });
    pieceLayout_ = {*layout};
    loadPiece(pieceLayout_.front().count);
    app::installBackKeyAfterASecond(scope(), app::names::puzzleBackKey, [this] { back(); });
}

void Puzzle::back() {
    game_.moveTo(app::ScreenId::Chooser);
}

void Puzzle::loadPiece(int n) {
    placeBoardBackground();
    const auto& scattered = pieceLayout_.front().scattered;
    pieces_.clear();
    for (int i = 1; i <= n; ++i) {
        auto piece = std::make_shared<Piece>();
        piece->obj = newPiece(i);
        piece->obj->x = scattered[static_cast<std::size_t>(i - 1)].sX;
        piece->obj->y = scattered[static_cast<std::size_t>(i - 1)].sY;
        piece->ID = i;
        piece->obj->id = i;
        setSeated(*piece, 0);
        scope().place(game_.layers.piecesGroup, piece->obj);
        if (!piece->obj->texture()) {
            // A piece whose image is broken draws nothing and has no size to touch: it starts in its
            // place, so the rest of the picture can still be finished.
            seat(*piece);
            pieces_.push_back(std::move(piece));
            continue;
        }
        // The listener reaches its piece weakly: the piece owns the object that owns the listener.
        scope().addTouchListener(*piece->obj, app::names::pieceTouch,
                                 [this, weak = std::weak_ptr<Piece>(piece)](engine::TouchEvent& ev) {
                                     const auto held = weak.lock();
                                     return held ? onPieceTouch(*held, ev) : true;
                                 });
        pieces_.push_back(std::move(piece));
    }
    puzzleDone_ = false;
    recorded_ = false;
    // With every piece broken there is no snap left to finish the picture.
    if (allSeated()) {
        checkComplete();
    }
}

void Puzzle::setSeated(Piece& piece, int seated) {
    piece.seated = seated;
    piece.obj->fields[std::string(app::names::seatedField)] = seated;
}

bool Puzzle::holds(const Piece& piece, const engine::TouchEvent& e) const {
    return piece.isFocus == e.id && game_.engine.focus(e.id) == piece.obj.get();
}

void Puzzle::restack(const Piece& piece) {
    const auto below = std::count_if(pieces_.begin(), pieces_.end(), [&piece](const auto& other) {
        return other.get() != &piece && !other->isFocus && other->ID < piece.ID;
    });
    game_.layers.piecesGroup->insertAt(static_cast<std::size_t>(below), piece.obj);
}

void Puzzle::release(Piece& piece) {
    piece.isFocus.reset();
    restack(piece);
}

bool Puzzle::onPieceTouch(Piece& piece, engine::TouchEvent& e) {
    auto& obj = *piece.obj;
    switch (e.phase) {
        case engine::TouchPhase::Began:
            // A piece held by another finger stays with that finger.
            if (piece.isFocus) {
                return true;
            }
            game_.layers.piecesGroup->toFront(&obj);
            game_.engine.setFocus(&obj, e.id);
            piece.isFocus = e.id;
            piece.x0 = e.x - obj.x;
            piece.y0 = e.y - obj.y;
            return true;
        case engine::TouchPhase::Moved:
            // The test looks at the place reached by the previous movement: a snapped piece stays put.
            if (holds(piece, e) && !checkPlacement(piece)) {
                obj.x = e.x - piece.x0;
                obj.y = e.y - piece.y0;
            }
            return true;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            break;
    }
    if (!holds(piece, e)) {
        return true;
    }
    release(piece);
    game_.engine.setFocus(nullptr, e.id);
    if (e.phase == engine::TouchPhase::Cancelled) {
        return true;
    }
    if (checkPlacement(piece)) {
        obj.removeTouchListener(std::string(app::names::pieceTouch));
        recordIfSolved();
        game_.sounds.playEffect(std::string(files::okSound),
                                scope().guard([this](const engine::SoundCompletion&) { checkComplete(); }));
        if (game_.stars) {
            game_.stars->burstAt(e.x, e.y);
        }
    } else {
        const catalogue::Point& start =
            pieceLayout_.front().scattered[static_cast<std::size_t>(piece.ID - 1)];
        obj.x = start.sX - kShift;
        obj.y = start.sY - kShift;
        game_.sounds.playEffect(std::string(files::koSound));
    }
    return true;
}

bool Puzzle::checkPlacement(Piece& piece) {
    const double d = game_.settings.isOn(app::Setting::Difficulty) ? kEasyDistance : kHardDistance;
    const catalogue::Point& place = pieceLayout_.front().assembled[static_cast<std::size_t>(piece.ID - 1)];
    const double tx = place.sX - kShift;
    const double ty = place.sY - kShift;
    const auto& obj = *piece.obj;
    if (!(tx - d < obj.x && obj.x < tx + d && ty - d < obj.y && obj.y < ty + d)) {
        return false;
    }
    seat(piece);
    return true;
}

void Puzzle::seat(Piece& piece) {
    const catalogue::Point& place = pieceLayout_.front().assembled[static_cast<std::size_t>(piece.ID - 1)];
    piece.obj->x = place.sX - kShift;
    piece.obj->y = place.sY - kShift;
    setSeated(piece, piece.ID);
}

void Puzzle::checkComplete() {
    // Once per board: a later "ok.wav" that ends on the completion screen finds puzzleDone set.
    if (completion_ || puzzleDone_ != false) {
        return;
    }
    if (!allSeated()) {
        return;
    }
    puzzleDone_ = true;
    for (const auto& p : pieces_) {
        p->obj->removeTouchListener(std::string(app::names::pieceTouch));
    }
    recordIfSolved();
    clearCompletion();
    showCompletion();
}

bool Puzzle::allSeated() const {
    return std::all_of(pieces_.begin(), pieces_.end(), [](const auto& p) { return p->seated != 0; });
}

void Puzzle::recordIfSolved() {
    if (recorded_ || !allSeated()) {
        return;
    }
    recorded_ = true;
    picture().completed = true;
    game_.saveSetProgress();
}

void Puzzle::clearCompletion() {
    app::empty(*game_.layers.piecesGroup);
    app::empty(*game_.layers.sceneGroup);
    pieces_.clear();
}

void Puzzle::cleanUp() {
    if (!opened_) {
        return;  // a picture without a layout built nothing
    }
    opened_ = false;
    if (game_.stars) {
        game_.stars->clearAndReset();
    }
    auto& sounds = game_.sounds;
    sounds.stopMusic();
    sounds.stopSpeech();
    sounds.stopEffectSound();
    sounds.stopFreeChannel();
    // Ending the scope then ends the timers, tweens, listeners and the monkeyShow, and takes the board's
    // objects off their layers.
    pieces_.clear();
    finished_.reset();
    finishedFocus_.reset();
    puzzleDone_.reset();
    finishedRecord_ = nullptr;
}

}  // namespace puzzle
