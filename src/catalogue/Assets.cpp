// The asset manifest, derived from the catalogue tables, and the patterned file names.
#include "catalogue/Assets.h"

#include <set>

#include "catalogue/FinishedPictures.h"
#include "catalogue/MonkeySteps.h"
#include "catalogue/PictureCatalogue.h"
#include "catalogue/PictureTable.h"
#include "catalogue/PieceLayouts.h"

namespace catalogue {

namespace files {

// Builds the list of image, sound and font files the game needs, each with a family and, where one
// is given, a size. requiredAssets() passes one Manifest through the four add functions, which
// combine fixed names with names derived from the picture, piece and monkey tables, and then takes
// the finished list. The name builders at the top are shared with the code that loads the files,
// as the music does with setTrack, so a pattern changed here changes in both places.
std::string setBackground(int set) {
    return "puzzleMenu" + std::to_string(set) + "Back.jpg";
}
std::string setCard(int set) {
    return "puzzleMenuVyber" + std::to_string(set) + ".png";
}
// Each digit has two images: 7 gives gateDigit71.png and gateDigit72.png.
std::array<std::string, 2> gateDigit(int digit) {
    const std::string stem = "gateDigit" + std::to_string(digit);
    return {stem + "1.png", stem + "2.png"};
}
std::string setTrack(int set) {
    return "puzzleMenuBack" + std::to_string(set) + ".ogg";
}
std::string pieceImage(std::string_view fileStem, int piece) {
    return std::string(fileStem) + "_" + twoDigits(piece) + ".png";
}
std::string monkeyFrame(int type, int step, int frame) {
    return "opice" + twoDigits(type) + "_" + twoDigits(step) + "_" + twoDigits(frame) + ".png";
}
std::string bubbleImage(int bubbleType) {
    return "bublina" + std::to_string(bubbleType) + ".png";
}

}  // namespace files

std::string_view familyName(AssetFamily family) {
    // Without a default case the compiler can warn when a new family has no name here; the return
    // after the switch serves only values outside the enumeration.
    switch (family) {
        case AssetFamily::Menus:
            return "menus";
        case AssetFamily::MonkeyShow:
            return "monkey";
        case AssetFamily::Audio:
            return "audio";
        case AssetFamily::Pictures:
            return "pictures";
    }
    return "unknown";
}

namespace {

// Collects the files in the order they are first added, with a set beside the list to recognise
// repeats.
class Manifest {
  public:
    void add(std::string_view file, AssetFamily family, int w = 0, int h = 0) {
        // The insert reports whether the name was new. A repeat is dropped even if its size or
        // family differs, so the first add decides both. A size that is not given stays 0.
        if (seen_.insert(std::string(file)).second) {
            list_.push_back({std::string(file), w, h, family});
        }
    }
    template <typename Names>
    void addAll(const Names& names, AssetFamily family, int w = 0, int h = 0) {
        for (const auto& name : names) {
            add(name, family, w, h);
        }
    }
    void addFull(std::string_view file, AssetFamily family) {
        add(file, family, files::fullWidth, files::fullHeight);
    }
    // Moves the list out, so it is meant as the last call: the names stay in seen_, and adding one
    // of them again would have no effect.
    std::vector<RequiredAsset> take() { return std::move(list_); }

