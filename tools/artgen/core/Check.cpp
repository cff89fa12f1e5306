// Checks a generated asset folder file by file, and draws contact sheets of its images.
#include "core/Check.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "core/Language.h"
#include "core/Raster.h"
#include "core/Text.h"

namespace artgen {

namespace {

// Vets a folder of generated assets and draws its images onto paged contact sheets. The checks add
// one line of text per problem to the caller's list and carry on, so a single run can report many.
// Listed assets and the files in language folders both end in checkOne; a language's image is held
// to the size of the shared image it replaces. For the sheets, writeSheets groups and sorts the
// images, and writeSheet lays out each page cell by cell. File kinds are told by extension alone,
// in any letter case.
std::string lowerExtension(const fs::path& file) {
    std::string ext = file.extension().string();
    // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

bool isImage(const fs::path& file) {
    const std::string ext = lowerExtension(file);
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

bool isSound(const fs::path& file) {
    const std::string ext = lowerExtension(file);
    return ext == ".ogg" || ext == ".wav";
}

// Adds at most one problem per asset, since each test only makes sense once the one before has
// passed. A file that is neither image nor sound by its extension only has to exist and hold at
// least one byte. `a.file` is relative to `dir` and may begin with a language folder.
void checkOne(const fs::path& dir, const catalogue::RequiredAsset& a, std::vector<std::string>& problems) {
    const fs::path file = dir / a.file;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        problems.push_back(a.file + ": missing");
        return;
    }
    // On an error file_size returns the largest value, not 0, so such a file goes on to the
    // decoding tests below instead of being called empty.
    if (fs::file_size(file, ec) == 0) {
        problems.push_back(a.file + ": empty");
        return;
    }
    if (isImage(file)) {
        try {
            const Surface s = readImage(file);
            const int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
            // A width or height of 0 leaves that side free: with 0 and 200 expected, a 300x180
            // image is reported as "300x180, expected anyx200".
            if ((a.width > 0 && w != a.width) || (a.height > 0 && h != a.height)) {
                auto side = [](int v) { return v > 0 ? std::to_string(v) : std::string("any"); };
                problems.push_back(a.file + ": " + std::to_string(w) + "x" + std::to_string(h) +
                                   ", expected " + side(a.width) + "x" + side(a.height));
            }
        } catch (const std::exception& e) {
            problems.push_back(a.file + ": " + e.what());
        }
    } else if (isSound(file)) {
        double seconds = 0;
        if (!decodeSound(file, seconds)) {
            problems.push_back(a.file + ": sound does not decode");
        } else if (!(seconds > 0)) {
            problems.push_back(a.file + ": sound is silent (no samples)");
        }
    }
}

// ---- contact sheets ----

// Orders names with their digit runs compared as numbers: mainStart2 before mainStart10.
bool naturalLess(const std::string& a, const std::string& b) {
    // Separate positions, because equal numbers can differ in length: after "a02" and "a2" i is 3
    // and j is 2.
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) {
                ++ie;
            }
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) {
                ++je;
            }
            const std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            // For a run of zeros only, find_first_not_of gives npos; the min turns that into the
            // run's size, so "0" and "00" both become empty and count as equal.
            const auto trim = [](const std::string& s) {
                return s.substr(std::min(s.find_first_not_of('0'), s.size()));
            };
            const std::string ta = trim(na), tb = trim(nb);
            // With leading zeros gone, the longer run is the larger number, and runs of equal
            // length compare as text. Nothing is converted to an integer, so a long run cannot
            // overflow. For mainStart2 and mainStart10, "2" is shorter than "10" and comes first.
            if (ta.size() != tb.size()) {
                return ta.size() < tb.size();
            }
            if (ta != tb) {
                return ta < tb;
            }
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j]) {
                return a[i] < b[j];
            }
            ++i;
            ++j;
        }
    }
    // One name has run out, so the one with less left comes first: "img" before "img2". Names such
    // as "a02" and "a2" have nothing left on either side and count as equivalent, so a sort may
    // leave them in either order.
    return a.size() - i < b.size() - j;
}

// A page holds 48 cells, and drawCell places by these same numbers: the page is 8 * 160 = 1280
// wide and 40 + 6 * 150 = 940 high.
constexpr int kCols = 8, kRows = 6;
constexpr int kCellW = 160, kCellH = 150, kThumb = 120, kHeader = 40;

// Centres `text` on `cx` with its baseline at `y`. Only the size is set here: the font face is the
// one drawSheetCaption left on `cr`, so the caption has to be drawn first.
void drawLabel(cairo_t* cr, const std::string& text, double cx, double y, double maxW) {
    cairo_set_font_size(cr, 11);
    std::string shown = text;
    cairo_text_extents_t ext;
    cairo_text_extents(cr, shown.c_str(), &ext);
    // Each pass is one byte shorter than the last, so the loop ends: "abcdefgh" becomes "abcd...",
    // then "abc...", the later cuts taking the old dots and one more letter.
    while (ext.width > maxW && shown.size() > 4) {
        shown = shown.substr(0, shown.size() - 4) + "...";
        cairo_text_extents(cr, shown.c_str(), &ext);
    }
    // The ink starts x_bearing away from the pen position; taking that off centres the visible
    // text.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, y);
    cairo_show_text(cr, shown.c_str());
}

