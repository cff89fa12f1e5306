// Building the own pictures' list, adding (picker, drop, typed name, piece count) and removing.
#include "screens/OwnPicturesScreen.h"

#include "app/Back.h"
#include "app/Buttons.h"
#include "app/Layers.h"
#include "app/Names.h"
#include "catalogue/Assets.h"
#include "catalogue/Translatable.h"
#include "engine/FileRead.h"
#include "engine/Language.h"
#include "screens/Chooser.h"

namespace screens {

namespace files = catalogue::files;

namespace {

constexpr engine::Color kInk{1, 1, 1, 1};  // on the meadow
constexpr engine::Color kChosen{1, 0.85, 0.2, 1};
// Same value as kInk, so the counts not chosen are plain white and the chosen one stands out by
// its yellow.
constexpr engine::Color kFaint = kInk;
// The counts stand on the meadow's flowers: a dark copy a little below and to the right keeps them legible.
constexpr engine::Color kShadow{0.1, 0.25, 0.08, 0.75};
constexpr double kShadowOffset = 3;
// Everything but the pictures stands on the meadow, below the list.
constexpr double kTitleSize = 44, kLineSize = 28, kCountSize = 60;
// A line starting at 40 and at most 560 wide ends at 600, which leaves 40 free before the first
// count at 640.
constexpr double kTitleY = 640, kLineX = 40, kLineY = 715, kLineMaxW = 560;
constexpr double kCountsX = 640, kCountsY = 690, kCountStep = 110;
constexpr double kAddX = 1120, kAddY = 668;
// The remove button's share of its size on the small thumbnails.
constexpr double kSmallRemoveScale = 0.6;

}  // namespace

OwnPicturesScreen::OwnPicturesScreen(app::Game& game) : Screen(game.engine), game_(game) {}

// State is reset and the store loaded before build(), which draws from both. A waiting dropped
// file comes last, since offering it may start the naming and draw the screen again.
void OwnPicturesScreen::start() {
    pieces_ = catalogue::kOwnPieceCounts[0];
    message_.clear();
    naming_.reset();
    typed_.clear();
    importing_ = false;
    game_.ownPictures.load();
    build();
    app::installBackKey(scope(), app::names::ownBackKey, false, [this] { leave(); });
    game_.engine.addSystemListener(std::string(app::names::ownSystemEvents),
                                   scope().guard([this](const engine::SystemEvent& e) { onSystemEvent(e); }));
    // The scope may end as the screen itself goes (its base's destructor), so the listener is taken away
    // through the engine, which outlives every screen, and not through this screen's members.
    scope().atEnd(
        [&engine = game_.engine] { engine.removeSystemListener(std::string(app::names::ownSystemEvents)); });
    // The exchange empties the game's slot, so the file is not offered again on the next visit.
    // Wrapped as an event, it takes the same path as a drop onto the open screen, read errors
    // included.
    if (const auto dropped = std::exchange(game_.droppedFile, std::nullopt)) {
        engine::SystemEvent drop;
        drop.type = "fileDropped";
        drop.path = dropped->string();
        onSystemEvent(drop);
    }
}

// Text input belongs to the platform and not to the scope, so it has to be stopped here if a name
// is still being typed. cancelNaming() would not do, as it also rebuilds the screen that is being
// left.
void OwnPicturesScreen::cleanUp() {
    if (naming_) {
        game_.engine.platform().stopTextInput();
    }
    naming_.reset();
}

void OwnPicturesScreen::leave() {
    game_.moveTo(app::ScreenId::Info);
}

// Draws the whole screen anew from pieces_, message_, naming_, typed_ and the store's list;
// whatever changes one of these calls it afterwards. The three groups are emptied first, or each
// redraw would add a second set of objects.
void OwnPicturesScreen::build() {
    auto& e = game_.engine;
    app::empty(*game_.layers.sceneGroup);
    app::empty(*game_.layers.selectionGroup);
    app::empty(*game_.layers.puzzleButtonsGroup);
    scope().place(game_.layers.sceneGroup, app::newBackground(e, std::string(files::puzzleMenuBack)));
    auto title =
        e.newText(e.translate(N_("Your pictures")), std::string(files::bubbleFont), kTitleSize, kInk);
    title->x = kLineX;
    title->y = kTitleY;
    scope().place(game_.layers.sceneGroup, title);
    scope().place(game_.layers.sceneGroup,
                  app::newBackButton(e, app::names::ownBackTouch, [this] { leave(); }));
    placeList();
    placeToolbar();
}

void OwnPicturesScreen::placeList() {
    auto& e = game_.engine;
    const auto& pictures = game_.ownPictures.pictures();
    const std::vector<ThumbnailPlace> places = thumbnailPlaces(pictures.size());
    // Up to 12 pictures keep the full remove button; from the 13th on, all the buttons shrink to
    // 0.6.
    const bool small = pictures.size() > 12;
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        // The handler below captures this number and not the index k, which stands for another
        // picture once the list changes.
        const int number = pictures[k].number;
        auto thumb = newThumbnailImage(game_, number, places[k].w);
        thumb->x = places[k].x;
        thumb->y = places[k].y;
        thumb->id = number;
        scope().place(game_.layers.selectionGroup, thumb);
        const double scale = small ? kSmallRemoveScale : 1;
        const double size = files::ownRemoveSize * scale;
        // The button sits over the thumbnail's top right corner, with 30% of its size sticking out
        // to the right and above. A button of 50 starts 35 left of the right edge and 15 above the
        // top; scaled to 30, it starts 21 left and 9 above.
        auto remove = app::newPushButton(e, files::ownRemove, places[k].x + places[k].w - size * 0.7,
                                         places[k].y - size * 0.3, app::names::ownRemoveTouch,
                                         [this, number] { onRemove(number); });
        remove->xScale = remove->yScale = scale;
        remove->id = number;
        scope().place(game_.layers.puzzleButtonsGroup, remove);
    }
}

