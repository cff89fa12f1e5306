// Reading and writing settings.dat with its line rules.
#include "app/Settings.h"

#include "engine/Files.h"
#include "engine/TextNumber.h"

namespace app {

namespace {

// Keeps the on/off settings in memory and turns them to and from lines of T and F. load() parses
// the document into table_, isOn() and set() work on that list alone, and save() merges it with
// the file's present content before writing. base_ holds the on/off values a save compares against
// to find what this run has changed.
constexpr std::size_t kEntries = 4;
const std::string kDefaults = "T\nT\nT\nT";

// A number is never on, not even 1.
bool on(const SettingValue& v) {
    const bool* b = std::get_if<bool>(&v);
    return b != nullptr && *b;
}

// The four entries as on or off, as the file stores them.
std::vector<bool> onOff(const std::vector<SettingValue>& entries) {
    std::vector<bool> out;
    for (std::size_t i = 0; i < kEntries; ++i) {
        // Missing entries count as off: a list of just one true gives on, off, off, off.
        out.push_back(i < entries.size() && on(entries[i]));
    }
    return out;
}

}  // namespace

Settings::Settings(const std::filesystem::path& documents, Log log)
    : document_(documents / "settings.dat", "settings: ", "; the settings stay as set for this run"),
      log_(std::move(log)) {}

std::vector<SettingValue> Settings::parse(const std::string& content) {
    std::vector<SettingValue> out;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) {
            end = content.size();
        }
        const std::string line = content.substr(start, end - start);
        // After the last line this passes the end and stops the loop; a closing line feed adds no
        // empty line.
        start = end + 1;
        if (line == "F") {
            out.emplace_back(false);
        } else if (line == "T") {
            out.emplace_back(true);
        } else if (const auto number = engine::readNumber(line)) {
            out.emplace_back(*number);
        }
    }
    return out;
}

std::string Settings::serialise(const std::vector<SettingValue>& entries) {
    std::string bytes;
    for (std::size_t i = 0; i < kEntries; ++i) {
        const bool isOn = i < entries.size() && on(entries[i]);
        bytes += isOn ? 'T' : 'F';
        if (i + 1 < kEntries) {
            bytes += '\n';
        }
    }
    return bytes;
}

void Settings::load() {
    // While an unsaved text stands in for the file, base_ must stay as it is, or the next save
    // would see no changes to write.
    const bool fromFile = !document_.keepsUnsaved();
    table_ = parse(document_.load(kDefaults, log_));
    if (fromFile) {
        base_ = onOff(table_);
    }
}

void Settings::save() {
    const std::vector<bool> mine = onOff(table_);
    std::vector<bool> written;
    const bool saved = document_.save(
        [&](const std::optional<std::string>& now) {
            // With base T T T T, this run at T F T T and the file now at T T T F, the result is T
            // F T F. Without a present content, this run's values are written whole.
            written = now ? engine::keepTheirChanges(base_, mine, onOff(parse(*now))) : mine;
            std::vector<SettingValue> entries;
            for (const bool on : written) {
                entries.emplace_back(on);
            }
            return serialise(entries);
        },
        log_);
    if (saved) {
        base_ = written;
    }
}

bool Settings::isOn(Setting s) const {
    // Settings count from 1 and the list from 0, so Difficulty (4) is entry 3.
    const auto i = static_cast<std::size_t>(s) - 1;
    return i < table_.size() && on(table_[i]);
}

void Settings::set(Setting s, bool value) {
    const auto i = static_cast<std::size_t>(s) - 1;
    // A short list is filled up with off: setting Difficulty on a one-entry list makes entries 1
    // and 2 off.
    if (table_.size() <= i) {
        table_.resize(i + 1, SettingValue{false});
    }
    table_[i] = value;
}

}  // namespace app
