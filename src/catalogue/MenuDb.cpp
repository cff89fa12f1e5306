// The picture catalogue's records, set selection and progress files.
#include "catalogue/MenuDb.h"

#include <cmath>
#include <optional>

#include "catalogue/PictureTable.h"
#include "engine/Files.h"
#include "engine/TextNumber.h"

namespace catalogue {

namespace {

// The lines of a progress file: split at line feeds, a line feed at the very end starting no line.
std::vector<std::string_view> splitLines(std::string_view text) {
    // Lines are views into the caller's text, so that text has to outlive them. "F\nT" and
    // "F\nT\n" both give two lines, a lone line feed gives one empty line, and empty text gives
    // none.
    std::vector<std::string_view> lines;
    if (text.empty()) {
        return lines;
    }
    if (text.back() == '\n') {
        text.remove_suffix(1);
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// "F" or "T" per record, a line feed after every line but the last: 2n - 1 bytes.
std::string progressText(const PictureList& list) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += list[i]->pouzite ? 'T' : 'F';
    }
    return text;
}

}  // namespace

// The records are filled in once, in the table's row order, with every flag false. The selections
// hand out pointers into records_, so adding or removing records later would leave those lists
// dangling.
MenuDb::MenuDb() {
    const auto rows = pictureRows();
    records_.reserve(rows.size());
    for (const PictureRow& row : rows) {
        records_.push_back(PictureRecord{row.set, std::string(row.name), row.buttonX, row.buttonY,
                                         soundStem(row.set, row.pp), menuStem(row.set, row.pp), false});
    }
}

template <typename Self>
auto MenuDb::select(Self& self, int set) {
    // Self is MenuDb or const MenuDb, and the element type follows it, so one body serves both the
    // writable and the read-only selections.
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
auto MenuDb::selectText(Self& self, std::string_view set) {
    const std::optional<double> value = engine::readNumber(set);
    // The bound of 1000 also keeps the cast to int in range. A value of 3.0 selects set 3, while
    // 2.5 or 5000 falls back to set 0.
    const bool wholeNumber =
        value && std::isfinite(*value) && *value == std::floor(*value) && std::fabs(*value) <= 1000;
    return select(self, wholeNumber ? static_cast<int>(*value) : 0);
}

PictureList MenuDb::vyberSkupinu(int set) {
    return select(*this, set);
}
PictureList MenuDb::vyberSkupinu(std::string_view set) {
    return selectText(*this, set);
}
ConstPictureList MenuDb::vyberSkupinu(int set) const {
    return select(*this, set);
}
ConstPictureList MenuDb::vyberSkupinu(std::string_view set) const {
    return selectText(*this, set);
}

void MenuDb::zjistiSplneno(const PictureList& list, int set, const std::filesystem::path& documentsDir,
                           const LogFn& log) {
    const std::filesystem::path file = documentsDir / progressFileName(set);
    // Text that could not be written earlier is newer than what is on disk, so it is preferred
    // over the file.
    const auto kept = unsaved_.find(file);
    if (const auto text = kept != unsaved_.end() ? std::optional(kept->second) : engine::readTextFile(file)) {
        const auto lines = splitLines(*text);
        // Lines and records are matched by position, so the list must be in the order it was saved
        // in. Surplus lines are ignored, and records beyond the last line keep their flag. Only an
        // exact "F" clears a flag.
        for (std::size_t k = 0; k < lines.size() && k < list.size(); ++k) {
            list[k]->pouzite = lines[k] != "F";
        }
        return;
    }
    // With neither kept text nor a readable file, the set starts with all flags cleared and a file
    // saying so is written.
    for (PictureRecord* record : list) {
        record->pouzite = false;
    }
    write(file, progressText(list), log);
}

void MenuDb::zapisSplneno(const PictureList& list, int set, const std::filesystem::path& documentsDir,
                          const LogFn& log) {
    write(documentsDir / progressFileName(set), progressText(list), log);
}

bool MenuDb::write(const std::filesystem::path& file, const std::string& bytes, const LogFn& log) {
    if (engine::writeTextFileAtomic(file, bytes)) {
        unsaved_.erase(file);
        return true;
    }
    // The failed text stays in memory for this object's lifetime or until a later write of the
    // same file succeeds.
    unsaved_[file] = bytes;
    // insert reports true only the first time a path is added, and paths are not taken out again,
    // so each file is logged at most once.
    if (reportedUnwritable_.insert(file).second && log) {
        log("cannot write " + file.string());
    }
    return false;
}

namespace menuDb {
MenuDb newData() {
    return MenuDb();
}
}  // namespace menuDb

std::string progressFileName(int set) {
    return "puzzleMenu" + std::to_string(set) + ".dat";
}

}  // namespace catalogue
