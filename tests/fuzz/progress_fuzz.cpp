// The progress-file reader: no crash; one flag per line; the file it writes for those flags is 2n - 1
// bytes and reads back as the same flags.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "catalogue/ProgressText.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto flags = catalogue::parseProgress(text);
    auto feeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    if (!text.empty() && text.back() == '\n') {
        --feeds;
    }
    if (flags.size() != (text.empty() ? 0 : feeds + 1)) {
        std::abort();
    }
    const std::string written = catalogue::progressText(flags);
    if (written.size() != (flags.empty() ? 0 : 2 * flags.size() - 1) ||
        catalogue::parseProgress(written) != flags) {
        std::abort();
    }
    return 0;
}
