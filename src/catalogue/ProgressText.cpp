// Reading and writing the lines of a progress file.
#include "catalogue/ProgressText.h"

namespace catalogue {

// Turns progress text into flags and back, one line per flag; text written from flags parses to
// the same flags.
std::vector<bool> parseProgress(std::string_view text) {
    std::vector<bool> flags;
    if (text.empty()) {
        return flags;
    }
    // Only one line feed goes: "T\n\n" still gives two flags, the second from an empty line.
    if (text.back() == '\n') {
        text.remove_suffix(1);
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        // A carriage return stays in the line, so "F\r" counts as completed.
        flags.push_back(line != "F");
        if (end == std::string_view::npos) {
            return flags;
        }
        start = end + 1;
    }
}

std::string progressText(const std::vector<bool>& flags) {
    std::string text;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += flags[i] ? 'T' : 'F';
    }
    return text;
}

}  // namespace catalogue
