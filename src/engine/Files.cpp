// Whole-file text reads and writes that survive a crash half-way (an exclusive temporary file, fsync,
// rename), the documents folder's lock, and the read-change-write of a save.
#include "engine/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "engine/FileRead.h"

namespace engine {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryNameLength = 6;
constexpr std::string_view kNameLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Tries at a fresh temporary name before a write gives up: a taken name is passed over, never reused.
constexpr int kTemporaryTries = 64;

bool nameLetter(char c) {
    return kNameLetters.find(c) != std::string_view::npos;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Creates a temporary file beside `path` that did not exist before: O_EXCL with O_NOFOLLOW never opens
// a link or a file planted under the name. -1 when no name could be had.
int createTemporary(const std::filesystem::path& path, const TemporaryNames& names,
                    std::filesystem::path& tmp) {
    for (int attempt = 0; attempt < kTemporaryTries; ++attempt) {
        tmp = path;
        tmp += std::string(kTemporaryMark) + names();
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST && errno != EINTR)
            return -1;
    }
    return -1;
}

std::chrono::system_clock::time_point changedAt(const struct stat& info) {
    using namespace std::chrono;
    return system_clock::time_point(duration_cast<system_clock::duration>(seconds(info.st_mtim.tv_sec) +
                                                                          nanoseconds(info.st_mtim.tv_nsec)));
}

}  // namespace

FileBytes readDocument(const std::filesystem::path& path) {
    return readFile(path, readLimits::kDocument);
}

std::optional<std::string> readTextFile(const std::filesystem::path& path) {
    FileBytes r = readDocument(path);
    if (!r.ok())
        return std::nullopt;
    return std::move(r.bytes);
}

std::string randomTemporaryName() {
    std::random_device device;
    std::uniform_int_distribution<std::size_t> letter(0, kNameLetters.size() - 1);
    std::string name;
    for (std::size_t i = 0; i < kTemporaryNameLength; ++i)
        name += kNameLetters[letter(device)];
    return name;
}

bool isTemporaryName(std::string_view fileName) {
    const std::size_t mark = fileName.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0)
        return false;
    const std::string_view tail = fileName.substr(mark + kTemporaryMark.size());
    if (tail.size() != kTemporaryNameLength)
        return false;
    for (const char c : tail) {
        if (!nameLetter(c))
            return false;
    }
    return true;
}

bool writeTextFileAtomic(const std::filesystem::path& path, const std::string& bytes,
                         const TemporaryNames& names) {
    std::filesystem::path tmp;
    const int fd = createTemporary(path, names, tmp);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dfd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

int removeLeftoverTemporaries(const std::filesystem::path& folder,
                              std::chrono::system_clock::time_point before) {
    const FolderLock lock(folder);
    int removed = 0;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        const std::filesystem::path file = folder / entry->d_name;
        struct stat info {};
        // lstat: a link under the name is none of the game's files and is left alone.
        if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            changedAt(info) < before && ::unlink(file.c_str()) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

FolderLock::FolderLock(const std::filesystem::path& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    // Another copy holds the lock only for one small write; a copy that holds it for longer must not hang
    // this one, so after a few seconds the work goes on without it.
    constexpr int kTries = 300;
    for (int i = 0; i < kTries && !held_; ++i) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
        } else if (errno == EWOULDBLOCK || errno == EINTR) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else {
            break;
        }
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0)
        ::close(fd_);  // closing the folder gives the lock back
}

std::vector<bool> keepTheirChanges(const std::vector<bool>& base, const std::vector<bool>& mine,
                                   const std::vector<bool>& theirs) {
    std::vector<bool> out = mine;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const bool changedHere = i >= base.size() || base[i] != mine[i];
        if (!changedHere && i < theirs.size())
            out[i] = theirs[i];
    }
    return out;
}

DocumentFile::DocumentFile(std::filesystem::path file, std::string prefix, std::string keptNote)
    : file_(std::move(file)), prefix_(std::move(prefix)), keptNote_(std::move(keptNote)) {}

std::string DocumentFile::load(const std::string& defaults, const Log& log) {
    if (unsaved_)
        return *unsaved_;
    FileBytes r = readDocument(file_);
    if (r.status == ReadStatus::Missing) {
        // Created under the lock, so a file another copy has just made is read, not replaced.
        const FolderLock lock(folderOf(file_));
        r = readDocument(file_);
        if (r.status == ReadStatus::Missing) {
            if (!writeTextFileAtomic(file_, defaults))
                cannotWrite(log);
            return defaults;
        }
    }
    if (r.ok())
        return std::move(r.bytes);
    cannotRead(log);
    return defaults;
}

bool DocumentFile::save(const Merge& merge, const Log& log) {
    const FolderLock lock(folderOf(file_));
    FileBytes now = readDocument(file_);
    if (!now.ok() && now.status != ReadStatus::Missing) {
        unsaved_ = merge(std::nullopt);
        cannotRead(log);
        return false;
    }
    std::string bytes = merge(now.ok() ? std::optional<std::string>(std::move(now.bytes)) : std::nullopt);
    if (writeTextFileAtomic(file_, bytes)) {
        unsaved_.reset();
        return true;
    }
    unsaved_ = std::move(bytes);
    cannotWrite(log);
    return false;
}

void DocumentFile::cannotRead(const Log& log) {
    if (!readReported_ && log) {
        readReported_ = true;
        log(prefix_ + "cannot read " + file_.string() +
            "; it is left as it is and this run's changes stay in memory");
    }
}

void DocumentFile::cannotWrite(const Log& log) {
    if (!writeReported_ && log) {
        writeReported_ = true;
        log(prefix_ + "cannot write " + file_.string() + keptNote_);
    }
}

}  // namespace engine
