// Verifying a generated asset folder against a manifest, and contact sheets of its images.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "catalogue/Assets.h"
#include "core/Job.h"

namespace artgen {

// Appends one line per problem: a file missing, empty, not decoding, or of the wrong size (a width or
// height of 0 in the manifest accepts any).
void checkAssets(const fs::path& dir, const std::vector<catalogue::RequiredAsset>& expected,
                 std::vector<std::string>& problems);

// The same for each language folder of `dir` (one holding an index): its index lists exactly its files,
// every file but the texts and the index replaces a shared file and has that file's size, and its
// texts file reads.
void checkLanguageFolders(const fs::path& dir, std::vector<std::string>& problems);

// A family's name and the files its jobs write.
struct FamilyFiles {
    std::string family;
    std::vector<std::string> files;
};

// A caption on a review sheet: left-aligned with its baseline at (x, y), in the sheets' ink and the game font
// of `ctx` (loaded from its file: cairo's fontconfig lookup keeps caches that are never freed).
void drawSheetCaption(cairo_t* cr, const Context& ctx, double x, double y, double size,
                      const std::string& text);

// Writes contact sheets (PNG pages of labelled thumbnails) of every image in `dir`, one series per family;
// images no family claims go under "other". Labels are in the game font of `ctx`. Returns the sheets written.
std::vector<fs::path> writeSheets(const Context& ctx, const fs::path& dir, const fs::path& outDir,
                                  const std::vector<FamilyFiles>& families);

}  // namespace artgen
