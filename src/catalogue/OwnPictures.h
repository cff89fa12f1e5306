// The family's own pictures: photos a grown-up added, kept in the documents folder with their record (a
// small text file written atomically) and their completed flags (a progress file of their own).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Assets.h"
#include "catalogue/OwnPieceLayouts.h"
#include "catalogue/PictureCatalogue.h"
#include "catalogue/PieceLayouts.h"
#include "engine/Files.h"
#include "engine/Platform.h"

namespace catalogue {

// The set number the own pictures take beside the eleven sets.
inline constexpr int kOwnSet = 12;
inline constexpr int kMaxOwnPictures = 60;
// The chooser's thumbnail, pixels.
inline constexpr int kThumbnailW = files::ownThumbnailW, kThumbnailH = files::ownThumbnailH;
// The longest name kept, in bytes (never cutting a character of several bytes).
inline constexpr std::size_t kMaxNameBytes = 40;

// File names in the documents folder.
inline constexpr std::string_view kOwnRecordFile = "pictures.dat";
inline constexpr std::string_view kOwnProgressFile = "picturesProgress.dat";
inline constexpr std::string_view kOwnFolder = "pictures";

// One picture. As a PictureRecord its index is kOwnSet, its fileStem its number in decimal and its
// soundStem empty (it has no spoken name); sX and sY are left for the chooser.
struct OwnPicture : PictureRecord {
    int number = 0;  // unique among the pictures, never reused while the record holds a larger one
    int pieces = 6;
};

// One line of the record: "<number>\t<pieces>\t<name>".
std::string recordLine(int number, int pieces, std::string_view name);
// The line's picture, or nothing for a damaged line (no number, a count other than 6, 9 or 12, no name).
std::optional<OwnPicture> parseRecordLine(std::string_view line);
// The name the bubble shows: `typed` with control characters turned to spaces, trimmed and cut to
// kMaxNameBytes; when that leaves nothing, the same of `fileName` without its folder and extension.
std::string pictureName(std::string_view typed, std::string_view fileName);

// The board of a picture as a layout record (assembled and scattered places from the own boards' table
// for its piece count); nothing for a count the table does not have.
std::optional<LayoutRecord> ownLayout(const OwnPicture& picture);

class OwnPictures {
  public:
    OwnPictures(std::filesystem::path documentsDir, LogFn log);

    // Reads the record and the progress file. A damaged line, or a picture whose photo or thumbnail is
    // missing or damaged, drops that picture alone with one log line.
    void load();
    std::vector<OwnPicture>& pictures() { return pictures_; }
    const std::vector<OwnPicture>& pictures() const { return pictures_; }
    bool empty() const { return pictures_.empty(); }
    // The pictures as a set's list (pointers into pictures(), valid until the next load, add or remove).
    PictureList list();
    // The picture of a record from list(), or nullptr.
    const OwnPicture* find(const PictureRecord& record) const;
    // The picture of this name (the first of several), or nullptr.
    const OwnPicture* find(std::string_view name) const;

    std::filesystem::path photoFile(int number) const;
    std::filesystem::path thumbnailFile(int number) const;

    // Adds a prepared photo (a JPEG fitted to the board's frame) and its thumbnail under `name`, as one
    // read-change-write under the documents folder's lock: the files first, then the record, so a kill at
    // any moment leaves the old list or the new one. The line for the grown-up when it cannot.
    std::optional<std::string> add(const std::string& name, int pieces,
                                   const std::vector<unsigned char>& photo,
                                   const std::vector<unsigned char>& thumbnail);
    // Removes the picture and its files; the line for the grown-up when it cannot.
    std::optional<std::string> remove(int number);
    // Records the completed flag of one picture in the progress file.
    void setCompleted(int number, bool completed);
    // Writes the flags of pictures() to the progress file; the flags of pictures this run does not know
    // (another copy of the game added them) stay as the file has them.
    void saveCompleted();

  private:
    std::vector<OwnPicture> readRecord(bool logDamage) const;
    std::optional<std::string> writeRecord(const std::vector<OwnPicture>& pictures) const;
    void changeProgress(const std::function<void(std::set<int>&)>& change);

    std::filesystem::path documents_;
    LogFn log_;
    std::vector<OwnPicture> pictures_;
    engine::DocumentFile progress_;
};

// What the grown-up's line is when a file is added (from --add-picture, the picker or a drop): the whole
// import of `bytes` (the photo and its thumbnail made by the platform, then add()). `done` gets the line
// for the grown-up when it failed, nothing when it was added.
void importPicture(engine::Platform& platform, OwnPictures& store, std::vector<unsigned char> bytes,
                   const std::string& name, int pieces, std::function<void(std::optional<std::string>)> done);

// The patterns of the reasons with a value in them that add() and remove() give (marked for translation
// and written by fillIn), and after them the engine's for a file or photo it cannot take: what the
// grown-ups' screen translates a reason by (engine::Translations::filledText).
std::span<const std::string_view> reasonPatterns();

// `kidsaw --add-picture FILE...`: adds each file under its own name, printing one line per file to `out`;
// 0 when every file was added, 1 otherwise.
int addPictureFiles(engine::Platform& platform, const std::vector<std::filesystem::path>& files,
                    const std::function<void(const std::string&)>& out);

}  // namespace catalogue
