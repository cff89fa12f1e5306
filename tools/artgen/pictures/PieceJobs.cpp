// The pieces family: per picture its board, its pieces, the finished scene and the finished object;
// and the check that a generated folder's pieces give back their object.
#include <cmath>
#include <stdexcept>
#include <string>

#include "catalogue/FinishedPictures.h"
#include "catalogue/OwnPieceLayouts.h"
#include "catalogue/PictureTable.h"
#include "catalogue/PieceLayouts.h"
#include "core/Job.h"
#include "core/Raster.h"
#include "pictures/Board.h"
#include "pictures/Layout.h"
#include "pictures/Objects.h"
#include "pictures/Scenes.h"

namespace artgen {

namespace {

using catalogue::twoDigits;
using pictures::PiecePicture;

// Queues the jobs that cut pictures into puzzle pieces, and tests a generated folder by putting
// the pieces back together. In addPieceJobs each closure rebuilds its picture, compares it with
// the stored tables and writes files only if they agree. checkPieces works the other way round: it
// reads the written images, places them by the catalogue's layout and counts coverage pixel by
// pixel. Job closures report trouble by throwing, while the checks append text to problems, so one
// bad picture does not hide the next.
constexpr int kJpegQuality = 84;

}  // namespace

// Output order matters, because the closure finds its files by position: the board first, then the
// pieces, then scene and object. With 4 pieces there are 7 names: the board at 0, pieces at 1 to
// 4, the scene at 5 and the object at 6.
void addPieceJobs(JobList& jobs, const Context& ctx) {
    for (const catalogue::PictureRow& row : catalogue::pictureRows()) {
        Job job;
        const std::string stem = catalogue::menuStem(row.set, row.pp);
        const std::string finished = catalogue::finishedStem(row.set, row.pp);
        job.outputs.push_back(stem + "Back.jpg");
        for (int i = 1; i <= row.pieces; ++i) {
            job.outputs.push_back(stem + "_" + twoDigits(i) + ".png");
        }
        job.outputs.push_back(finished + "a.jpg");
        job.outputs.push_back(finished + "b.png");
        job.recipe = "pieces: opaque silhouette, gentle hills, no slivers, bled edges, generic toys";
        job.inputs = {ctx.noto};
        const int set = row.set;
        const std::string name(row.name);
        // The names are copied into the closure while job still owns them; job itself is moved
        // into the list afterwards. set and name are copies too, so nothing refers back to row.
        job.make = [set, name, outputs = job.outputs](const Context& c) {
            const PiecePicture p = pictures::makePiecePicture(c, set, name);
            const auto problems = pictures::compareWithTables(p);
            // Checked before the first write, so a mismatch leaves the folder as it was. The
            // message carries only the first problem.
            if (!problems.empty()) {
                throw std::runtime_error(problems.front() +
                                         " (run artgen --write-layouts and commit the tables)");
            }
            writeJpeg(pictures::drawBoard(c, p).get(), c.out / outputs.front(), kJpegQuality);
            // Piece i goes to outputs[1 + i], so the picture must have as many pieces as
            // row.pieces gave names; more would run into the names of the scene and the object.
            for (size_t i = 0; i < p.pieces.size(); ++i) {
                writePng(pictures::pieceImage(p, static_cast<int>(i)).get(), c.out / outputs[1 + i]);
            }
            writeJpeg(pictures::drawScene(c, set, pictures::SceneUse::Finished).get(),
                      c.out / outputs[outputs.size() - 2], kJpegQuality);
            writePng(p.object.get(), c.out / outputs.back());
        };
        jobs.push_back(std::move(job));
    }
    // The own pictures' masks: each piece of the frame cut into 6, 9 and 12.
    for (const int count : catalogue::kOwnPieceCounts) {
        Job job;
        for (int i = 1; i <= count; ++i) {
            job.outputs.push_back(catalogue::ownMaskFile(count, i));
        }
        job.recipe = "own masks";
        // No board precedes the masks, so piece i uses outputs[i] directly. The picture is made
        // from count alone, and job.inputs stays empty.
        job.make = [count, outputs = job.outputs](const Context& c) {
            const PiecePicture p = pictures::makeOwnPiecePicture(count);
            const auto problems = pictures::compareWithOwnTable(p);
            if (!problems.empty()) {
                throw std::runtime_error(problems.front() +
                                         " (run artgen --write-layouts and commit the tables)");
            }
            for (size_t i = 0; i < p.pieces.size(); ++i) {
                writePng(pictures::pieceImage(p, static_cast<int>(i)).get(), c.out / outputs[i]);
            }
        };
        jobs.push_back(std::move(job));
    }
}

namespace {

// data points into the pixels owned by s, so it is valid only while s is. alpha reads the top byte
// of a 32-bit pixel; the byte stride is applied before the cast.
struct Image {
    Surface s;
    int w = 0, h = 0, stride = 0;
    const unsigned char* data = nullptr;
    int alpha(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x] >> 24;
    }
};

// A file that is missing or cannot be decoded is an expected result here, so the exception becomes
// false and the caller words the problem.
bool load(const fs::path& file, Image& img) {
    try {
        img.s = readImage(file);
    } catch (const std::exception&) {
        return false;
    }
    cairo_surface_flush(img.s.get());
    img.w = cairo_image_surface_get_width(img.s.get());
    img.h = cairo_image_surface_get_height(img.s.get());
    img.stride = cairo_image_surface_get_stride(img.s.get());
    img.data = cairo_image_surface_get_data(img.s.get());
    return true;
}

// One picture: its pieces, placed at their assembled corners relative to the finished object's corner,
// must cover the finished object's opaque pixels once each and nothing else. Pixels of the object's
// antialiased outline and within 2 pixels of a cut are not judged for gaps.
void checkPicture(const fs::path& dir, const catalogue::PictureRow& row, const catalogue::FinishedRecord& fin,
                  std::vector<std::string>& problems) {
    const std::string stem = catalogue::menuStem(row.set, row.pp);
    const catalogue::LayoutRecord* found = catalogue::lookupLayout(row.set, row.name);
    if (found == nullptr) {
        problems.push_back(stem + ": no layout row");
        return;
    }
    const catalogue::LayoutRecord& layout = *found;
    Image object;
    if (!load(dir / (fin.fileStem + "b.png"), object)) {
        problems.push_back(fin.fileStem + "b.png: missing or not decoding");
        return;
    }
    // cover counts the pieces on each object pixel; owner remembers the last piece that covered
    // it, -1 for none. An int8 owner limits a picture to 128 pieces.
    const size_t n = object.w * static_cast<size_t>(object.h);
    std::vector<std::uint8_t> cover(n, 0);
    std::vector<std::int8_t> owner(n, -1);
    for (int i = 0; i < layout.count; ++i) {
        const std::string file = stem + "_" + twoDigits(i + 1) + ".png";
        Image piece;
        if (!load(dir / file, piece)) {
            problems.push_back(file + ": missing or not decoding");
            return;
        }
        // Both corners are in the same layout coordinates; their difference, rounded to the
        // nearest pixel, is the piece's place in the object image, so 12.6 becomes 13.
        const int ox = static_cast<int>(std::lround(layout.assembled[i].sX - fin.sX));
        const int oy = static_cast<int>(std::lround(layout.assembled[i].sY - fin.sY));
        // Has to come before the loops, which index cover without a bounds check.
        if (ox < 0 || oy < 0 || ox + piece.w > object.w || oy + piece.h > object.h) {
            problems.push_back(file + ": " + std::to_string(piece.w) + "x" + std::to_string(piece.h) +
                               " at " + std::to_string(ox) + "," + std::to_string(oy) +
                               " leaves the finished object");
            return;
        }
        for (int y = 0; y < piece.h; ++y) {
            for (int x = 0; x < piece.w; ++x) {
                // Half opacity or more counts as covered, so two pieces whose soft edges overlap
                // faintly are not taken for an overlap.
                if (piece.alpha(x, y) >= 128) {
                    const size_t k = static_cast<size_t>(y + oy) * object.w + x + ox;
                    ++cover[k];
                    owner[k] = static_cast<std::int8_t>(i);
                }
            }
        }
    }
    int overlaps = 0, gaps = 0, strays = 0;
    for (int y = 0; y < object.h; ++y) {
        for (int x = 0; x < object.w; ++x) {
            const size_t k = static_cast<size_t>(y) * object.w + x;
            const int a = object.alpha(x, y);
            // Overlaps are counted whatever the object's alpha is there, and skip the other
            // tallies, so a pixel enters at most one of the three.
            if (cover[k] > 1) {
                ++overlaps;
                continue;
            }
            if (a >= 32 && a < 224) {
                continue;
            }
            bool nearCut = false;
            for (int dy = -2; dy <= 2 && !nearCut; ++dy) {
                for (int dx = -2; dx <= 2 && !nearCut; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx >= 0 && yy >= 0 && xx < object.w && yy < object.h) {
                        const std::int8_t o = owner[static_cast<size_t>(yy) * object.w + xx];
                        nearCut = o >= 0 && owner[k] >= 0 && o != owner[k];
                    }
                }
            }
            if (a >= 224 && cover[k] == 0 && !nearCut) {
                ++gaps;
            } else if (a < 32 && cover[k] == 1) {
                ++strays;
            }
        }
    }
    if (overlaps + gaps + strays > 0) {
        problems.push_back(stem + ": pieces against " + fin.fileStem + "b.png: " + std::to_string(overlaps) +
                           " pixels in two pieces, " + std::to_string(gaps) + " object pixels in none, " +
                           std::to_string(strays) + " piece pixels off the object");
    }
}

}  // namespace

void checkPieces(const fs::path& dir, std::vector<std::string>& problems) {
    const catalogue::FinishedPictures finished;
    for (const catalogue::PictureRow& row : catalogue::pictureRows()) {
        // find takes the name first and then the set, the reverse of lookupLayout.
        const catalogue::FinishedRecord* fin = finished.find(row.name, row.set);
        if (fin == nullptr) {
            problems.push_back(catalogue::menuStem(row.set, row.pp) + ": no finished record");
            continue;
        }
        checkPicture(dir, row, *fin, problems);
    }
}

}  // namespace artgen