void OwnPicturesScreen::placeToolbar() {
    auto& e = game_.engine;
    const bool full =
        game_.ownPictures.pictures().size() >= static_cast<std::size_t>(catalogue::kMaxOwnPictures);
    if (!full) {
        scope().place(
            game_.layers.puzzleButtonsGroup,
            app::newPushButton(e, files::ownAdd, kAddX, kAddY, app::names::ownAddTouch, [this] { onAdd(); }));
    }
    double x = kCountsX;
    for (const int count : catalogue::kOwnPieceCounts) {
        // The shadow is placed before its count so that it lies beneath, and it has no touch
        // handler of its own.
        auto shadow = e.newText(std::to_string(count), std::string(files::bubbleFont), kCountSize, kShadow);
        shadow->x = x + kShadowOffset;
        shadow->y = kCountsY + kShadowOffset;
        scope().place(game_.layers.puzzleButtonsGroup, shadow);
        auto text = e.newText(std::to_string(count), std::string(files::bubbleFont), kCountSize,
                              count == pieces_ ? kChosen : kFaint);
        text->x = x;
        text->y = kCountsY;
        text->id = count;
        // The choice is read when an import begins, so it can still be changed while a name is
        // being typed. The redraw moves the highlight.
        app::makeTappable(*text, app::names::ownCountTouch, app::TapKind::Plain, [this, count] {
            pieces_ = count;
            build();
        });
        scope().place(game_.layers.puzzleButtonsGroup, text);
        x += kCountStep;
    }
    auto label = e.newText(e.translate(N_("pieces")), std::string(files::bubbleFont), kLineSize, kInk);
    // x is already one step past the last count. With three counts it is 970, so the label starts
    // at about 933, and half the count size puts it at y 720.
    label->x = x - kCountStep / 3;
    label->y = kCountsY + kCountSize / 2;
    scope().place(game_.layers.puzzleButtonsGroup, label);
    // The name prompt goes before the last message, and that before the hint. A message hidden by
    // the prompt shows again if the naming is given up.
    std::string line = message_;
    if (naming_) {
        line = engine::fillIn(e.translate(N_("Name: {name}_   (Return to add)")), {{"name", typed_}});
    } else if (line.empty()) {
        line = full ? engine::fillIn(e.translate(N_("{count} pictures: remove one to add another")),
                                     {{"count", std::to_string(catalogue::kMaxOwnPictures)}})
                    : e.translate(N_("Tap + to add a photo"));
    }
    auto text = e.newText(line, std::string(files::bubbleFont), kLineSize, kInk);
    // A long line shrinks in both directions to keep its proportions: one 700 wide gets the scale
    // 0.8 and fills exactly 560.
    if (text->width() > kLineMaxW) {
        text->xScale = text->yScale = kLineMaxW / text->width();
    }
    text->x = kLineX;
    text->y = kLineY;
    scope().place(game_.layers.sceneGroup, text);
}

void OwnPicturesScreen::onAdd() {
    if (naming_ || importing_) {
        return;
    }
    // A picker closed without a choice gives no file and changes nothing. offer() checks the state
    // again, because a file may have been dropped while the picker was open.
    game_.engine.platform().pickImage(scope().guard([this](std::optional<engine::PickedFile> file) {
        if (file) {
            offer(std::move(*file));
        }
    }));
}

// Takes one file at a time: another that arrives during naming or an import is ignored. With a
// keyboard the file waits in naming_ until Return or Back; without one it is imported at once.
void OwnPicturesScreen::offer(engine::PickedFile file) {
    if (naming_ || importing_) {
        return;
    }
    auto& platform = game_.engine.platform();
    if (!platform.hasKeyboard()) {
        const std::string name = catalogue::pictureName("", file.name);
        import(std::move(file), name);
        return;
    }
    // The name starts from the file's own, so it has to be taken before the file is moved into
    // naming_. A set naming_ is what marks the naming as under way for the keys, the text events
    // and the line.
    typed_ = catalogue::pictureName("", file.name);
    naming_ = std::move(file);
    platform.startTextInput();
    scope().addKeyListener(app::names::ownNameKey,
                           [this](const engine::KeyEvent& e) { return onNameKey(e); });
    build();
}

