// Every language's screens played through the headless driver, one game process per language: contact
// sheets of them for a person to look at (one row per language), and what can be judged without eyes:
// each run-time text fits its place, each screen with words shows the language's own images and texts,
// and no file is missing or broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Harness.h"
#include "app/Names.h"
#include "catalogue/Assets.h"
#include "catalogue/FinishedPictures.h"
#include "catalogue/PictureCatalogue.h"
#include "core/Check.h"
#include "core/Raster.h"
#include "engine/Language.h"
#include "engine/headless/Rig.h"

namespace {

namespace fs = std::filesystem;
namespace files = catalogue::files;
namespace names = app::names;
using nlohmann::json;

constexpr std::uint32_t kSeed = 5;
// A text shrunk to fit its place is drawn no smaller than the longest English name in its bubble.
constexpr double kScaleFloor = 0.45;
constexpr double kScreenW = 1280, kScreenH = 800;
// Drawn edges are allowed this much (logical units) past their place: rounding of measured widths.
constexpr double kSlack = 0.5;
constexpr const char* kPictureContext = "picture";

// Each sheet shows these screens of every language side by side, in the order they are played.
struct Sheet {
    std::string name;
    std::vector<std::string> screens;
};
const std::vector<Sheet> kSheets = {{"main-menu", {"main-menu"}},
                                    {"info", {"info-1", "info-2"}},
                                    {"gate", {"gate"}},
                                    {"settings", {"settings", "settings-hard"}},
                                    {"completion", {"completion"}}};

std::vector<std::string> readLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string l; std::getline(in, l);) {
        lines.push_back(l);
    }
    return lines;
}

// English, then the languages po/LINGUAS builds the game with.
std::vector<std::string> languages() {
    std::vector<std::string> out{std::string(engine::kSourceLanguage)};
    for (const std::string& line : readLines(fs::path(KIDSAW_SOURCE_DIR) / "po" / "LINGUAS")) {
        if (!line.empty() && line[0] != '#') {
            out.push_back(line);
        }
    }
    return out;
}

// The picture a language's completion bubble is played with: the one whose name, in capitals as the
// bubble shows it, is widest in the bubble's font (among the pictures that get a bubble).
struct Picture {
    int set = 0;
    std::size_t position = 0;  // in its set's chooser, from 0
    std::string name;          // the catalogue's key
    std::string english;       // the name shown in English
    std::string shown;         // the name in the language, as the bubble shows it
};

std::map<std::string, Picture> widestNames(const fs::path& assets,
                                           const std::vector<std::string>& languages) {
    reliability::ScratchDir documents("language-widths");
    engine::headless::Rig rig(assets, documents.path());
    auto& e = rig.engine();
    e.mapFont(std::string(files::bubbleFont), std::string(files::bubbleFontFile));
    const catalogue::PictureCatalogue pictures;
    const catalogue::FinishedPictures finished;
    std::map<std::string, Picture> out;
    for (const std::string& language : languages) {
        const auto texts = engine::Translations::load(assets, language, [](const std::string&) {});
        double widest = -1;
        for (int set = 1; set <= 11; ++set) {
            const auto list = pictures.selectSet(set);
            for (std::size_t i = 0; i < list.size(); ++i) {
                const catalogue::FinishedRecord* end = finished.find(list[i]->name, set);
                if (!end || (end->bubbleType != 1 && end->bubbleType != 3)) {
                    continue;
                }
                const std::string shown = engine::capitals(texts.text(kPictureContext, list[i]->shown));
                const double w = e.newText(shown, std::string(files::bubbleFont), 60)->width();
                if (w > widest) {
                    widest = w;
                    out[language] = {set, i, list[i]->name, list[i]->shown, shown};
                }
            }
        }
    }
    return out;
}

// One screen as a language showed it: its screenshot and the dump taken with it.
struct Shot {
    std::string screen;
    fs::path png;
    json dump;
};

struct Played {
    std::string language;
    Picture picture;
    std::vector<Shot> shots;
    std::vector<std::string> logs;
    std::string failure;  // where the play could not go on, else empty

    const Shot* shot(const std::string& screen) const {
        for (const Shot& s : shots) {
            if (s.screen == screen) {
                return &s;
            }
        }
        return nullptr;
    }
};

std::string number(double v) {
    return std::to_string(std::lround(v));
}

