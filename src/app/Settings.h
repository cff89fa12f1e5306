// The four on/off settings: the in-memory list and the 7-byte settings.dat that keeps them.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// One entry as read from the file: true/false for T/F, or the number a numeric line held. Only exactly
// true counts as on.
using SettingValue = std::variant<bool, double>;

enum class Setting { Sound = 1, Music = 2, Effects = 3, Difficulty = 4 };

class Settings {
  public:
    using Log = std::function<void(const std::string&)>;
    Settings(std::filesystem::path documents, Log log);

    // Rebuilds the list from settings.dat; a file that cannot be opened is created with the defaults (all
    // on). When it can be neither read nor created, all four are on in memory and one line is logged.
    // After a save that failed, what that save was to write stands in for the file until a save works:
    // reading the old file (or the defaults) again would silently undo the changes it was to keep.
    void load();
    // Writes the four entries (T or F each, line feeds between, none after the last) through a temporary
    // file renamed over the old one, so an interrupted save never leaves a short file. A save that fails
    // logs one line.
    void save();

    bool isOn(Setting s) const;
    void set(Setting s, bool on);
    const std::vector<SettingValue>& table() const { return table_; }
    std::filesystem::path file() const { return documents_ / "settings.dat"; }

    // The entries a file's content gives, line by line: F off, T on, a number kept as that number, any
    // other line skipped so the lines after it move up.
    static std::vector<SettingValue> parse(const std::string& content);
    // The 7 bytes that store the first four entries.
    static std::string serialise(const std::vector<SettingValue>& entries);

  private:
    // An unwritable folder is reported once per run, not at every visit of the main menu.
    void warnOnce(const std::string& line);
    std::filesystem::path documents_;
    Log log_;
    bool warned_ = false;
    std::vector<SettingValue> table_;
    // The entries the last save was to write, when that save failed.
    std::optional<std::vector<SettingValue>> unsaved_;
};

}  // namespace app
