// Reading and writing settings.dat with its line rules.
#include "app/Settings.h"

#include "engine/Files.h"
#include "engine/TextNumber.h"

namespace app {

namespace {

constexpr int kEntries = 4;
const std::string kDefaults = "T\nT\nT\nT";

bool on(const SettingValue& v) {
    const bool* b = std::get_if<bool>(&v);
    return b != nullptr && *b;
}

}  // namespace

Settings::Settings(std::filesystem::path documents, Log log)
    : documents_(std::move(documents)), log_(std::move(log)) {}

std::vector<SettingValue> Settings::parse(const std::string& content) {
    std::vector<SettingValue> out;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) {
            end = content.size();
        }
        const std::string line = content.substr(start, end - start);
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
    for (int i = 0; i < kEntries; ++i) {
        const bool isOn = i < static_cast<int>(entries.size()) && on(entries[static_cast<std::size_t>(i)]);
        bytes += isOn ? 'T' : 'F';
        if (i + 1 < kEntries) {
            bytes += '\n';
        }
    }
    return bytes;
}

void Settings::load() {
    if (unsaved_) {
        table_ = *unsaved_;
        return;
    }
    table_.clear();
    if (const auto content = engine::readTextFile(file())) {
        table_ = parse(*content);
        return;
    }
    table_.assign(kEntries, SettingValue{true});
    if (!engine::writeTextFileAtomic(file(), kDefaults)) {
        warnOnce("settings: cannot create " + file().string() + "; using the defaults");
    }
}

void Settings::save() {
    const std::string bytes = serialise(table_);
    if (!engine::writeTextFileAtomic(file(), bytes)) {
        // Later reads give what the file would then hold, as after a save that worked.
        unsaved_ = parse(bytes);
        log_("settings: cannot write " + file().string() + "; the settings stay as set for this run");
        return;
    }
    unsaved_.reset();
}

void Settings::warnOnce(const std::string& line) {
    if (!warned_) {
        warned_ = true;
        log_(line);
    }
}

bool Settings::isOn(Setting s) const {
    const auto i = static_cast<std::size_t>(s) - 1;
    return i < table_.size() && on(table_[i]);
}

void Settings::set(Setting s, bool value) {
    const auto i = static_cast<std::size_t>(s) - 1;
    if (table_.size() <= i) {
        table_.resize(i + 1, SettingValue{false});
    }
    table_[i] = value;
}

}  // namespace app
