// The languages' copies of the jobs whose files carry words, each language's texts file and index, and
// the clearing of files no language writes any more.
#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

#include "core/Job.h"
#include "core/Language.h"
#include "core/Stamp.h"

namespace artgen {

namespace {

// The language's copy of `job`, or nothing where the job's files are the same in it.
std::optional<Job> inLanguage(const Job& job, const std::shared_ptr<const Language>& language) {
    if (!job.inLanguage) {
        return std::nullopt;
    }
    // An empty result here means the job's files come out the same in this language, so no copy is
    // made and the shared ones serve.
    std::optional<InLanguage> differs = job.inLanguage(*language);
    if (!differs) {
        return std::nullopt;
    }
    Job copy;
    for (const std::string& out : job.outputs) {
        // The copy's outputs go under the language's folder: with code "de", "a/b.png" becomes
        // "de/a/b.png". languageFilesJob relies on exactly this prefix.
        copy.outputs.push_back(language->code() + "/" + out);
    }
    // The code in the recipe keeps two languages' copies apart even where the rest of their
    // recipes is equal.
    copy.recipe = job.recipe + "\n" + language->code() + "\n" + differs->recipe;
    copy.inputs = job.inputs;
    copy.inputs.insert(copy.inputs.end(), differs->inputs.begin(), differs->inputs.end());
    // The closure owns a share of the language and its own copy of the texts, because the context
    // below carries only raw pointers to them. Both must live as long as `make` can be called.
    copy.make = [make = job.make, language, texts = differs->texts](const Context& ctx) {
        Context in = ctx;
        in.out = ctx.out / language->code();
        in.language = language.get();
        in.texts = &texts;
        make(in);
    };
    return copy;
}

}  // namespace

JobList languageCopies(const JobList& jobs, const std::shared_ptr<const Language>& language) {
    JobList out;
    for (const Job& job : jobs) {
        if (std::optional<Job> copy = inLanguage(job, language)) {
            out.push_back(std::move(*copy));
        }
    }
    return out;
}

Job languageFilesJob(const JobList& copies, const Language& language) {
    const std::string code = language.code();
    std::vector<std::string> files = {kTextsFile, kIndexFile};
    for (const Job& job : copies) {
        for (const std::string& out : job.outputs) {
            // Strips the "de/" that inLanguage put in front (code length plus one), so index lines
            // are relative to the language's folder. Copies of another language must not be passed
            // in.
            files.push_back(out.substr(code.size() + 1));
        }
    }
    std::sort(files.begin(), files.end());
    std::string index;
    for (const std::string& file : files) {
        index += file + "\n";
    }
    const std::string texts = textsFile(language);
    Job job;
    job.outputs = {code + "/" + kTextsFile, code + "/" + kIndexFile};
    // The contents are hashed into the recipe, so a changed translation or a changed list of files
    // gives a different recipe.
    job.recipe = "language files " + hashHex(texts) + " " + hashHex(index);
    job.make = [texts, index, code](const Context& ctx) {
        writeWhole(ctx.out / code / kTextsFile, texts);
        writeWhole(ctx.out / code / kIndexFile, index);
    };
    return job;
}

void pruneLanguageFolders(const Context& ctx, const JobList& jobs) {
    std::set<fs::path> written, folders;
    for (const Job& job : jobs) {
        for (const std::string& out : job.outputs) {
            // Built from ctx.out just as the directory iterators below build theirs, so the paths
            // compare equal as they stand.
            written.insert(ctx.out / out);
        }
    }
    std::error_code ec;
    for (fs::directory_iterator it(ctx.out, ec), end; !ec && it != end; it.increment(ec)) {
        // A language's folder is one holding an index; the shared folders (fonts, ...) hold none.
        if (it->is_directory() && fs::is_regular_file(it->path() / kIndexFile)) {
            folders.insert(it->path());
        }
    }
    for (const fs::path& folder : folders) {
        // Collected first and removed afterwards, since deleting entries while the iterator walks
        // the folder leaves it unspecified what the walk still sees.
        std::vector<fs::path> stale;
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file() && !written.count(it->path())) {
                stale.push_back(it->path());
            }
        }
        for (const fs::path& file : stale) {
            fs::remove(file);
        }
        if (fs::is_empty(folder)) {
            fs::remove(folder);
        }
    }
}

}  // namespace artgen
