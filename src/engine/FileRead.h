// The one way the game reads a whole file: without blocking, only a regular file, never more than a stated
// number of bytes. Assets and documents alike come through here and reach their decoders from memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// The most bytes read for each kind of file. Anything larger is refused before a byte of it is read.
namespace readLimits {
inline constexpr std::size_t kImage = std::size_t{32} << 20;
inline constexpr std::size_t kSound = std::size_t{64} << 20;
inline constexpr std::size_t kFont = std::size_t{16} << 20;
inline constexpr std::size_t kDocument = std::size_t{1} << 20;
}  // namespace readLimits

enum class ReadStatus {
    Ok,
    Missing,     // nothing at the path (or a folder on the way is missing)
    NotRegular,  // a folder, a named pipe, a device, a socket: never opened for reading
    Unreadable,  // it exists but cannot be opened or read to its end (a permission, an I/O error)
    TooLarge,    // larger than the limit
};

struct FileBytes {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;  // the whole file when status is Ok, empty otherwise
    bool ok() const { return status == ReadStatus::Ok; }
};

// Opens without blocking (a named pipe with no writer does not stop the game), accepts only a regular file
// (a symbolic link to one is fine) of at most `limit` bytes, and reads it whole.
FileBytes readFile(const std::filesystem::path& path, std::size_t limit);

// Why a read failed, for the one log line its caller writes ("the file is missing", ...).
std::string describe(ReadStatus status, std::size_t limit);

}  // namespace engine
