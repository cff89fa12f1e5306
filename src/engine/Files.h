// Plain text files in the documents folder: whole-file reads and crash-safe whole-file writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes, or nothing when it cannot be opened for reading.
std::optional<std::string> readTextFile(const std::filesystem::path& path);

// Writes the bytes to a temporary file in the same folder, flushes it and renames it over `path`, so a
// process killed at any moment leaves either the old content or the new one. False when it cannot.
bool writeTextFileAtomic(const std::filesystem::path& path, const std::string& bytes);

}  // namespace engine
