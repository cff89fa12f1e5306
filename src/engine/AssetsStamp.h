// The stamp a finished generation leaves in the assets folder (what made it, how many files, which
// version), and the start's check that a folder is the game's generated assets.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The stamp's file in the assets folder. Its name has no leading dot, so it is installed and packed for
// the web with the assets it describes.
inline constexpr std::string_view kAssetsStampFile = "assets-stamp.json";

struct AssetsStamp {
    std::string made;       // whose assets they are: "<application> assets"
    std::size_t files = 0;  // how many files the generation wrote
    std::string version;    // the version of the generator (and of the game built with it)
};

// What an application's assets are called in the stamp's "made": "kidsaw assets".
std::string assetsOf(std::string_view appName);

// The stamp as its file holds it: one JSON object {"made", "files", "version"}.
std::string stampText(const AssetsStamp& stamp);
// The stamp read back; nothing when the text is not such an object.
std::optional<AssetsStamp> parseStamp(std::string_view text);

// What the start makes of a folder: a problem stops the game (the folder is missing, not a folder, empty,
// without a stamp, with a damaged one or another application's); a warning is one line and the game plays
// (assets of another version). Both name the folder.
struct AssetsVerdict {
    std::optional<std::string> problem;
    std::optional<std::string> warning;
};
// `version` empty skips the comparison of versions.
AssetsVerdict checkAssets(const std::filesystem::path& folder, std::string_view appName,
                          std::string_view version);

}  // namespace engine
