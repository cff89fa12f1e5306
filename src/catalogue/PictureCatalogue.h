// The picture catalogue: the 128 picture records, their selection by set and the per-set
// progress files puzzleMenu<N>.dat that remember which pictures are completed.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Files.h"

namespace catalogue {

struct PictureRecord {
    int index = 0;      // set, 1 to 11
    std::string name;   // name, unique within its set; a key of files, queries and dumps
    std::string shown;  // the name as the bubble shows it and the voice says it (shownName)
    int sX = 0;         // top-left corner of the chooser button, screen units
    int sY = 0;
    std::string soundStem;   // stem of the spoken name (+ ".ogg") and the object's sound (+ "a.ogg")
    std::string fileStem;    // stem of the picture's image files
    bool completed = false;  // completed and not chosen again since
};

// Records of one set, in catalogue order. They point at the catalogue's own records: a flag changed
// through the list is the catalogue's flag.
using PictureList = std::vector<PictureRecord*>;
using ConstPictureList = std::vector<const PictureRecord*>;

// Receives one developer log line.
using LogFn = std::function<void(const std::string&)>;

class PictureCatalogue {
  public:
    // Builds the catalogue: the 128 records, every flag false.
    PictureCatalogue();
    // The catalogue is shared, never copied: set lists point into it.
    PictureCatalogue(const PictureCatalogue&) = delete;
    PictureCatalogue& operator=(const PictureCatalogue&) = delete;
    PictureCatalogue(PictureCatalogue&&) = default;
    PictureCatalogue& operator=(PictureCatalogue&&) = default;

    // All 128 records in catalogue order (set 1 to 11, each set in chooser order).
    const std::vector<PictureRecord>& records() const { return records_; }

    // The records whose index equals `set`, in catalogue order; empty outside 1 to 11.
    PictureList selectSet(int set);
    // Same, for a set number given as text: numeric text ("3", " 3 ", "3.0") is converted first;
    // anything else selects nothing.
    PictureList selectSet(std::string_view set);
    // The same selections for readers of a const catalogue (queries, tools).
    ConstPictureList selectSet(int set) const;
    ConstPictureList selectSet(std::string_view set) const;

    // Loads the flags of `list` (one set's records) from puzzleMenu<set>.dat in `documentsDir`; a missing
    // file is created with every picture not completed, and one that exists but cannot be read is left as
    // it is while the run goes on with none completed. A file that cannot be written is logged once per
    // run, and the flags it should hold are kept in memory for the run and read from there instead of the
    // file, so a picture completed in an unwritable folder shows completed until the game ends.
    void loadCompleted(const PictureList& list, int set, const std::filesystem::path& documentsDir,
                       const LogFn& log);
    // Writes the flags of `list` to puzzleMenu<set>.dat, replacing the whole file atomically. Only the
    // flags changed since the file was last read or written take this run's values; the others are the
    // file's as it is now, so a picture another copy of the game completed meanwhile stays completed.
    void saveCompleted(const PictureList& list, int set, const std::filesystem::path& documentsDir,
                       const LogFn& log);

  private:
    template <typename Self>
    static auto select(Self& self, int set);
    template <typename Self>
    static auto selectText(Self& self, std::string_view set);
    // A progress file and its flags as this run last read or wrote them.
    struct ProgressFile {
        engine::DocumentFile document;
        std::vector<bool> base;
    };
    ProgressFile& progressFile(int set, const std::filesystem::path& documentsDir);

    std::vector<PictureRecord> records_;
    std::map<std::filesystem::path, ProgressFile> progress_;
};

// Name of a set's progress file: "puzzleMenu" + set in decimal + ".dat".
std::string progressFileName(int set);

}  // namespace catalogue
