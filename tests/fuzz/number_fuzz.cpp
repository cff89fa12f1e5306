// The number reader: no crash, and what it accepts strtod reads whole, to the same value.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/TextNumber.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto value = engine::readNumber(text);
    if (!value) {
        return 0;
    }
    // Accepted text is a number and its blanks only: no "inf" or "nan", nothing strtod would stop before.
    const auto first = text.find_first_not_of(" \t\n\v\f\r");
    const auto last = text.find_last_not_of(" \t\n\v\f\r");
    if (first == std::string::npos) {
        std::abort();
    }
    const std::string core = text.substr(first, last - first + 1);
    char* end = nullptr;
    const double again = std::strtod(core.c_str(), &end);
    if (end != core.c_str() + core.size() || std::isnan(*value) ||
        std::memcmp(&again, &*value, sizeof again) != 0) {
        std::abort();
    }
    for (const char c : core) {
        if (std::strchr("0123456789abcdefABCDEFxXpP.+-", c) == nullptr) {
            std::abort();
        }
    }
    return 0;
}