// A checkerboard behind each thumbnail, so transparency shows.
void drawChecker(cairo_t* cr, double x, double y, double w, double h) {
    // A clip can only be narrowed, so the save and restore are what lift it again. It trims the
    // last squares: at a width of 25 the third column would reach to 30.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 10 < h; ++j) {
        for (int i = 0; i * 10 < w; ++i) {
            const double g = (i + j) % 2 ? 0.78 : 0.9;
            cairo_set_source_rgb(cr, g, g, g);
            cairo_rectangle(cr, x + i * 10, y + j * 10, 10, 10);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void drawCell(cairo_t* cr, const fs::path& file, const std::string& name, int col, int row) {
    const double x = col * kCellW, y = kHeader + row * kCellH;
    const double tx = x + (kCellW - kThumb) / 2.0, ty = y + 6;
    std::string label = name;
    try {
        const Surface img = readImage(file);
        const int w = cairo_image_surface_get_width(img.get()), h = cairo_image_surface_get_height(img.get());
        // Fits the image into the thumbnail square without ever enlarging it. A 640x320 image gets
        // min(0.1875, 0.375) = 0.1875, is drawn 120x60 and sits 30 pixels down in the square.
        const double scale = std::min(1.0, std::min(double(kThumb) / w, double(kThumb) / h));
        const double dw = w * scale, dh = h * scale;
        const double dx = tx + (kThumb - dw) / 2, dy = ty + (kThumb - dh) / 2;
        drawChecker(cr, dx, dy, dw, dh);
        cairo_save(cr);
        // Moved before scaling, so that dx and dy count in page pixels.
        cairo_translate(cr, dx, dy);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, img.get(), 0, 0);
        // The filter belongs to the source pattern, so it has to follow cairo_set_source_surface,
        // which makes a new one.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        label.append(" ").append(std::to_string(w)).append("x").append(std::to_string(h));
    } catch (const std::exception&) {
        // An unreadable image gets a red square and does not stop the sheet. readImage throws
        // before cairo_save is reached, so no saved state is left open.
        cairo_set_source_rgb(cr, 0.9, 0.2, 0.2);
        cairo_rectangle(cr, tx, ty, kThumb, kThumb);
        cairo_fill(cr);
        label += " (broken)";
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    drawLabel(cr, label, x + kCellW / 2.0, ty + kThumb + 15, kCellW - 6);
}

// Draws one page. `first` is the index in `files` of its first image, while `page` counts from 1
// for the caption and the file name. The caption's image count is the whole family's.
fs::path writeSheet(const Context& ctx, const fs::path& dir, const fs::path& outDir,
                    const std::string& family, const std::vector<std::string>& files, size_t first, int page,
                    int pages) {
    const Surface s = newSurface(kCols * kCellW, kHeader + kRows * kCellH);
    const Cairo c = newCairo(s);
    cairo_t* cr = c.get();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    drawSheetCaption(cr, ctx, 10, 28, 22,
                     family + "  (page " + std::to_string(page) + " of " + std::to_string(pages) + ", " +
                         std::to_string(files.size()) + " images)");
    for (size_t i = first; i < files.size() && i < first + kCols * kRows; ++i) {
        // The cells fill row by row: k = 10 lands in column 2 of row 1, both counted from 0.
        const int k = static_cast<int>(i - first);
        drawCell(cr, dir / files[i], files[i], k % kCols, k / kCols);
    }
    const fs::path out = outDir / (family + "-" + std::to_string(page) + ".png");
    writePng(s.get(), out, false);
    return out;
}

}  // namespace

// Leaves its colour, font face and size set on `cr`; the labels of a sheet rely on the face.
void drawSheetCaption(cairo_t* cr, const Context& ctx, double x, double y, double size,
                      const std::string& text) {
    cairo_set_source_rgb(cr, 0.23, 0.18, 0.36);
    cairo_set_font_face(cr, gameFont(ctx));
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

void checkAssets(const fs::path& dir, const std::vector<catalogue::RequiredAsset>& expected,
                 std::vector<std::string>& problems) {
    for (const catalogue::RequiredAsset& a : expected) {
        checkOne(dir, a, problems);
    }
}

// A folder directly under `dir` counts as a language only if it holds kIndexFile, and its name is
// used as the code. A `dir` that cannot be opened yields no folders and so no problems here.
void checkLanguageFolders(const fs::path& dir, std::vector<std::string>& problems) {
    std::error_code ec;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory() && fs::is_regular_file(it->path() / kIndexFile)) {
            folders.push_back(it->path());
        }
    }
    // Directory iteration has no set order; sorting keeps the report the same from run to run.
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders) {
        const std::string code = folder.filename().string();
        std::vector<std::string> listed, present;
        {
            std::ifstream in(folder / kIndexFile);
            for (std::string line; std::getline(in, line);) {
                listed.push_back(line);
            }
        }
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file()) {
                // Paths relative to the language folder with forward slashes, the form the index
                // lines are compared in. The index file is among them, so it has to list itself
                // too.
                present.push_back(fs::relative(it->path(), folder).generic_string());
            }
        }
        std::sort(present.begin(), present.end());
        // Plain byte order, not naturalLess: "img10" belongs before "img2".
        if (!std::is_sorted(listed.begin(), listed.end())) {
            problems.push_back(code + "/" + kIndexFile + ": not sorted");
        }
        // set_difference needs sorted input. Sorting a copy keeps an unsorted index to one problem
        // instead of a string of false differences.
        std::vector<std::string> sortedListed = listed;
        std::sort(sortedListed.begin(), sortedListed.end());
        std::vector<std::string> unlisted, missing;
        std::set_difference(present.begin(), present.end(), sortedListed.begin(), sortedListed.end(),
                            std::back_inserter(unlisted));
        std::set_difference(sortedListed.begin(), sortedListed.end(), present.begin(), present.end(),
                            std::back_inserter(missing));
        for (const std::string& f : unlisted) {
            problems.push_back(code + "/" + f + ": not in " + kIndexFile);
        }
        for (const std::string& f : missing) {
            problems.push_back(code + "/" + f + ": listed in " + kIndexFile + " but missing");
        }
        for (const std::string& f : present) {
            if (f == kIndexFile) {
                continue;
            }
            if (f == kTextsFile) {
                std::ifstream in(folder / f, std::ios::binary);
                const std::string text((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
                try {
                    // The result is dropped: only whether it parses matters here.
                    parseTextsFile(text);
                } catch (const std::exception& e) {
                    problems.push_back(code + "/" + f + ": " + e.what());
                }
                continue;
            }
            if (!fs::is_regular_file(dir / f)) {
                problems.push_back(code + "/" + f + ": replaces no shared file");
                continue;
            }
            // Sized as the shared file it replaces, so the screens place it the same.
            int w = 0, h = 0;
            // Both sides stay 0 for a sound or an unreadable shared image, and checkOne then
            // accepts any size.
            if (isImage(dir / f)) {
                try {
                    const Surface shared = readImage(dir / f);
                    w = cairo_image_surface_get_width(shared.get());
                    h = cairo_image_surface_get_height(shared.get());
                } catch (const std::exception&) {
                    // the shared file's own check reports it
                }
            }
            checkOne(dir, {code + "/" + f, w, h}, problems);
        }
    }
}