// Plays one language's tour in its own game process, finding what to touch by its listener in the dumps.
class Tour {
  public:
    Tour(const fs::path& assets, const fs::path& scratch, const fs::path& shots, Played& played)
        : shots_(shots),
          played_(played),
          game_(assets, scratch / "documents", kSeed, scratch / "stderr.txt",
                {"--child-lock", "--language", played.language}) {}

    void play() {
        step({"wait 1500"});
        shot("main-menu");
        tap(names::mainInfoTouch);
        step({"wait 500"});
        shot("info-1");
        tap(names::infoNextTouch);
        step({"wait 500"});
        shot("info-2");
        tap(names::infoBackTouch);
        step({"wait 500"});
        // The settings are behind the grown-ups' gate in the child lock: the gate, then its code.
        tap(names::mainSettingsTouch);
        step({"wait 500"});
        shot("gate");
        const json code = dump_["state"]["gate"]["code"];
        for (const json& digit : code) {
            tap(names::gateDigitTouch, digit.get<int>());
        }
        step({"wait 800"});
        shot("settings");
        tap(names::settingsDifficultyTouch);
        step({"wait 500"});
        shot("settings-hard");
        tap(names::settingsBackTouch);
        step({"wait 500"});
        completion();
    }

  private:
    // The picture's set reached on the carousel (it starts on set 11, a drag leftwards shows the next),
    // chosen, solved, and the monkey's bubble waited for.
    void completion() {
        const Picture& p = played_.picture;
        tap(names::mainStartTouch);
        step({"wait 1200"});
        for (int i = 0; i < p.set % 11; ++i) {
            step({"drag 900 350 300 350 12", "wait 600"});
        }
        tap(names::carouselStripTouch);
        step({"wait 1200"});
        tapNth(names::chooserPictureTouch, p.position);
        step({"wait 800"});
        solve();
        for (int waited = 0; !bubbleShown(); waited += 250) {
            if (waited > 30'000) {
                throw std::runtime_error("no bubble came for " + p.name);
            }
            step({"wait 250"});
        }
        step({"wait 300"});
        shot("completion");
    }

    void solve() {
        const Picture& p = played_.picture;
        json places;
        for (const std::string& line : step({"query layout " + std::to_string(p.set) + " " + p.name})) {
            const json j = json::parse(line, nullptr, false);
            if (j.value("kind", "") == "query" && j["result"].is_array() && !j["result"].empty()) {
                places = j["result"][0]["sourSlozene"];
            }
        }
        if (!places.is_array()) {
            throw std::runtime_error("no layout for " + p.name);
        }
        // A piece is touched by its shape: where its box's centre is clear, other points of it are tried.
        static constexpr std::array<std::pair<double, double>, 9> kGrips = {{{0.5, 0.5},
                                                                             {0.35, 0.35},
                                                                             {0.65, 0.35},
                                                                             {0.35, 0.65},
                                                                             {0.65, 0.65},
                                                                             {0.5, 0.3},
                                                                             {0.5, 0.7},
                                                                             {0.3, 0.5},
                                                                             {0.7, 0.5}}};
        std::map<int, std::size_t> tries;
        for (int guard = 0; guard < 200; ++guard) {
            std::optional<reliability::Touchable> top;
            int topId = 0;
            for (const reliability::Touchable& t : reliability::touchable(dump_)) {
                const json& o = *t.object;
                if (o.value("sedi", 1) == 0 && o.contains("ID") && o["ID"].get<int>() > topId &&
                    o["ID"].get<int>() <= static_cast<int>(places.size())) {
                    top = t;
                    topId = o["ID"].get<int>();
                }
            }
            if (!top) {
                return;
            }
            const std::size_t grip = tries[topId]++;
            if (grip >= kGrips.size()) {
                break;
            }
            const auto [gx, gy] = kGrips[grip];
            // A piece snaps when its top-left corner is near its place (less 2 units on both axes).
            const json& place = places[static_cast<std::size_t>(topId - 1)];
            step({"drag " + number(top->left + top->w * gx) + " " + number(top->top + top->h * gy) + " " +
                  number(place["sX"].get<double>() - 2 + top->w * gx) + " " +
                  number(place["sY"].get<double>() - 2 + top->h * gy) + " 8"});
        }
        throw std::runtime_error("the pieces of " + p.name + " would not snap");
    }

