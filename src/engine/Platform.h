// Services of the host: folders, links, randomness and the log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace engine {

class Platform {
  public:
    Platform(std::filesystem::path documents, std::filesystem::path assets, std::uint32_t seed);
    virtual ~Platform() = default;

    // The app's own writable folder (created when missing) and the read-only assets folder.
    const std::filesystem::path& documentsDir() const { return documents_; }
    const std::filesystem::path& assetsDir() const { return assets_; }
    std::filesystem::path asset(const std::string& file) const { return assets_ / file; }
    std::filesystem::path document(const std::string& file) const { return documents_ / file; }

    // Hands a link to the host (a browser or store app). Headless only records it.
    virtual void openUrl(const std::string& url) = 0;
    // One developer line.
    virtual void log(const std::string& line) = 0;
    // A uniform whole number from 1 to n.
    int random(int n);

  private:
    std::filesystem::path documents_, assets_;
    std::mt19937 rng_;
};

}  // namespace engine
