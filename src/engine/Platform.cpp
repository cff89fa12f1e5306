// Host services shared by both platforms: the folders and the seeded random numbers.
#include "engine/Platform.h"

#include <system_error>

namespace engine {

Platform::Platform(std::filesystem::path documents, std::filesystem::path assets, std::uint32_t seed)
    : documents_(std::move(documents)), assets_(std::move(assets)), rng_(seed) {
    std::error_code ec;
    if (!documents_.empty())
        std::filesystem::create_directories(documents_, ec);
}

int Platform::random(int n) {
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

}  // namespace engine
