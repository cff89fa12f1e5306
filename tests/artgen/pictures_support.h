// What the picture family's tests share: a generator context on the repository's pinned inputs, and the
// pictures their per-picture tables run over.
#pragma once

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/PictureTable.h"
#include "core/Job.h"

namespace artgen::pictures {

inline Context testContext() {
    Context ctx;
    ctx.noto = KIDSAW_TEST_NOTO;
    ctx.sourceDir = KIDSAW_SOURCE_DIR;
    return ctx;
}

// Whether the tests draw or cut every picture of the catalogue: always in the default build; under the
// sanitizers, where drawing is many times slower, only with KIDSAW_ALL_PICTURES=1 (scripts/full-tests.sh).
inline bool allPictures() {
#ifdef KIDSAW_SANITIZED
    const char* all = std::getenv("KIDSAW_ALL_PICTURES");
    return all != nullptr && std::string_view(all) == "1";
#else
    return true;
#endif
}

// The pictures a per-picture table runs over: all 128, or else every eighth of each set in chooser order
// from its first, so that every set is represented.
inline std::vector<catalogue::PictureRow> tablePictures() {
    std::vector<catalogue::PictureRow> rows;
    for (int set = 1; set <= catalogue::setCount; ++set) {
        const auto ofSet = catalogue::pictureRowsOfSet(set);
        for (size_t i = 0; i < ofSet.size(); ++i) {
            if (allPictures() || i % 8 == 0) {
                rows.push_back(ofSet[i]);
            }
        }
    }
    return rows;
}

// A per-picture test's name: "set<N>_" and the picture's name with every other character than a letter or
// digit as "_".
inline std::string pictureTestName(const catalogue::PictureRow& row) {
    std::string n = "set" + std::to_string(row.set) + "_";
    for (char ch : row.name) {
        n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return n;
}

}  // namespace artgen::pictures
