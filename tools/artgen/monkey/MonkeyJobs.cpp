// Registers the monkeyShow family's jobs: every sequence picture, the speech bubbles, the stars and the font.
#include <string>

#include "catalogue/Assets.h"
#include "catalogue/MonkeySteps.h"
#include "core/Job.h"
#include "core/Raster.h"
#include "core/Text.h"
#include "monkey/Extras.h"
#include "monkey/Steps.h"

namespace artgen {

namespace {

// Builds jobs that each name their output files, a recipe text and a make function that writes
// those files under the context's out folder. addMonkeyJobs appends them to the caller's list, and
// nothing is drawn or copied until a job's make is called. The closures hold copies of the art and
// names, because the local Job they were built from is gone by then.
constexpr const char* kRecipe = "monkey";
constexpr int kStarPixels = catalogue::files::starSize;

Job stepJob(const monkeyShow::StepArt& art, int frames) {
    Job job;
    for (int f = 1; f <= frames; ++f) {
        // File names count frames from 1 while drawing counts from 0, so outputs[0] holds the name
        // of frame 1.
        job.outputs.push_back(catalogue::files::monkeyFrame(art.type, art.step, f));
    }
    job.recipe = std::string(kRecipe) + " step";
    job.make = [art, frames, outputs = job.outputs](const Context& ctx) {
        for (int f = 0; f < frames; ++f) {
            const Surface s = newSurface(art.w, art.h);
            const Cairo cr = newCairo(s);
            monkeyShow::renderStepFrame(cr.get(), art, f, frames);
            writePng(s.get(), ctx.out / outputs[static_cast<std::size_t>(f)]);
        }
    };
    return job;
}

Job bubbleJob(const monkeyShow::BubbleArt& art) {
    Job job;
    job.outputs = {catalogue::files::bubbleImage(art.type)};
    job.recipe = std::string(kRecipe) + " bubble";
    job.make = [art, out = job.outputs.front()](const Context& ctx) {
        const Surface s = newSurface(art.w, art.h);
        const Cairo cr = newCairo(s);
        monkeyShow::drawBubble(cr.get(), art);
        writePng(s.get(), ctx.out / out);
    };
    return job;
}

Job starsJob() {
    Job job;
    for (const std::string_view name : catalogue::files::starImages) {
        job.outputs.emplace_back(name);
    }
    job.recipe = std::string(kRecipe) + " stars";
    job.make = [outputs = job.outputs](const Context& ctx) {
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            const Surface s = newSurface(kStarPixels, kStarPixels);
            const Cairo cr = newCairo(s);
            // The position in starImages picks the star: the first name gets star 1. drawStar
            // wraps its number, so a seventh name would repeat star 1.
            monkeyShow::drawStar(cr.get(), static_cast<int>(i) + 1, kStarPixels);
            writePng(s.get(), ctx.out / outputs[i]);
        }
    };
    return job;
}

// The bubble's font: a free rounded bold face shipped under the file name the game maps its font to, with
// its licence beside it (the Open Font License asks for the licence with every copy of the font).
Job fontJob(const Context& ctx) {
    Job job;
    const fs::path font(catalogue::files::bubbleFontFile);
    job.outputs = {font.string(), (font.parent_path() / "OFL.txt").string()};
    job.recipe = std::string(kRecipe) + " font with licence";
    // Inputs and outputs are paired by index in make, so both lists must keep the order font, then
    // licence.
    job.inputs = {gameFontFile(ctx), ctx.sourceDir / "licenses" / "OFL-1.1.txt"};
    job.make = [inputs = job.inputs, outputs = job.outputs](const Context& c) {
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            // Without overwrite_existing, copy_file would report an error when the target is
            // already there from an earlier run.
            fs::copy_file(inputs[i], c.out / outputs[i], fs::copy_options::overwrite_existing);
        }
    };
    return job;
}

}  // namespace

void addMonkeyJobs(JobList& jobs, const Context& ctx) {
    const catalogue::MonkeySteps db{};
    for (const monkeyShow::StepArt& art : monkeyShow::stepArts()) {
        const catalogue::MonkeySequence details = db.sequence(art.type);
        // Steps count from 1, hence the - 1. The frame count comes from the catalogue, and at()
        // throws if the sequence has no entry for this step, so a mismatch between the art and the
        // catalogue stops registration.
        jobs.push_back(stepJob(art, details.stepFrames.at(static_cast<std::size_t>(art.step - 1))));
    }
    jobs.push_back(bubbleJob(monkeyShow::kBubble1));
    jobs.push_back(bubbleJob(monkeyShow::kBubble3));
    jobs.push_back(starsJob());
    jobs.push_back(fontJob(ctx));
}

}  // namespace artgen
