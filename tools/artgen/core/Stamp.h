// The runner's stamps: what makes a job up to date, and where its stamp lives.
#pragma once

#include <string>

#include "core/Job.h"

namespace artgen {

// 64-bit FNV-1a of `text` as 16 hex digits.
std::string hashHex(const std::string& text);
// Hash of the job's recipe, outputs and each input's path, size and modification time.
std::string jobStamp(const Job& job);
// Writes `text` to `file` through a temporary file beside it, so the file on disk is always whole.
void writeWhole(const fs::path& file, const std::string& text);
// OUT/.stamps/<hash of the first output>.
fs::path stampPath(const Context& ctx, const Job& job);

}  // namespace artgen
