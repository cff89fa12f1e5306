// The text of a progress file puzzleMenu<N>.dat, without the file: reading its lines and writing flags.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// The completed flags the text's lines give, in order: a line that is exactly "F" is not completed, any
// other line (an empty one too) is. Lines are split at line feeds; a line feed at the very end of the text
// starts no further line, and an empty text has no lines.
std::vector<bool> parseProgress(std::string_view text);

// "T" or "F" per flag, a line feed after every line but the last: 2n - 1 bytes.
std::string progressText(const std::vector<bool>& flags);

}  // namespace catalogue