    bool bubbleShown() const {
        for (const json& layer : dump_["layers"]) {
            for (const json& o : layer["objects"]) {
                if (o.value("name", "") == names::bubbleGroup && o.value("visible", false) &&
                    o.value("alpha", 0.0) > 0.99 && std::fabs(o.value("xScale", 0.0) - 1) < 1e-6) {
                    return true;
                }
            }
        }
        return false;
    }

    // Runs the lines and a dump; returns what they wrote, keeping the log lines and the dump.
    std::vector<std::string> step(const std::vector<std::string>& lines) {
        auto answer = game_.exchange(lines);
        if (!answer || answer->empty()) {
            throw std::runtime_error("the game stopped answering after: " + lines.back());
        }
        for (const std::string& line : *answer) {
            const json j = json::parse(line, nullptr, false);
            if (j.value("kind", "") == "log") {
                played_.logs.push_back(j.value("text", ""));
            } else if (j.value("kind", "") == "error") {
                throw std::runtime_error("the driver refused: " + line);
            }
        }
        dump_ = json::parse(answer->back());
        return *answer;
    }

    void shot(const std::string& screen) {
        const fs::path png = shots_ / (screen + ".png");
        step({"screenshot " + png.string()});
        played_.shots.push_back({screen, png, dump_});
        // Beside the screenshot, the dump it was judged by.
        std::ofstream(shots_ / (screen + ".json")) << dump_.dump(1) << '\n';
    }

    // Taps the centre of the `nth` object carrying `listener`, or the one of them whose ID is `id`.
    void tapWhere(std::string_view listener, const std::function<bool(const json&, std::size_t)>& pick) {
        std::size_t n = 0;
        for (const reliability::Touchable& t : reliability::touchable(dump_)) {
            const json& names = (*t.object)["listeners"];
            if (std::find(names.begin(), names.end(), listener) == names.end()) {
                continue;
            }
            if (pick(*t.object, n++)) {
                step({"tap " + number(t.left + t.w / 2) + " " + number(t.top + t.h / 2)});
                return;
            }
        }
        throw std::runtime_error("nothing to tap for " + std::string(listener) + " on " +
                                 dump_.value("screen", "?"));
    }
    void tapNth(std::string_view listener, std::size_t nth) {
        tapWhere(listener, [nth](const json&, std::size_t n) { return n == nth; });
    }
    void tap(std::string_view listener, std::optional<int> id = std::nullopt) {
        tapWhere(listener, [id](const json& o, std::size_t) { return !id || o.value("ID", -1) == *id; });
    }

    fs::path shots_;
    Played& played_;
    reliability::GameProcess game_;
    json dump_;
};

// ---- what a screen shows, as its dump tells

