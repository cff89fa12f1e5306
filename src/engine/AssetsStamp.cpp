// The assets' stamp: its JSON text and the check of a folder against it.
#include "engine/AssetsStamp.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/FileRead.h"

namespace engine {

std::string assetsOf(std::string_view appName) {
    return std::string(appName) + " assets";
}

// The library's default object sorts its keys, so the text lists files, made, version whatever the
// order here.
std::string stampText(const AssetsStamp& stamp) {
    const nlohmann::json j = {{"made", stamp.made}, {"files", stamp.files}, {"version", stamp.version}};
    return j.dump(2) + "\n";
}

std::optional<AssetsStamp> parseStamp(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and fails the next test.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        return std::nullopt;
    }
    const auto made = j.find("made"), files = j.find("files"), version = j.find("version");
    // A count such as -1 or 3.0 is refused here, so the conversions below meet only the types they
    // expect; further keys are ignored.
    if (made == j.end() || !made->is_string() || files == j.end() || !files->is_number_unsigned() ||
        version == j.end() || !version->is_string()) {
        return std::nullopt;
    }
    return AssetsStamp{made->get<std::string>(), files->get<std::size_t>(), version->get<std::string>()};
}

// The checks run from the folder inwards and the first that fails returns, so each can rely on
// those before it.
AssetsVerdict checkAssets(const std::filesystem::path& folder, std::string_view appName,
                          std::string_view version) {
    namespace fs = std::filesystem;
    const std::string name = folder.string();
    // With an error code these queries do not throw: an exists that fails returns false and is
    // reported as a missing folder.
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        return {"there is no assets folder " + name, {}};
    }
    if (!fs::is_directory(folder, ec)) {
        return {name + " is not a folder", {}};
    }
    // An iterator equal to the end one at once has no entry to give.
    if (fs::directory_iterator(folder, ec) == fs::directory_iterator()) {
        return {"the assets folder " + name + " is empty", {}};
    }
    const fs::path file = folder / kAssetsStampFile;
    const FileBytes read = readFile(file, readLimits::kDocument);
    if (read.status == ReadStatus::Missing) {
        return {name + " holds no generated assets (it has no " + std::string(kAssetsStampFile) + ")", {}};
    }
    if (!read.ok()) {
        return {"cannot read " + file.string() + ": " + describe(read.status, readLimits::kDocument), {}};
    }
    const std::optional<AssetsStamp> stamp = parseStamp(read.bytes);
    if (!stamp) {
        return {file.string() + " is damaged (not the generator's stamp)", {}};
    }
    // Compared before the version, which means something only for the same application's assets.
    if (stamp->made != assetsOf(appName)) {
        return {name + " holds " + stamp->made + ", not " + assetsOf(appName), {}};
    }
    // Plain text inequality: an older and a newer version both warn, and so would 1.2 against
    // 1.2.0.
    if (!version.empty() && stamp->version != version) {
        return {{},
                "the assets in " + name + " were generated for version " + stamp->version + ", this is " +
                    std::string(version) + "; if a picture or a sound is missing, generate them again"};
    }
    return {};
}

}  // namespace engine