  private:
    std::vector<RequiredAsset> list_;
    std::set<std::string> seen_;
};

void addMenus(Manifest& m) {
    using namespace files;
    constexpr auto f = AssetFamily::Menus;
    m.addFull(mainBack, f);
    m.addAll(mainStart, f);
    m.addAll(mainSettings, f);
    m.addAll(mainInfo, f);
    m.addAll(infoLink, f);
    m.addAll(globalMenu, f);
    m.addAll(globalBack, f);
    m.addFull(puzzleMenuBack, f);
    m.addAll(promoImages, f);
    m.add(ownPicturesCard, f, setCardWidth, setCardHeight);
    m.addFull(settingsBack, f);
    m.addAll(settingsOnOff, f);
    m.addAll(settingsDifficulty, f);
    m.addAll(settingsFish, f);
    for (const auto page : infoBackground) {
        m.addFull(page, f);
    }
    m.addAll(infoBack, f);
    m.addAll(infoNext, f);
    m.addAll(moreGames, f);
    m.add(gateVeil, f);
    m.add(gatePanel, f, gatePanelW, gatePanelH);
    // Ten digits with two frames each give 20 images, from gateDigit01.png to gateDigit92.png.
    for (int d = 0; d <= 9; ++d) {
        for (const std::string& frame : gateDigit(d)) {
            m.add(frame, f, gateKeyW, gateKeyH);
        }
    }
    m.addAll(gateDot, f);
    for (const auto frame : gateCancel) {
        m.add(frame, f, gateCancelSize, gateCancelSize);
    }
    for (const auto frame : ownPicturesBadge) {
        m.add(frame, f, ownPicturesBadgeW, ownPicturesBadgeH);
    }
    for (const auto frame : ownAdd) {
        m.add(frame, f, ownAddSize, ownAddSize);
    }
    for (const auto frame : ownRemove) {
        m.add(frame, f, ownRemoveSize, ownRemoveSize);
    }
}

void addPictures(Manifest& m, const PictureCatalogue& menu, const FinishedPictures& finished) {
    constexpr auto f = AssetFamily::Pictures;
    for (int set = 1; set <= setCount; ++set) {
        m.addFull(files::setBackground(set), f);
        // Only the width is stated for a card; the height is left at 0.
        m.add(files::setCard(set), f, files::setCardWidth, 0);
    }
    for (const PictureRecord& p : menu.records()) {
        m.add(p.fileStem + "a.png", f);
        m.add(p.fileStem + "b.png", f);
        m.addFull(p.fileStem + "Back.jpg", f);
        // The number of pieces comes from the layouts, not from the picture's record. A picture
        // with 12 pieces adds 15 files: two PNG images, the full-size background and the pieces,
        // numbered from 1.
        const int pieces = pieceCount(p.index, p.name);
        for (int i = 1; i <= pieces; ++i) {
            m.add(files::pieceImage(p.fileStem, i), f);
        }
    }
    // Here the "a" image is a full-size JPEG, while a menu picture's is a PNG of no stated size.
    // Should a stem occur in both tables, its "b.png" is listed once, as the menu loop added it.
    for (const FinishedRecord& r : finished.records()) {
        m.addFull(r.fileStem + "a.jpg", f);
        m.add(r.fileStem + "b.png", f);
    }
}

void addAudio(Manifest& m, const PictureCatalogue& menu) {
    using namespace files;
    constexpr auto f = AssetFamily::Audio;
    for (int set = 1; set <= setCount; ++set) {
        m.add(setTrack(set), f);
    }
    m.addAll(std::array{okSound, koSound, parachuteSound, brakeSound, autoSound, jumpSound, skateSound,
                        juggleSound},
             f);
    m.addAll(okSounds, f);
    // Every picture needs two sounds, the plain stem and the stem with an "a".
    for (const PictureRecord& p : menu.records()) {
        m.add(p.soundStem + ".ogg", f);
        m.add(p.soundStem + "a.ogg", f);
    }
}

void addMonkey(Manifest& m, const FinishedPictures& finished) {
    constexpr auto f = AssetFamily::MonkeyShow;
    // Finished pictures may share a monkey or bubble type. The sets reduce them to the distinct
    // ones in rising order, so each monkey sequence is walked once.
    std::set<int> types, bubbles;
    for (const FinishedRecord& r : finished.records()) {
        types.insert(r.monkeyType);
        bubbles.insert(r.bubbleType);
    }
    const MonkeySteps monkeySteps{};
    for (const int type : types) {
        const MonkeySequence details = monkeySteps.sequence(type);
        for (int step = 1; step <= details.count; ++step) {
            // Steps count from 1 in the file names but from 0 in stepFrames, hence the step - 1;
            // count must not exceed the entries there. Two steps of 3 and 5 frames give 8 names.
            for (int frame = 1; frame <= details.stepFrames[static_cast<std::size_t>(step - 1)]; ++frame) {
                m.add(files::monkeyFrame(type, step, frame), f);
            }
        }
    }
    for (const int bubble : bubbles) {
        m.add(files::bubbleImage(bubble), f);
    }
    m.addAll(files::starImages, f, files::starSize, files::starSize);
    m.add(files::bubbleFontFile, f);
}

}  // namespace

// The order of the four calls is the order of the list, and it also settles the family of a name
// that two of them add: the earlier call wins. The tables are built anew on each call, so the
// result depends on nothing kept between calls.
std::vector<RequiredAsset> requiredAssets() {
    const PictureCatalogue menu;
    const FinishedPictures finished;
    Manifest m;
    addMenus(m);
    addPictures(m, menu, finished);
    addAudio(m, menu);
    addMonkey(m, finished);
    return m.take();
}

}  // namespace catalogue
