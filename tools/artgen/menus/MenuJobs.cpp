// Registers the menu screens' art: main menu, shared buttons, set carousel, settings and info screens.
#include <functional>
#include <optional>
#include <string>

#include "catalogue/Assets.h"
#include "core/Job.h"
#include "core/Language.h"
#include "core/Raster.h"
#include "core/Text.h"
#include "menus/Carousel.h"
#include "menus/Gate.h"
#include "menus/Info.h"
#include "menus/MainMenu.h"
#include "menus/Settings.h"

namespace artgen {

namespace {

using Draw = std::function<Surface(const Context&)>;

// Describes one single-file job for addImage. `texts` must list the same strings that `draw` puts
// on the image, since drawsTexts decides from this list alone whether a language needs its own
// copy.
struct MenuImage {
    std::string file;
    Draw draw;
    std::vector<std::string> texts = {};  // the English texts it draws, which a language may change
};
using Texts = std::vector<std::string>;

void save(const Surface& s, const fs::path& file) {
    // The test is for exactly .jpg, and any other extension gives a PNG. JPEG has no alpha
    // channel, so an image with transparent parts must not be named .jpg.
    if (file.extension() == ".jpg") {
        writeJpeg(s.get(), file, 85);
    } else {
        writePng(s.get(), file);
    }
}

// A job drawing texts is made again in each language that changes one of them, with the language's
// texts in its recipe.
void drawsTexts(Job& job, Texts texts) {
    if (texts.empty()) {
        return;
    }
    // The closure owns its texts because the job outlives this call. With {"easy", "hard"} and a
    // language that changes only "hard", the recipe still gets a line for both words and is
    // returned; if neither changes, the result is nullopt.
    job.inLanguage = [texts = std::move(texts)](const Language& language) -> std::optional<InLanguage> {
        InLanguage in{{}, {}, texts};
        bool changed = false;
        for (const std::string& t : texts) {
            in.recipe += language.text("", t) + "\n";
            changed = changed || language.changes("", t);
        }
        return changed ? std::optional(in) : std::nullopt;
    };
}

void addImage(JobList& jobs, const Context& ctx, MenuImage image) {
    Job job;
    job.outputs = {image.file};
    job.recipe = "menus:" + image.file;
    job.inputs = {ctx.noto, gameFontFile(ctx)};
    drawsTexts(job, image.texts);
    // The image is moved into the closure last, because the outputs, the recipe and the texts
    // above are read from it. The context arrives when the job is made, so `ctx` is not captured.
    job.make = [image = std::move(image)](const Context& c) { save(image.draw(c), c.out / image.file); };
    jobs.push_back(std::move(job));
}

// A push button's two frames, at rest and pressed, as one job.
void addButton(JobList& jobs, const Context& ctx, const std::array<std::string_view, 2>& frames,
               std::function<Surface(const Context&, bool pressed)> draw, Texts texts = {}) {
    Job job;
    job.outputs = {std::string(frames[0]), std::string(frames[1])};
    job.recipe = "menus:" + job.outputs[0];
    job.inputs = {ctx.noto, gameFontFile(ctx)};
    drawsTexts(job, std::move(texts));
    // Takes its own copy of the output names, as `job` is moved into the list below. Index 0 must
    // stay the resting frame and index 1 the pressed one.
    job.make = [outputs = job.outputs, draw = std::move(draw)](const Context& c) {
        save(draw(c, false), c.out / outputs[0]);
        save(draw(c, true), c.out / outputs[1]);
    };
    jobs.push_back(std::move(job));
}

}  // namespace

// Draws nothing itself: it appends jobs whose closures draw when `make` is called, so whatever a
// closure captures has to stay valid until then.
void addMenuJobs(JobList& jobs, const Context& ctx) {
    using namespace menus;
    namespace files = catalogue::files;
    const auto name = [](std::string_view file) { return std::string(file); };
    addImage(jobs, ctx, {name(files::mainBack), drawMainBack});
    for (int f = 1; f <= kStartFrames; ++f) {
        // Frames count from 1 and the file list from 0, so f = 12 takes entry 11, and at() throws
        // if the list is shorter.
        addImage(jobs, ctx,
                 {name(files::mainStart.at(static_cast<std::size_t>(f - 1))),
                  [f](const Context& c) { return drawStartFrame(c, f); },
                  {"Play!"}});
    }
    addButton(jobs, ctx, files::mainSettings, [](const Context&, bool p) { return drawSettingsButton(p); });
    addButton(jobs, ctx, files::mainInfo, [](const Context&, bool p) { return drawInfoButton(p); });
    for (const auto& frames : {files::globalMenu, files::globalBack}) {
        addButton(jobs, ctx, frames, [](const Context&, bool p) { return drawBackButton(p); });
    }
    addButton(jobs, ctx, files::infoLink, drawStoreBadge, {"More\npuzzles!"});
    addButton(jobs, ctx, files::moreGames, drawMoreGames, {"More\ngames"});

    addImage(jobs, ctx, {name(files::puzzleMenuBack), drawCarouselBack});
    // The promo frames in the game's frame order, one advertised app each.
    for (std::size_t i = 0; i < files::promoImages.size(); ++i) {
        // `app` is captured by reference below, so promoApps() has to return storage that outlives
        // the jobs. App i goes with file i, and at() throws when there are fewer apps than files.
        const PromoApp& app = promoApps().at(i);
        addImage(jobs, ctx,
                 {name(files::promoImages[i]),
                  [&app](const Context& c) { return drawPromo(c, app); },
                  {app.title, "Try it!"}});
    }

    addImage(jobs, ctx, {name(files::ownPicturesCard), drawOwnPicturesCard, {"Your pictures"}});
    addImage(jobs, ctx,
             {name(files::ownThumbnailMask), [](const Context&) { return drawOwnThumbnailMask(); }});

    // The background shows both words, so a change to either one remakes it; the two toggles below
    // list just their own word.
    addImage(jobs, ctx, {name(files::settingsBack), drawSettingsBack, {"easy", "hard"}});
    // Entry 0 is the on state here, the reverse of the gate dots further down, where entry 0 is
    // drawn with false.
    addImage(jobs, ctx, {name(files::settingsOnOff[0]), [](const Context&) { return drawSwitch(true); }});
    addImage(jobs, ctx, {name(files::settingsOnOff[1]), [](const Context&) { return drawSwitch(false); }});
    addImage(jobs, ctx,
             {name(files::settingsDifficulty[0]),
              [](const Context& c) { return drawDifficulty(c, true); },
              {"easy"}});
    addImage(jobs, ctx,
             {name(files::settingsDifficulty[1]),
              [](const Context& c) { return drawDifficulty(c, false); },
              {"hard"}});
    for (int f = 1; f <= 3; ++f) {
        addImage(jobs, ctx,
                 {name(files::settingsFish.at(static_cast<std::size_t>(f - 1))),
                  [f](const Context&) { return drawFish(f); }});
    }

    // The page number must be the same in the drawing and in infoPageTexts, and is one more than
    // the file's index.
    addImage(jobs, ctx,
             {name(files::infoBackground[0]), [](const Context& c) { return drawInfoPage(c, 1); },
              infoPageTexts(1)});
    addImage(jobs, ctx,
             {name(files::infoBackground[1]), [](const Context& c) { return drawInfoPage(c, 2); },
              infoPageTexts(2)});
    addButton(jobs, ctx, files::infoNext, [](const Context&, bool p) { return drawPageArrow(true, p); });
    addButton(jobs, ctx, files::infoBack, [](const Context&, bool p) { return drawPageArrow(false, p); });

    addImage(jobs, ctx, {name(files::gateVeil), [](const Context&) { return drawGateVeil(); }});
    addImage(jobs, ctx, {name(files::gatePanel), drawGatePanel, {"For grown-ups"}});
    for (int d = 0; d <= 9; ++d) {
        // addButton copies the names into strings of its own, so `frames` need only live for this
        // pass.
        const auto frames = files::gateDigit(d);
        addButton(jobs, ctx, {frames[0], frames[1]},
                  [d](const Context& c, bool p) { return drawGateDigit(c, d, p); });
    }
    addImage(jobs, ctx, {name(files::gateDot[0]), [](const Context&) { return drawGateDot(false); }});
    addImage(jobs, ctx, {name(files::gateDot[1]), [](const Context&) { return drawGateDot(true); }});
    addButton(jobs, ctx, files::gateCancel, [](const Context&, bool p) { return drawGateCancel(p); });
    addButton(jobs, ctx, files::ownPicturesBadge, drawOwnPicturesBadge, {"Your\npictures"});
    addButton(jobs, ctx, files::ownAdd, [](const Context&, bool p) { return drawOwnAdd(p); });
    addButton(jobs, ctx, files::ownRemove, [](const Context&, bool p) { return drawOwnRemove(p); });
}

}  // namespace artgen
