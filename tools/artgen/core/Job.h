// The generator's unit of work: a recipe that writes one or more asset files, and the lists of all recipes.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace artgen {

namespace fs = std::filesystem;

class Language;

// Where the generator reads its pinned inputs and writes its outputs.
struct Context {
    fs::path out;        // the asset folder being generated
    fs::path noto;       // icons.json of the pinned Noto emoji set
    fs::path fontsDir;   // Debian's font folder (fonts-comfortaa)
    fs::path sourceDir;  // the repository root (for committed tables)
    // The language a job draws and speaks in, and `out` then that language's folder; none for English.
    const Language* language = nullptr;
    // In a language, the English texts the job says it draws (InLanguage::texts): drawing another that
    // the language translates is an error, since the job would not be made in a language that changes
    // that text alone.
    const std::vector<std::string>* texts = nullptr;
};

// What a job makes differently in a language: the translations and voice it uses, which the language's
// copy of the job adds to its recipe, and the files of that voice, which it adds to its inputs.
struct InLanguage {
    std::string recipe;
    std::vector<fs::path> inputs;
    std::vector<std::string> texts;  // the English texts (with no context) its images draw
};

// A job writes every file of `outputs` (paths relative to the asset folder). It is redone only when an
// output is missing or the stamp of (recipe, inputs' sizes and times) changed. The code of the job's
// family is among its inputs (familyJobs); `recipe` names what the job draws.
struct Job {
    std::vector<std::string> outputs;
    std::string recipe;
    std::vector<fs::path> inputs;
    std::function<void(const Context&)> make;  // writes ctx.out / output for each output; throws on failure
    // For a job whose files carry words: what differs in a language, or nothing where its files would be
    // the English ones. Such a job is also made in each language (languageCopies), into that language's
    // folder.
    std::function<std::optional<InLanguage>(const Language&)> inLanguage = nullptr;
};
using JobList = std::vector<Job>;

// Each family of assets adds its jobs.
void addMenuJobs(JobList& jobs, const Context& ctx);     // menus, shared buttons, settings, info screens
void addMonkeyJobs(JobList& jobs, const Context& ctx);   // monkeyShow frames, speech bubbles, stars, font
void addAudioJobs(JobList& jobs, const Context& ctx);    // effects, music, voices, object sounds
void addPictureJobs(JobList& jobs, const Context& ctx);  // the 128 objects' art, choosers, buttons, set cards
void addPieceJobs(JobList& jobs, const Context& ctx);    // boards, pieces, finished scenes and objects
void addIconJobs(JobList& jobs, const Context& ctx);     // the desktop icon at the usual sizes

// The desktop icon's sizes in pixels and the file of each in the asset folder (installed apart from the
// game's assets, into the desktop's icon theme).
const std::vector<int>& iconSizes();
std::string iconFile(int size);

// Every family's jobs, in a fixed order. Each job's inputs also list the C++ files of the folders whose code
// draws that family's assets, so editing that code redoes them.
struct FamilyJobs {
    std::string family;
    JobList jobs;
};
// After the English families come, for each language of po/LINGUAS with its po/<ll>.po, the families'
// jobs that differ in it (as "<family>-<ll>") and its texts file and index (as "texts-<ll>"). Throws, in
// one line, when a language's file is not whole or has a letter the game's font lacks.
std::vector<FamilyJobs> familyJobs(const Context& ctx);

// The copies of `jobs` that differ in `language`: each writes `<ll>/<file>` for the English job's files,
// made with the language in its context.
JobList languageCopies(const JobList& jobs, const std::shared_ptr<const Language>& language);
// The job writing the language's texts file and the index of its folder: the files of `copies` (every
// copy made in the language) and these two.
Job languageFilesJob(const JobList& copies, const Language& language);

// Removes from each language folder of ctx.out the files no job of `jobs` writes, and the folders of
// languages that have no job (a translation dropped or a language taken off the list).
void pruneLanguageFolders(const Context& ctx, const JobList& jobs);

// Checks beyond "exists, decodes, has its size", each appending one line per problem found.
// checkPieces: every piece image's size and the object image agree with the layout tables (union equals
// object, no overlap). decodeSound: a WAV or OGG file decodes; its length in seconds.
void checkPieces(const fs::path& dir, std::vector<std::string>& problems);
bool decodeSound(const fs::path& file, double& seconds);

// Writes the piece layout tables the generator's piece family derives (artgen --write-layouts); returns
// the process exit code. Defined by the piece family.
int writeLayouts(const Context& ctx);

// Review sheets drawn from the generated folder `dir` as the game composes its screens: a few pictures'
// boards (pieces scattered, pieces snapped, completion scene) as boards-<k>.png and every set's chooser
// with its buttons as choosers-<k>.png, into `outDir`. Throws when a file they need is missing or does not
// decode. Defined by the piece family.
std::vector<fs::path> writeBoardSheets(const Context& ctx, const fs::path& dir, const fs::path& outDir);

// Runs the jobs on all cores, skipping the ones that are up to date. Returns the number that failed.
int runJobs(const JobList& jobs, const Context& ctx, bool verbose);

// After a run of every job, the stamp that tells the game the folder is its assets (engine/AssetsStamp.h):
// written when none of them failed (`version` is the generator's), removed when some did, so a folder
// left half made is not taken for whole.
void stampAssets(const Context& ctx, const JobList& jobs, int failed, const std::string& version);
// The game whose assets the stamp says these are.
inline constexpr const char* kGameName = "kidsaw";

}  // namespace artgen
