// The four on/off settings: the in-memory list and the 7-byte settings.dat that keeps them.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Files.h"

namespace app {

// One entry as read from the file: true/false for T/F, or the number a numeric line held. Only exactly
// true counts as on.
using SettingValue = std::variant<bool, double>;

enum class Setting { Sound = 1, Music = 2, Effects = 3, Difficulty = 4 };

class Settings {
  public:
    using Log = std::function<void(const std::string&)>;
    Settings(const std::filesystem::path& documents, Log log);

    // Rebuilds the list from settings.dat; a missing file is created with the defaults (all on). When it
    // can be neither read nor created, all four are on in memory and one line is logged; a file that exists
    // but cannot be read is left as it is. After a save that failed, what that save was to write stands in
    // for the file until a save works: reading the old file (or the defaults) again would silently undo the
    // changes it was to keep.
    void load();
    // Writes the four entries (T or F each, line feeds between, none after the last) through a temporary
    // file renamed over the old one, so an interrupted save never leaves a short file. Only the entries
    // changed since the file was last read or written take this run's values; the others are the file's as
    // it is now, so another copy of the game saving meanwhile keeps its changes. A file that cannot be
    // written is logged once per run.
    void save();

    bool isOn(Setting s) const;
    void set(Setting s, bool on);
    const std::vector<SettingValue>& table() const { return table_; }
    std::filesystem::path file() const { return document_.file(); }

    // The entries a file's content gives, line by line: F off, T on, a number kept as that number, any
    // other line skipped so the lines after it move up.
    static std::vector<SettingValue> parse(const std::string& content);
    // The 7 bytes that store the first four entries.
    static std::string serialise(const std::vector<SettingValue>& entries);

  private:
    engine::DocumentFile document_;
    Log log_;
    std::vector<SettingValue> table_;
    // The four on/off values of the file as this run last read or wrote it: a save's changes are the
    // entries that differ from them.
    std::vector<bool> base_;
};

}  // namespace app
