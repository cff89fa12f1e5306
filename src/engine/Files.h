// Plain text files in the documents folder: whole-file reads, crash-safe whole-file writes, the folder's
// lock, and the documents the game reads, changes and saves.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FileRead.h"

namespace engine {

// The file's bytes, or nothing when it cannot be opened for reading.
std::optional<std::string> readTextFile(const std::filesystem::path& path);

// A document through the one reader, at the documents' size limit: its bytes, nothing at the path
// (Missing, also below a part that is no folder), or anything else there that cannot be read (a
// permission, an I/O error, a folder, a named pipe, a device, a file too large), which is never written over.
FileBytes readDocument(const std::filesystem::path& path);

// Gives the name part that follows "<file>.tmp-" for each try at a temporary file.
using TemporaryNames = std::function<std::string()>;
// Six letters and digits from the system's random source (never the game's seeded streams).
std::string randomTemporaryName();
// True for a name the atomic write gives its temporary files: "<file>.tmp-" and six letters or digits.
bool isTemporaryName(std::string_view fileName);

// Writes the bytes to a temporary file in the same folder, flushes it and renames it over `path`, so a
// process killed at any moment leaves either the old content or the new one. The temporary file is
// created exclusively under a fresh name, never through a link or into a file already there: a name that
// is taken is passed over for the next one. False when it cannot.
bool writeTextFileAtomic(const std::filesystem::path& path, const std::string& bytes,
                         const TemporaryNames& names = randomTemporaryName);

// Removes the temporary files of writes that never finished (killed half-way) from `folder`: regular files
// named as isTemporaryName() says and last changed before `before`. Done under the folder's lock, so no
// other copy of the game is writing one at that moment. The number removed.
int removeLeftoverTemporaries(const std::filesystem::path& folder,
                              std::chrono::system_clock::time_point before);

// The advisory lock on a documents folder (flock on the folder itself), held for the object's life. Two
// copies of the game on one folder take it around each read-change-write, so neither writes over what the
// other has just saved. Where it cannot be had within a few seconds, or not at all, it holds nothing and
// the work goes on unlocked rather than hanging the game.
class FolderLock {
  public:
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};

// For each flag of `mine`: the one `theirs` (the file as it is now) holds, unless this run changed it since
// `base` (the file as this run last read or wrote it) or `theirs` has no such line.
std::vector<bool> keepTheirChanges(const std::vector<bool>& base, const std::vector<bool>& mine,
                                   const std::vector<bool>& theirs);

// One file of the documents folder that the game reads, changes and saves (settings, a set's progress).
// A file that exists but cannot be read is never written over: the run goes on with the defaults and keeps
// its changes in memory, as after a save that failed. Each kind of failure is logged once per file per run.
class DocumentFile {
  public:
    using Log = std::function<void(const std::string&)>;
    // The new content, made from the file as it is now (nothing when it is missing).
    using Merge = std::function<std::string(const std::optional<std::string>& now)>;
    // `prefix` starts each log line ("settings: "); `keptNote` ends a "cannot write" line.
    DocumentFile(std::filesystem::path file, std::string prefix, std::string keptNote);

    // What the game reads: after a save that failed, what it was to write; else the file's bytes; else, for
    // a missing file, `defaults`, which become the file; for one that cannot be read, `defaults` only.
    std::string load(const std::string& defaults, const Log& log);
    // A save as one read-change-write under the folder's lock. True when written; otherwise what `merge`
    // made stands in for the file in later loads.
    bool save(const Merge& merge, const Log& log);

    const std::filesystem::path& file() const { return file_; }
    // True while a failed save's content stands in for the file.
    bool keepsUnsaved() const { return unsaved_.has_value(); }

  private:
    void cannotRead(const Log& log);
    void cannotWrite(const Log& log);
    std::filesystem::path file_;
    std::string prefix_, keptNote_;
    bool readReported_ = false, writeReported_ = false;
    std::optional<std::string> unsaved_;
};

}  // namespace engine
