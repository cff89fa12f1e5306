// Registers the menu screens' art: main menu, shared buttons, set carousel, settings and info screens.
#include <functional>
#include <string>

#include "core/Job.h"
#include "core/Raster.h"
#include "core/Text.h"
#include "menus/Carousel.h"
#include "menus/Info.h"
#include "menus/MainMenu.h"
#include "menus/Settings.h"

namespace artgen {

namespace {

using Draw = std::function<Surface(const Context&)>;

// Bump when the shared menu drawing code (kit, symbols, core paint) changes what it draws.
constexpr int kKitVersion = 3;

struct MenuImage {
    std::string file;
    int version;  // bump when this image's drawing changes
    Draw draw;
};

void save(const Surface& s, const fs::path& file) {
    if (file.extension() == ".jpg") {
        writeJpeg(s.get(), file, 85);
    } else {
        writePng(s.get(), file);
    }
}

void addImage(JobList& jobs, const Context& ctx, MenuImage image) {
    Job job;
    job.outputs = {image.file};
    job.recipe =
        "menus:" + image.file + ":v" + std::to_string(image.version) + ":kit" + std::to_string(kKitVersion);
    job.inputs = {ctx.noto, gameFontFile(ctx)};
    job.make = [image = std::move(image)](const Context& c) { save(image.draw(c), c.out / image.file); };
    jobs.push_back(std::move(job));
}

// A push button's two frames, <stem>1.png at rest and <stem>2.png pressed, as one job.
void addButton(JobList& jobs, const Context& ctx, const std::string& stem, int version,
               std::function<Surface(const Context&, bool pressed)> draw) {
    Job job;
    job.outputs = {stem + "1.png", stem + "2.png"};
    job.recipe = "menus:" + stem + ":v" + std::to_string(version) + ":kit" + std::to_string(kKitVersion);
    job.inputs = {ctx.noto, gameFontFile(ctx)};
    job.make = [stem, draw = std::move(draw)](const Context& c) {
        save(draw(c, false), c.out / (stem + "1.png"));
        save(draw(c, true), c.out / (stem + "2.png"));
    };
    jobs.push_back(std::move(job));
}

}  // namespace

void addMenuJobs(JobList& jobs, const Context& ctx) {
    using namespace menus;
    addImage(jobs, ctx, {"mainBack.jpg", 2, drawMainBack});
    for (int f = 1; f <= kStartFrames; ++f) {
        addImage(jobs, ctx, {"mainStart" + std::to_string(f) + ".png", 1, [f](const Context& c) {
                                 return drawStartFrame(c, f);
                             }});
    }
    addButton(jobs, ctx, "mainSett", 1, [](const Context&, bool p) { return drawSettingsButton(p); });
    addButton(jobs, ctx, "mainInfo", 1, [](const Context&, bool p) { return drawInfoButton(p); });
    addButton(jobs, ctx, "globalMenu", 1, [](const Context&, bool p) { return drawMenuButton(p); });
    addButton(jobs, ctx, "globalBack", 1, [](const Context&, bool p) { return drawBackButton(p); });
    addButton(jobs, ctx, "infoLink", 1, drawStoreBadge);
    addButton(jobs, ctx, "moreGames", 1, drawMoreGames);

    addImage(jobs, ctx, {"puzzleMenuBack.jpg", 1, drawCarouselBack});
    for (const PromoApp& app : promoApps()) {
        addImage(jobs, ctx, {app.file, 1, [&app](const Context& c) { return drawPromo(c, app); }});
    }

    addImage(jobs, ctx, {"settBack.jpg", 2, drawSettingsBack});
    addImage(jobs, ctx, {"settOnOff1.png", 1, [](const Context&) { return drawSwitch(true); }});
    addImage(jobs, ctx, {"settOnOff2.png", 1, [](const Context&) { return drawSwitch(false); }});
    addImage(jobs, ctx, {"settDiff1.png", 1, [](const Context& c) { return drawDifficulty(c, true); }});
    addImage(jobs, ctx, {"settDiff2.png", 1, [](const Context& c) { return drawDifficulty(c, false); }});
    for (int f = 1; f <= 3; ++f) {
        addImage(jobs, ctx,
                 {"settRyba" + std::to_string(f) + ".png", 1, [f](const Context&) { return drawFish(f); }});
    }

    addImage(jobs, ctx, {"infoPozadi1.jpg", 2, [](const Context& c) { return drawInfoPage(c, 1); }});
    addImage(jobs, ctx, {"infoPozadi2.jpg", 2, [](const Context& c) { return drawInfoPage(c, 2); }});
    addButton(jobs, ctx, "infoDalsi", 1, [](const Context&, bool p) { return drawPageArrow(true, p); });
    addButton(jobs, ctx, "infoZpet", 1, [](const Context&, bool p) { return drawPageArrow(false, p); });
}

}  // namespace artgen
