// The asset manifest, derived from the catalogue tables, and the patterned file names.
#include "catalogue/Assets.h"

#include <set>

#include "catalogue/GalerieDb.h"
#include "catalogue/MenuDb.h"
#include "catalogue/OpiceDb.h"
#include "catalogue/PictureTable.h"
#include "catalogue/SourDB.h"

namespace catalogue {

namespace files {

std::string setBackground(int set) {
    return "puzzleMenu" + std::to_string(set) + "Back.jpg";
}
std::string setCard(int set) {
    return "puzzleMenuVyber" + std::to_string(set) + ".png";
}
std::array<std::string, 2> gateDigit(int digit) {
    const std::string stem = "gateDigit" + std::to_string(digit);
    return {stem + "1.png", stem + "2.png"};
}
std::string setTrack(int set) {
    return "puzzleMenuBack" + std::to_string(set) + ".ogg";
}
std::string pieceImage(std::string_view syntax, int piece) {
    return std::string(syntax) + "_" + twoDigits(piece) + ".png";
}
std::string monkeyFrame(int type, int step, int frame) {
    return "opice" + twoDigits(type) + "_" + twoDigits(step) + "_" + twoDigits(frame) + ".png";
}
std::string bubbleImage(int typBublina) {
    return "bublina" + std::to_string(typBublina) + ".png";
}

}  // namespace files

std::string_view familyName(AssetFamily family) {
    switch (family) {
        case AssetFamily::Menus:
            return "menus";
        case AssetFamily::Monkey:
            return "monkey";
        case AssetFamily::Audio:
            return "audio";
        case AssetFamily::Pictures:
            return "pictures";
    }
    return "unknown";
}

namespace {

class Manifest {
  public:
    void add(std::string_view file, AssetFamily family, int w = 0, int h = 0) {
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
    m.addAll(mainSett, f);
    m.addAll(mainInfo, f);
    m.addAll(infoLink, f);
    m.addAll(globalMenu, f);
    m.addAll(globalBack, f);
    m.addFull(puzzleMenuBack, f);
    m.addAll(promoImages, f);
    m.addFull(settBack, f);
    m.addAll(settOnOff, f);
    m.addAll(settDiff, f);
    m.addAll(settRyba, f);
    for (const auto page : infoPozadi) {
        m.addFull(page, f);
    }
    m.addAll(infoZpet, f);
    m.addAll(infoDalsi, f);
    m.addAll(moreGames, f);
    m.add(gateVeil, f);
    m.add(gatePanel, f, gatePanelW, gatePanelH);
    for (int d = 0; d <= 9; ++d) {
        for (const std::string& frame : gateDigit(d)) {
            m.add(frame, f, gateKeyW, gateKeyH);
        }
    }
    m.addAll(gateDot, f);
}

void addPictures(Manifest& m, const MenuDb& menu, const GalerieDb& galerie) {
    constexpr auto f = AssetFamily::Pictures;
    for (int set = 1; set <= setCount; ++set) {
        m.addFull(files::setBackground(set), f);
        m.add(files::setCard(set), f, files::setCardWidth, 0);
    }
    for (const PictureRecord& p : menu.records()) {
        m.add(p.syntax + "a.png", f);
        m.add(p.syntax + "b.png", f);
        m.addFull(p.syntax + "Back.jpg", f);
        const int pieces = pieceCount(p.index, p.nazev);
        for (int i = 1; i <= pieces; ++i) {
            m.add(files::pieceImage(p.syntax, i), f);
        }
    }
    for (const FinishedRecord& r : galerie.records()) {
        m.addFull(r.syntax + "a.jpg", f);
        m.add(r.syntax + "b.png", f);
    }
}

void addAudio(Manifest& m, const MenuDb& menu) {
    using namespace files;
    constexpr auto f = AssetFamily::Audio;
    for (int set = 1; set <= setCount; ++set) {
        m.add(setTrack(set), f);
    }
    m.addAll(std::array{okSound, koSound, padak, brzda, autoSound, skok, skejt, zonglovani}, f);
    m.addAll(okSounds, f);
    for (const PictureRecord& p : menu.records()) {
        m.add(p.zvuk + ".ogg", f);
        m.add(p.zvuk + "a.ogg", f);
    }
}

void addMonkey(Manifest& m, const GalerieDb& galerie) {
    constexpr auto f = AssetFamily::Monkey;
    std::set<int> types, bubbles;
    for (const FinishedRecord& r : galerie.records()) {
        types.insert(r.typOpice);
        bubbles.insert(r.typBublina);
    }
    const OpiceDb opice = opiceDb::newData();
    for (const int type : types) {
        const OpiceDetails details = opice.nactiPodrobnosti(type);
        for (int step = 1; step <= details.pocet; ++step) {
            for (int frame = 1; frame <= details.snimku[step - 1]; ++frame) {
                m.add(files::monkeyFrame(type, step, frame), f);
            }
        }
    }
    for (const int bubble : bubbles) {
        m.add(files::bubbleImage(bubble), f);
    }
    m.addAll(files::hvezda, f, files::starSize, files::starSize);
    m.add(files::bubbleFontFile, f);
}

}  // namespace

std::vector<RequiredAsset> requiredAssets() {
    const MenuDb menu = menuDb::newData();
    const GalerieDb galerie = galerieDb::newData();
    Manifest m;
    addMenus(m);
    addPictures(m, menu, galerie);
    addAudio(m, menu);
    addMonkey(m, galerie);
    return m.take();
}

}  // namespace catalogue
