// Whole-file reads that cannot block, cannot be handed something other than a file and stop at a limit.
#include "engine/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "engine/Language.h"
#include "engine/Reasons.h"

namespace engine {

namespace {
// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

ReadStatus readAll(int fd, std::size_t limit, std::string& out) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return ReadStatus::Ok;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return ReadStatus::Unreadable;
        }
        // A file that grows while it is read is held to the same limit.
        if (static_cast<std::size_t>(n) > limit - out.size())
            return ReadStatus::TooLarge;
        out.append(buffer, static_cast<std::size_t>(n));
    }
}
}  // namespace

FileBytes readFile(const std::filesystem::path& path, std::size_t limit) {
    FileBytes result;
    // O_NONBLOCK makes the open of a named pipe return at once; it is refused below before any read.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        result.status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable;
        return result;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        result.status = ReadStatus::Unreadable;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = ReadStatus::NotRegular;
        return result;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    // A regular file's reads block on the disk alone; clear the flag so none comes back short with EAGAIN.
    const int flags = ::fcntl(file.fd, F_GETFL);
    if (flags < 0 || ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        result.status = ReadStatus::Unreadable;
        return result;
    }
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    result.status = readAll(file.fd, limit, result.bytes);
    if (!result.ok())
        result.bytes.clear();
    return result;
}

std::string describe(ReadStatus status, std::size_t limit) {
    switch (status) {
        case ReadStatus::Ok:
            return "read";
        case ReadStatus::Missing:
            return N_("the file is missing");
        case ReadStatus::NotRegular:
            return N_("not a regular file");
        case ReadStatus::Unreadable:
            return N_("the file cannot be read");
        case ReadStatus::TooLarge:
            return fillIn(reasons::kLargerThan, {{"bytes", std::to_string(limit)}});
    }
    return N_("the file cannot be read");
}

}  // namespace engine
