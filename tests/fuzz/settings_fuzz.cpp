// The settings reader: no crash; never more entries than lines; the 7 bytes it saves read back as what
// they save.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto entries = app::Settings::parse(text);
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (entries.size() > lines) {
        std::abort();
    }
    const std::string saved = app::Settings::serialise(entries);
    if (saved.size() != 7 || saved[1] != '\n' || saved[3] != '\n' || saved[5] != '\n') {
        std::abort();
    }
    const auto back = app::Settings::parse(saved);
    if (back.size() != 4) {
        std::abort();
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const bool on = i < entries.size() && entries[i] == app::SettingValue{true};
        if (back[i] != app::SettingValue{on} || app::Settings::serialise(back) != saved) {
            std::abort();
        }
    }
    return 0;
}
