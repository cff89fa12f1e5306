// What the picture family's tests share: a generator context on the repository's pinned inputs, and the
// pictures their per-picture tables run over.
#pragma once

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/PictureTable.h"
#include "core/Job.h"

namespace artgen::pictures {

inline Context testContext() {
    Context ctx;
    ctx.noto = KIDSAW_TEST_NOTO;
    ctx.sourceDir = KIDSAW_SOURCE_DIR;
    return ctx;
}

namespace detail {
inline bool environmentSays(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && std::string_view(value) == "1";
}
}  // namespace detail

// Whether the build cuts the whole catalogue for the tests that need all 128 pictures at once (the
// committed tables against the cut): always in the default build; under the sanitizers, where cutting is
// many times slower, only with KIDSAW_ALL_PICTURES=1 (scripts/full-tests.sh).
inline bool wholeCatalogueCut() {
#ifdef KIDSAW_SANITIZED
    return detail::environmentSays("KIDSAW_ALL_PICTURES");
#else
    return true;
#endif
}

// Whether the per-picture tables draw or check every picture: as wholeCatalogueCut(), except that a run
// asking for a sample (KIDSAW_PICTURE_SAMPLE=1: scripts/test.sh, CI's bounded share) takes every eighth
// picture in the default build too; KIDSAW_ALL_PICTURES=1 always runs them whole.
inline bool allPictures() {
    if (detail::environmentSays("KIDSAW_ALL_PICTURES")) {
        return true;
    }
    return wholeCatalogueCut() && !detail::environmentSays("KIDSAW_PICTURE_SAMPLE");
}

// Whether a picture is in the sample: every eighth of each set in chooser order from its first, so that
// every set is represented; under the sanitizers, where a picture's tables take many times longer, each set's
// first picture alone.
inline bool inSample(const catalogue::PictureRow& row) {
#ifdef KIDSAW_SANITIZED
    constexpr size_t kStep = 1000;
#else
    constexpr size_t kStep = 8;
#endif
    const auto ofSet = catalogue::pictureRowsOfSet(row.set);
    for (size_t i = 0; i < ofSet.size(); ++i) {
        if (ofSet[i].name == row.name) {
            return i % kStep == 0;
        }
    }
    return false;
}

// The pictures a per-picture table is made of: all 128 where the build cuts the whole catalogue, else the
// sample. (A sampled run of the default build keeps them all in the table, each outside the sample skipped
// by PictureTable, so the tests' names stay the same whatever the run asks for.)
inline std::vector<catalogue::PictureRow> tablePictures() {
    std::vector<catalogue::PictureRow> rows;
    for (int set = 1; set <= catalogue::setCount; ++set) {
        for (const catalogue::PictureRow& row : catalogue::pictureRowsOfSet(set)) {
            if (wholeCatalogueCut() || inSample(row)) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

// The fixture of a per-picture table: a picture outside the sample is skipped unless every picture runs.
class PictureTable : public testing::TestWithParam<catalogue::PictureRow> {
  protected:
    void SetUp() override {
        if (!allPictures() && !inSample(GetParam())) {
            GTEST_SKIP() << "outside the sample: KIDSAW_ALL_PICTURES=1 runs every picture";
        }
    }
};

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
