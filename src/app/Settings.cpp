// Reading and writing settings.dat with its line rules.
#include "app/Settings.h"

#include <cstdlib>

#include "engine/Files.h"

namespace app {

namespace {

constexpr int kEntries = 4;
const std::string kDefaults = "T\nT\nT\nT";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A line "reads as a number" the way a script's tonumber would: decimal (digits with an optional point and
// exponent) or hexadecimal (0x and hex digits), an optional sign, blanks around it allowed. "inf" and
// "nan" are not numbers.
bool readsAsNumber(const std::string& line, double& value) {
    std::size_t i = 0;
    const std::size_t n = line.size();
    const auto digitsWhile = [&](bool (*accept)(char)) {
        const std::size_t from = i;
        while (i < n && accept(line[i])) {
            ++i;
        }
        return i - from;
    };
    digitsWhile(isBlank);
    const std::size_t start = i;
    if (i < n && (line[i] == '+' || line[i] == '-')) {
        ++i;
    }
    if (i + 1 < n && line[i] == '0' && (line[i + 1] == 'x' || line[i + 1] == 'X')) {
        i += 2;
        if (digitsWhile(isHexDigit) == 0) {
            return false;
        }
    } else {
        std::size_t digits = digitsWhile(isDigit);
        if (i < n && line[i] == '.') {
            ++i;
            digits += digitsWhile(isDigit);
        }
        if (digits == 0) {
            return false;
        }
        if (i < n && (line[i] == 'e' || line[i] == 'E')) {
            ++i;
            if (i < n && (line[i] == '+' || line[i] == '-')) {
                ++i;
            }
            if (digitsWhile(isDigit) == 0) {
                return false;
            }
        }
    }
    const std::size_t end = i;
    digitsWhile(isBlank);
    if (i != n) {
        return false;
    }
    // strtod, not stod: a number too large or too small for a double ("1e400") is still a number, and
    // must not throw out of the reading.
    value = std::strtod(line.substr(start, end - start).c_str(), nullptr);
    return true;
}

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
        double number = 0;
        if (line == "F") {
            out.emplace_back(false);
        } else if (line == "T") {
            out.emplace_back(true);
        } else if (readsAsNumber(line, number)) {
            out.emplace_back(number);
        }
    }
    return out;
}

std::string Settings::serialise(const std::vector<SettingValue>& entries) {
    std::string bytes;
    for (int i = 0; i < kEntries; ++i) {
        const bool isOn = i < static_cast<int>(entries.size()) && on(entries[i]);
        bytes += isOn ? 'T' : 'F';
        if (i + 1 < kEntries) {
            bytes += '\n';
        }
    }
    return bytes;
}

void Settings::zjistiNastaveni() {
    tabulka_.clear();
    if (const auto content = engine::readTextFile(file())) {
        tabulka_ = parse(*content);
        return;
    }
    tabulka_.assign(kEntries, SettingValue{true});
    if (!engine::writeTextFileAtomic(file(), kDefaults)) {
        warnOnce("settings: cannot create " + file().string() + "; using the defaults");
    }
}

void Settings::ulozNastaveni() {
    if (!engine::writeTextFileAtomic(file(), serialise(tabulka_))) {
        warnOnce("settings: cannot write " + file().string());
    }
}

void Settings::warnOnce(const std::string& line) {
    if (!warned_) {
        warned_ = true;
        log_(line);
    }
}

bool Settings::isOn(Setting s) const {
    const auto i = static_cast<std::size_t>(s) - 1;
    return i < tabulka_.size() && on(tabulka_[i]);
}

void Settings::set(Setting s, bool value) {
    const auto i = static_cast<std::size_t>(s) - 1;
    if (tabulka_.size() <= i) {
        tabulka_.resize(i + 1, SettingValue{false});
    }
    tabulka_[i] = value;
}

}  // namespace app
