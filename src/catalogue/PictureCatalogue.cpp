// The picture catalogue's records, set selection and progress files.
#include "catalogue/PictureCatalogue.h"

#include <cmath>
#include <optional>

#include "catalogue/PictureTable.h"
#include "catalogue/ProgressText.h"
#include "engine/Files.h"
#include "engine/TextNumber.h"

namespace catalogue {

namespace {

// The flags of a set's records, in order.
std::vector<bool> flagsOf(const PictureList& list) {
    // Flag k belongs to record k of the list. Loading matches by position and not by name, so a
    // changed row order within a set would move flags saved earlier to other pictures.
    std::vector<bool> flags;
    for (const PictureRecord* record : list) {
        flags.push_back(record->completed);
    }
    return flags;
}

}  // namespace

PictureCatalogue::PictureCatalogue() {
    const auto rows = pictureRows();
    records_.reserve(rows.size());
    for (const PictureRow& row : rows) {
        records_.push_back(PictureRecord{row.set, std::string(row.name), std::string(shownName(row.name)),
                                         row.buttonX, row.buttonY, soundStem(row.set, row.pp),
                                         menuStem(row.set, row.pp), false});
    }
}

template <typename Self>
auto PictureCatalogue::select(Self& self, int set) {
    // Self is the catalogue, const or not, so the elements come out as const PictureRecord* or
    // PictureRecord*. The pointers hold only while records_ is not resized.
    std::vector<decltype(&self.records_.front())> list;
    for (auto& record : self.records_) {
        if (record.index == set) {
            list.push_back(&record);
        }
    }
    return list;
}

// Numeric text (as a script's tonumber reads it) is converted first and must be a whole number; anything
// else selects nothing.
template <typename Self>
auto PictureCatalogue::selectText(Self& self, std::string_view set) {
    const std::optional<double> value = engine::readNumber(set);
    // The bound is tested before the cast, as converting a double outside int's range is
    // undefined. "3.0" gives 3; "3.5", "2000" and plain words fall back to 0, a set no record has,
    // so the list is empty.
    const bool wholeNumber =
        value && std::isfinite(*value) && *value == std::floor(*value) && std::fabs(*value) <= 1000;
    return select(self, wholeNumber ? static_cast<int>(*value) : 0);
}

PictureList PictureCatalogue::selectSet(int set) {
    return select(*this, set);
}
PictureList PictureCatalogue::selectSet(std::string_view set) {
    return selectText(*this, set);
}
ConstPictureList PictureCatalogue::selectSet(int set) const {
    return select(*this, set);
}
ConstPictureList PictureCatalogue::selectSet(std::string_view set) const {
    return selectText(*this, set);
}

PictureCatalogue::ProgressFile& PictureCatalogue::progressFile(int set,
                                                               const std::filesystem::path& documentsDir) {
    const std::filesystem::path file = documentsDir / progressFileName(set);
    auto it = progress_.find(file);
    if (it == progress_.end()) {
        // Made once for each path and kept in the map, so that base and any unsaved text last from
        // one call to the next; references to map entries stay valid when others are added.
        it = progress_.emplace(file, ProgressFile{engine::DocumentFile(file, "", ""), {}}).first;
    }
    return it->second;
}

void PictureCatalogue::loadCompleted(const PictureList& list, int set,
                                     const std::filesystem::path& documentsDir, const LogFn& log) {
    ProgressFile& progress = progressFile(set, documentsDir);
    // Asked before load(). When the flags come from memory instead of the file, base must stay as
    // it was, or the unsaved changes would no longer count as this run's at the next save.
    const bool fromFile = !progress.document.keepsUnsaved();
    const std::string none = progressText(std::vector<bool>(list.size(), false));
    const std::vector<bool> flags = parseProgress(progress.document.load(none, log));
    // The shorter length wins: with 19 flags for 21 records the last two keep the value they had,
    // and surplus flags are ignored.
    for (std::size_t k = 0; k < flags.size() && k < list.size(); ++k) {
        list[k]->completed = flags[k];
    }
    if (fromFile) {
        progress.base = flagsOf(list);
    }
}

void PictureCatalogue::saveCompleted(const PictureList& list, int set,
                                     const std::filesystem::path& documentsDir, const LogFn& log) {
    ProgressFile& progress = progressFile(set, documentsDir);
    const std::vector<bool> mine = flagsOf(list);
    std::vector<bool> written;
    const bool saved = progress.document.save(
        [&](const std::optional<std::string>& now) {
            // Merges against base: with base 0 0 0, mine 1 0 0 and the file now 0 0 1, the result
            // is 1 0 1. With no text to merge with, this run's flags are written as they are.
            written = now ? engine::keepTheirChanges(progress.base, mine, parseProgress(*now)) : mine;
            return progressText(written);
        },
        log);
    // After a failed save base is left alone, so the same changes are still seen as this run's
    // next time.
    if (!saved) {
        return;
    }
    // Another copy's completions saved meanwhile show from now on.
    progress.base = written;
    for (std::size_t k = 0; k < list.size(); ++k) {
        list[k]->completed = written[k];
    }
}

// The set number is not padded here: set 2 gives puzzleMenu2.dat, while menuStem() writes the same
// set as 02.
std::string progressFileName(int set) {
    return "puzzleMenu" + std::to_string(set) + ".dat";
}

}  // namespace catalogue
