// Services of the host: folders, links, randomness and the log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Seeded random whole numbers, the same for a seed on every standard library.
class RandomStream {
  public:
    explicit RandomStream(std::uint32_t seed) : rng_(seed) {}
    // A uniform whole number from 1 to n.
    int random(int n);
    // A uniform number from 0 (included) to 1 (excluded), in steps of 2^-32.
    double unit();

  private:
    std::mt19937 rng_;
};

// A photo made ready for the game (a JPEG), or nothing when the bytes could not be made one.
using PhotoResult = std::optional<std::vector<unsigned char>>;
// An image file the platform's picker gave: its bytes and its name without the folder.
struct PickedFile {
    std::vector<unsigned char> bytes;
    std::string name;
};

class Platform {
  public:
    Platform(std::filesystem::path documents, std::filesystem::path assets, std::uint32_t seed);
    virtual ~Platform() = default;

    // The app's own writable folder (created when missing) and the read-only assets folder.
    const std::filesystem::path& documentsDir() const { return documents_; }
    const std::filesystem::path& assetsDir() const { return assets_; }
    std::filesystem::path asset(const std::string& file) const { return assets_ / file; }
    std::filesystem::path document(const std::string& file) const { return documents_ / file; }

    // Hands a link to the host: only a well-formed store link is opened, as the store's web page (through
    // openPage()); any other is logged and dropped, so no other text ever reaches a browser. Headless only
    // records it.
    virtual void openUrl(const std::string& url);
    // One developer line, on standard error. Headless records it.
    virtual void log(const std::string& line);
    // A uniform whole number from 1 to n.
    int random(int n) { return rng_.random(n); }
    // The host's window and run. Headless, these only record what was asked.
    virtual void setFullscreen(bool on) { fullscreen_ = on; }
    virtual bool fullscreen() const { return fullscreen_; }
    // Ends the run once the event being handled is done.
    virtual void quit() { quitting_ = true; }
    bool quitting() const { return quitting_; }
    // The child lock: the host opens full screen and the application holds the ways out of it (closing,
    // leaving full screen) behind a gate of its own.
    bool childLock() const { return childLock_; }
    void setChildLock(bool on) { childLock_ = on; }

    // Photo import: decodes an image (JPEG, PNG), turns it upright by its EXIF orientation, scales it to
    // cover w x h (centre-cropped to that shape) and encodes a JPEG. Nothing, with one line a grown-up can
    // read in `error`, for bytes that are no image or too large. `done` may be called later (the web page).
    virtual void preparePhoto(std::vector<unsigned char> bytes, int w, int h,
                              std::function<void(PhotoResult jpeg, std::string error)> done);
    // The platform's own picker of an image file; nothing when the grown-up cancels.
    virtual void pickImage(std::function<void(std::optional<PickedFile>)> done);
    // Whether a keyboard exists to type a name on, and typing's start and end ("textInput" system events).
    virtual bool hasKeyboard() const;
    virtual void startTextInput();
    virtual void stopTextInput();

    // A stream of its own for one subsystem ("movements", "stars", ...), derived from the seed and the
    // subsystem's name, so that draws in one subsystem never shift another's choices.
    RandomStream stream(std::string_view subsystem) const;

  protected:
    // Opens a store's web page the host's way (the desktop's opener, a new tab); a host without one logs.
    virtual void openPage(const std::string& page);

  private:
    std::filesystem::path documents_, assets_;
    std::uint32_t seed_;
    RandomStream rng_;
    bool fullscreen_ = false;
    bool quitting_ = false;
    bool childLock_ = false;
};

}  // namespace engine
