// Host services shared by every platform: the folders, links, the log and the seeded random numbers.
#include "engine/Platform.h"

#include <iostream>
#include <system_error>

#include "engine/Files.h"
#include "engine/StoreLinks.h"
#include "engine/Translatable.h"

namespace engine {

Platform::Platform(std::filesystem::path documents, std::filesystem::path assets, std::uint32_t seed)
    : documents_(std::move(documents)), assets_(std::move(assets)), seed_(seed), rng_(seed) {
    std::error_code ec;
    if (!documents_.empty()) {
        std::filesystem::create_directories(documents_, ec);
        // Temporary files of saves an earlier run was killed in the middle of.
        removeLeftoverTemporaries(documents_, std::chrono::system_clock::now());
    }
}

void Platform::useLanguage(const std::string& language) {
    translations_ = Translations::load(assets_, language, [this](const std::string& line) { log(line); });
}

void Platform::openUrl(const std::string& url) {
    if (const auto page = storeWebPage(url))
        openPage(*page);
    else
        log("not opening " + url + ": only store links are opened");
}

void Platform::log(const std::string& line) {
    std::cerr << line << '\n';
}

void Platform::openPage(const std::string& page) {
    log("cannot open " + page + ": no way to open links here");
}

void Platform::preparePhoto(std::vector<unsigned char>, int, int,
                            std::function<void(PhotoResult, std::string)> done) {
    done(std::nullopt, N_("photos cannot be brought in here"));
}

void Platform::pickImage(std::function<void(std::optional<PickedFile>)> done) {
    log("no picker of files here");
    done(std::nullopt);
}

RandomStream Platform::stream(std::string_view subsystem) const {
    // FNV-1a of the name, mixed with the seed.
    std::uint32_t h = 2166136261u;
    for (const char c : subsystem) {
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    std::seed_seq mix{seed_, h};
    std::uint32_t derived = 0;
    mix.generate(&derived, &derived + 1);
    return RandomStream(derived);
}

int RandomStream::random(int n) {
    if (n <= 1)
        return 1;
    // Rejection sampling on the raw 32-bit draws: the standard distributions differ between libraries, this
    // gives the same numbers for a seed everywhere.
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % range);
    for (;;) {
        const std::uint64_t v = rng_();
        if (v < limit)
            return static_cast<int>(v % range) + 1;
    }
}

double RandomStream::unit() {
    return static_cast<double>(rng_()) / 4294967296.0;
}

}  // namespace engine