// Returns true for the keys it uses up. Letters return false here, as their text arrives through
// the "textInput" events.
bool OwnPicturesScreen::onNameKey(const engine::KeyEvent& e) {
    if (!naming_) {
        return false;
    }
    // The Back key gives the name up on its release, so that release does not leave the screen too.
    if (e.keyName == "back") {
        if (e.phase == engine::KeyPhase::Up) {
            cancelNaming();
        }
        return true;
    }
    // Return and Backspace act on the press, but their releases are claimed too, so no release is
    // passed on without its press.
    if (e.phase != engine::KeyPhase::Down) {
        return e.keyName == "return" || e.keyName == "backspace" || e.keyName == "back";
    }
    if (e.keyName == "return") {
        finishNaming();
    } else if (e.keyName == "backspace") {
        // Back over one whole character of several bytes.
        while (!typed_.empty() && (static_cast<unsigned char>(typed_.back()) & 0xC0) == 0x80) {
            typed_.pop_back();
        }
        // What is left at the end is a lead byte or a one-byte character. For "é", the bytes C3
        // A9, the loop drops A9 and this drops C3; an empty name stays empty.
        if (!typed_.empty()) {
            typed_.pop_back();
        }
        build();
    } else {
        return false;
    }
    return true;
}

// Needs naming_ to be set, which onNameKey() has checked. The file is moved out first, because
// cancelNaming() empties naming_, and import() comes after it so that the prompt is gone by then.
void OwnPicturesScreen::finishNaming() {
    engine::PickedFile file = std::move(*naming_);
    const std::string name = catalogue::pictureName(typed_, file.name);
    cancelNaming();
    import(std::move(file), name);
}

// Undoes what offer() set up. typed_ may keep its old text: it is read only while naming_ is set,
// and offer() overwrites it.
void OwnPicturesScreen::cancelNaming() {
    naming_.reset();
    game_.engine.platform().stopTextInput();
    scope().removeKeyListener(app::names::ownNameKey);
    build();
}

void OwnPicturesScreen::onSystemEvent(const engine::SystemEvent& e) {
    if (e.type == "textInput" && naming_) {
        typed_ += e.text;
        build();
    } else if (e.type == "fileDropped") {
        // The read is limited to the image size. A file that fails it gets a line with its name
        // and the reason, and is not offered.
        const engine::FileBytes read = engine::readFile(e.path, engine::readLimits::kImage);
        const std::string name = std::filesystem::path(e.path).filename().string();
        if (!read.ok()) {
            say(engine::fillIn(game_.engine.translate(N_("{file}: not added: {why}")),
                               {{"file", name},
                                {"why", reason(engine::describe(read.status, engine::readLimits::kImage))}}));
            return;
        }
        offer({{read.bytes.begin(), read.bytes.end()}, name});
    }
}

void OwnPicturesScreen::import(engine::PickedFile file, const std::string& name) {
    // Set before the call, because the callback may run within it; set afterwards, the flag would
    // stay true and block further adds.
    importing_ = true;
    catalogue::importPicture(
        game_.engine.platform(), game_.ownPictures, std::move(file.bytes), name, pieces_,
        scope().guard([this, name](std::optional<std::string> error) {
            importing_ = false;
            // The list is loaded again before say(), whose redraw then shows the new picture.
            game_.ownPictures.load();
            say(error ? engine::fillIn(game_.engine.translate(N_("\"{name}\" not added: {why}")),
                                       {{"name", name}, {"why", reason(*error)}})
                      : engine::fillIn(game_.engine.translate(N_("Added \"{name}\"")), {{"name", name}}));
        }));
}

// The store returns an error text, or nothing on success. Both outcomes end in say(), which
// redraws the list.
void OwnPicturesScreen::onRemove(int number) {
    if (auto error = game_.ownPictures.remove(number)) {
        say(reason(*error));
        return;
    }
    say(game_.engine.translate(N_("Removed")));
}

std::string OwnPicturesScreen::reason(std::string_view why) const {
    return game_.engine.platform().translations().filledText(why, catalogue::reasonPatterns());
}

// Logs the line before moving it into message_, since it is empty or unspecified after the move.
void OwnPicturesScreen::say(std::string line) {
    game_.engine.log("pictures: " + line);
    message_ = std::move(line);
    build();
}

void OwnPicturesScreen::dumpState(nlohmann::json& state) const {
    state[std::string(app::names::ownPiecesState)] = pieces_;
    // Null means that no name is being typed, while an empty string means a naming whose text has
    // been deleted.
    state[std::string(app::names::ownNamingState)] =
        naming_ ? nlohmann::json(typed_) : nlohmann::json(nullptr);
    state[std::string(app::names::ownMessageState)] = message_;
}

}  // namespace screens