struct Box {
    double left, top, right, bottom;
    bool holds(const Box& b) const {
        return b.left >= left - kSlack && b.top >= top - kSlack && b.right <= right + kSlack &&
               b.bottom <= bottom + kSlack;
    }
    bool holdsPoint(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// A visible object with its box on the screen and its scale there.
struct Seen {
    const json* object;
    Box box;
    double scale;
};

// The visible objects of `objects` (children of groups with the group's place and scale), each list of
// siblings handed to `visit` together.
void visitVisible(const json& objects, double x0, double y0, double s0,
                  const std::function<void(const std::vector<Seen>&)>& visit) {
    std::vector<Seen> siblings;
    for (const json& o : objects) {
        if (!o.value("visible", true) || o.value("alpha", 1.0) <= 0) {
            continue;
        }
        const double sx = s0 * std::fabs(o.value("xScale", 1.0)), sy = s0 * std::fabs(o.value("yScale", 1.0));
        const double w = o.value("w", 0.0) * sx, h = o.value("h", 0.0) * sy;
        const bool centre = o.value("ref", "topLeft") == "center";
        const double left = x0 + s0 * o.value("x", 0.0) - (centre ? w / 2 : 0);
        const double top = y0 + s0 * o.value("y", 0.0) - (centre ? h / 2 : 0);
        siblings.push_back({&o, {left, top, left + w, top + h}, std::min(sx, sy)});
        if (o.contains("children")) {
            visitVisible(o["children"], x0 + s0 * o.value("x", 0.0), y0 + s0 * o.value("y", 0.0), sx, visit);
        }
    }
    visit(siblings);
}

void visitScreen(const json& dump, const std::function<void(const std::vector<Seen>&)>& visit) {
    for (const json& layer : dump["layers"]) {
        visitVisible(layer["objects"], 0, 0, 1, visit);
    }
    if (dump.contains("overlay")) {
        visitVisible(dump["overlay"], 0, 0, 1, visit);
    }
}

bool isText(const Seen& s) {
    return s.object->value("kind", "") == "text";
}

// Every text drawn at run time lies within the screen and within each image of its group it stands on,
// and a shrunk one stays legible.
std::vector<std::string> textsOutOfPlace(const json& dump) {
    std::vector<std::string> out;
    const Box screen{0, 0, kScreenW, kScreenH};
    visitScreen(dump, [&](const std::vector<Seen>& siblings) {
        for (const Seen& t : siblings) {
            if (!isText(t)) {
                continue;
            }
            const std::string text = "\"" + t.object->value("text", "") + "\"";
            if (!screen.holds(t.box)) {
                out.push_back(text + " runs off the screen");
            }
            if (t.scale < kScaleFloor) {
                out.push_back(text + " is shrunk to " + std::to_string(t.scale));
            }
            const double cx = (t.box.left + t.box.right) / 2, cy = (t.box.top + t.box.bottom) / 2;
            for (const Seen& under : siblings) {
                const std::string kind = under.object->value("kind", "");
                if ((kind == "image" || kind == "anim") && under.box.holdsPoint(cx, cy) &&
                    !under.box.holds(t.box)) {
                    out.push_back(text + " spills out of " + under.object->value("file", "its image"));
                }
            }
        }
    });
    return out;
}

std::vector<std::string> texts(const json& dump) {
    std::vector<std::string> out;
    visitScreen(dump, [&](const std::vector<Seen>& siblings) {
        for (const Seen& s : siblings) {
            if (isText(s)) {
                out.push_back(s.object->value("text", ""));
            }
        }
    });
    return out;
}

std::vector<std::string> imageFiles(const json& dump) {
    std::vector<std::string> out;
    visitScreen(dump, [&](const std::vector<Seen>& siblings) {
        for (const Seen& s : siblings) {
            if (s.object->contains("file") && !isText(s)) {
                out.push_back(s.object->value("file", ""));
            }
        }
    });
    return out;
}

// A language's folder: the files it replaces (its index, less itself and the texts).
std::set<std::string> replacedFiles(const fs::path& assets, const std::string& language) {
    std::set<std::string> out;
    for (const std::string& f : readLines(assets / language / "index.txt")) {
        if (f != "index.txt" && f != "texts.tsv") {
            out.insert(f);
        }
    }
    return out;
}

// Where a language's screen shows English: an image with words that some language replaces but this one
// does not, or replaces with the very same picture, and a run-time text that English shows there too.
std::vector<std::string> englishLeft(const fs::path& assets, const Played& played, const Shot& shot,
                                     const std::set<std::string>& withWords,
                                     const std::set<std::string>& englishTexts) {
    std::vector<std::string> out;
    if (shot.dump["host"].value("language", std::string(engine::kSourceLanguage)) != played.language) {
        out.push_back("the game does not say it plays in " + played.language);
    }
    const std::set<std::string> own = replacedFiles(assets, played.language);
    for (const std::string& file : imageFiles(shot.dump)) {
        if (withWords.count(file) == 0) {
            continue;
        }
        if (own.count(file) == 0) {
            out.push_back(file + " is the English one");
        } else if (reliability::readAll(assets / played.language / file) ==
                   reliability::readAll(assets / file)) {
            out.push_back(played.language + "/" + file + " is the same picture as the English one");
        }
    }
    for (const std::string& text : texts(shot.dump)) {
        if (englishTexts.count(text) > 0) {
            out.push_back("\"" + text + "\" is what English shows");
        }
    }
    return out;
}

bool missingOrBroken(const std::string& log) {
    static const std::regex kSays("cannot|missing|broken|damaged|no folder|left out|not in the assets",
                                  std::regex::icase);
    return std::regex_search(log, kSays);
}

// ---- the sheets

// One PNG per sheet in `dir`: a row per language, labelled with its code, its screens at half size.
std::vector<fs::path> writeSheets(const std::vector<Played>& plays, const fs::path& dir) {
    constexpr double kThumb = 0.5;
    constexpr int kLabelW = 110, kGap = 12;
    const int thumbW = static_cast<int>(kScreenW * kThumb), thumbH = static_cast<int>(kScreenH * kThumb);
    artgen::Context ctx;
    ctx.fontsDir = "/usr/share/fonts/truetype";
    std::vector<fs::path> written;
    for (const Sheet& sheet : kSheets) {
        const int cols = static_cast<int>(sheet.screens.size()), rows = static_cast<int>(plays.size());
        const auto surface =
            artgen::newSurface(kLabelW + cols * (thumbW + kGap), kGap + rows * (thumbH + kGap));
        const auto cr = artgen::newCairo(surface);
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        for (int r = 0; r < rows; ++r) {
            const Played& p = plays[static_cast<std::size_t>(r)];
            const double y = kGap + r * (thumbH + kGap);
            artgen::drawSheetCaption(cr.get(), ctx, 14, y + thumbH / 2.0 + 16, 44, p.language);
            for (int c = 0; c < cols; ++c) {
                const Shot* shot = p.shot(sheet.screens[static_cast<std::size_t>(c)]);
                if (!shot || !fs::exists(shot->png)) {
                    continue;
                }
                const auto picture = artgen::readImage(shot->png);
                cairo_save(cr.get());
                cairo_translate(cr.get(), kLabelW + c * (thumbW + kGap), y);
                cairo_scale(cr.get(), kThumb, kThumb);
                cairo_set_source_surface(cr.get(), picture.get(), 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
                cairo_paint(cr.get());
                cairo_restore(cr.get());
            }
        }
        written.push_back(dir / (sheet.name + ".png"));
        artgen::writePng(surface.get(), written.back(), false);
    }
    return written;
}

std::vector<Played> playEveryLanguage(const fs::path& assets, const fs::path& out,
                                      const reliability::ScratchDir& scratch) {
    const std::vector<std::string> codes = languages();
    const std::map<std::string, Picture> widest = widestNames(assets, codes);
    std::vector<Played> plays(codes.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        plays[i].language = codes[i];
        plays[i].picture = widest.at(codes[i]);
        threads.emplace_back([&, i] {
            Played& p = plays[i];
            try {
                const fs::path shots = out / "shots" / p.language, own = scratch.path() / p.language;
                fs::create_directories(shots);
                fs::create_directories(own / "documents");
                Tour(assets, own, shots, p).play();
            } catch (const std::exception& e) {
                p.failure = e.what();
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    return plays;
}

}  // namespace

// Every language is played once, its screens checked and put on the sheets.
TEST(LanguageSheets, EveryLanguageShowsItsWordsInPlace) {
    const fs::path assets = KIDSAW_TEST_ASSETS, out = KIDSAW_LANGUAGE_SHEETS;
    fs::create_directories(out);
    reliability::ScratchDir scratch("language-sheets");
    const std::vector<Played> plays = playEveryLanguage(assets, out, scratch);
    const std::vector<fs::path> sheets = writeSheets(plays, out);
    for (const fs::path& sheet : sheets) {
        EXPECT_TRUE(fs::file_size(sheet) > 0) << sheet;
    }

    // Images with words: those some language replaces.
    std::set<std::string> withWords;
    for (const Played& p : plays) {
        if (p.language != engine::kSourceLanguage) {
            const auto own = replacedFiles(assets, p.language);
            withWords.insert(own.begin(), own.end());
        }
    }
    const Played& english = plays.front();
    for (const Played& p : plays) {
        EXPECT_EQ(p.failure, "") << p.language;
        for (const std::string& log : p.logs) {
            EXPECT_FALSE(missingOrBroken(log)) << p.language << ": " << log;
        }
        for (const Sheet& sheet : kSheets) {
            for (const std::string& screen : sheet.screens) {
                const Shot* shot = p.shot(screen);
                if (!shot) {
                    ADD_FAILURE() << p.language << " " << screen << ": not reached";
                    continue;
                }
                for (const std::string& problem : textsOutOfPlace(shot->dump)) {
                    ADD_FAILURE() << p.language << " " << screen << ": " << problem;
                }
                if (p.language == engine::kSourceLanguage) {
                    continue;
                }
                // English shows its own name of the picture this language plays, and its gate the same code.
                std::set<std::string> englishTexts;
                if (screen == "completion") {
                    if (p.picture.shown != engine::capitals(p.picture.english)) {
                        englishTexts.insert(engine::capitals(p.picture.english));
                    }
                } else if (const Shot* e = english.shot(screen)) {
                    for (const std::string& t : texts(e->dump)) {
                        englishTexts.insert(t);
                    }
                }
                for (const std::string& problem : englishLeft(assets, p, *shot, withWords, englishTexts)) {
                    ADD_FAILURE() << p.language << " " << screen << ": " << problem;
                }
            }
        }
    }
}