// Returns the pages in the order written: families as their first image turns up, then "other" for
// images no family claimed.
std::vector<fs::path> writeSheets(const Context& ctx, const fs::path& dir, const fs::path& outDir,
                                  const std::vector<FamilyFiles>& families) {
    fs::create_directories(outDir);
    std::map<std::string, std::vector<std::string>> byFamily;
    std::set<std::string> claimed;
    std::vector<std::string> order;
    for (const FamilyFiles& f : families) {
        for (const std::string& file : f.files) {
            // The insert succeeds only once per file, so an image named by two families appears
            // under the first.
            if (isImage(file) && claimed.insert(file).second && fs::is_regular_file(dir / file)) {
                // Tested before the push_back, while an empty list still means the family is new.
                // `order` is kept because the map would go by name.
                if (byFamily[f.family].empty()) {
                    order.push_back(f.family);
                }
                byFamily[f.family].push_back(file);
            }
        }
    }
    std::vector<std::string> others;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string rel = fs::relative(entry.path(), dir).generic_string();
        // rfind from position 0 can match only at the start, so this leaves out paths that begin
        // with ".stamps".
        if (entry.is_regular_file() && isImage(entry.path()) && rel.rfind(".stamps", 0) != 0 &&
            !claimed.count(rel)) {
            others.push_back(rel);
        }
    }
    if (!others.empty()) {
        order.push_back("other");
        byFamily["other"] = std::move(others);
    }
    std::vector<fs::path> written;
    for (const std::string& family : order) {
        std::vector<std::string>& files = byFamily[family];
        std::sort(files.begin(), files.end(), naturalLess);
        const size_t perPage = kCols * kRows;
        // Rounds up: 48 images make one page, 49 make two.
        const int pages = static_cast<int>((files.size() + perPage - 1) / perPage);
        for (int p = 0; p < pages; ++p) {
            written.push_back(writeSheet(ctx, dir, outDir, family, files, p * perPage, p + 1, pages));
        }
    }
    return written;
}

}  // namespace artgen
