// The asset families, each with the folders of code that draw its assets: a job's stamp covers that code,
// so an edit to a family's drawing redoes its assets without a hand-bumped recipe.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "core/Job.h"
#include "core/Language.h"
#include "core/Text.h"

namespace artgen {

namespace {

struct Family {
    const char* name;
    void (*add)(JobList&, const Context&);
    std::vector<const char*> code;  // folders under the repository root
};

const std::vector<Family>& families() {
    static const std::vector<Family> all = {
        {"menus",
         addMenuJobs,
         {"tools/artgen/core", "tools/artgen/menus", "tools/artgen/monkey", "src/catalogue"}},
        {"monkey", addMonkeyJobs, {"tools/artgen/core", "tools/artgen/monkey", "src/catalogue"}},
        {"audio", addAudioJobs, {"tools/artgen/core", "tools/artgen/audio", "src/catalogue"}},
        {"pictures", addPictureJobs, {"tools/artgen/core", "tools/artgen/pictures", "src/catalogue"}},
        {"pieces", addPieceJobs, {"tools/artgen/core", "tools/artgen/pictures", "src/catalogue"}},
        {"icon",
         addIconJobs,
         {"tools/artgen/core", "tools/artgen/icon", "tools/artgen/menus", "tools/artgen/monkey"}},
    };
    return all;
}

// The C++ files of the folders, sorted; a folder that is not there adds nothing.
std::vector<fs::path> codeFiles(const Context& ctx, const std::vector<const char*>& folders) {
    std::vector<fs::path> files;
    for (const char* folder : folders) {
        std::error_code ec;
        for (fs::directory_iterator it(ctx.sourceDir / folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string ext = it->path().extension().string();
            if (it->is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".inc")) {
                files.push_back(it->path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Every translated text is drawn in the game's font, at build time and by the game: one it cannot draw
// stops the generation.
void checkLetters(const Context& ctx, const Language& language) {
    const FontLetters font(gameFontFile(ctx));
    for (const Translation& t : language.entries()) {
        const std::vector<std::string> missing = font.missing(t.text);
        if (!missing.empty()) {
            std::string letters;
            for (const std::string& m : missing) {
                letters += " " + m;
            }
            throw std::runtime_error("po/" + language.code() + ".po: \"" + t.english + "\" is \"" + t.text +
                                     "\", and the font " + gameFontFile(ctx).filename().string() + " has no" +
                                     letters);
        }
    }
}

}  // namespace

std::vector<FamilyJobs> familyJobs(const Context& ctx) {
    std::vector<FamilyJobs> out;
    for (const Family& f : families()) {
        FamilyJobs fj{f.name, {}};
        f.add(fj.jobs, ctx);
        const std::vector<fs::path> code = codeFiles(ctx, f.code);
        for (Job& j : fj.jobs) {
            j.inputs.insert(j.inputs.end(), code.begin(), code.end());
        }
        out.push_back(std::move(fj));
    }
    const std::size_t english = out.size();
    for (Language& read : readLanguages(ctx.sourceDir)) {
        checkLetters(ctx, read);
        const auto language = std::make_shared<const Language>(std::move(read));
        JobList copies;
        for (std::size_t f = 0; f < english; ++f) {
            FamilyJobs fj{out[f].family + "-" + language->code(), languageCopies(out[f].jobs, language)};
            copies.insert(copies.end(), fj.jobs.begin(), fj.jobs.end());
            if (!fj.jobs.empty()) {
                out.push_back(std::move(fj));
            }
        }
        out.push_back({"texts-" + language->code(), {languageFilesJob(copies, *language)}});
    }
    return out;
}

}  // namespace artgen
