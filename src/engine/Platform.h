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

#include "engine/Language.h"
#include "engine/Photo.h"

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

class Platform {
  public:
    Platform(std::filesystem::path documents, std::filesystem::path assets, std::uint32_t seed);
    virtual ~Platform() = default;

    // The app's own writable folder (created when missing) and the read-only assets folder.
    const std::filesystem::path& documentsDir() const { return documents_; }
    const std::filesystem::path& assetsDir() const { return assets_; }
    // An asset's name under the assets folder and its path: the language's own file where its folder
    // replaces the shared one (Language.h).
    std::string assetName(const std::string& file) const { return translations_.assetName(file); }
    std::filesystem::path asset(const std::string& file) const { return assets_ / assetName(file); }
    // The language in force, the source language's until useLanguage(): its files and texts are read from
    // the assets folder, each file that is missing or damaged costing one log line.
    void useLanguage(const std::string& language);
    const Translations& translations() const { return translations_; }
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

    // Photo import: decodes a JPEG or PNG (refused before decoding when photoRefusal() says so), turns it
    // upright by its EXIF orientation, scales it to cover w x h centre-cropped, and encodes it as a JPEG.
    // `done` gets the JPEG, or nothing and one line a grown-up can read. The desktop calls it at once; the
    // web page may call it later. This host cannot decode: nothing, saying so.
    virtual void preparePhoto(std::vector<unsigned char> bytes, int w, int h,
                              std::function<void(PhotoResult jpeg, std::string error)> done);
    // The host's own picker of an image file; `done` gets the file, or nothing when the grown-up cancels
    // or it cannot be read (logged). This host has none: nothing at once.
    virtual void pickImage(std::function<void(std::optional<PickedFile>)> done);
    // Whether a keyboard may type text: true but in the browser on a device with touch only.
    virtual bool hasKeyboard() const { return true; }
    // Typed text arrives as "textInput" system events between these two calls only.
    virtual void startTextInput() { textInput_ = true; }
    virtual void stopTextInput() { textInput_ = false; }
    bool textInputOn() const { return textInput_; }

    // A stream of its own for one subsystem ("movements", "stars", ...), derived from the seed and the
    // subsystem's name, so that draws in one subsystem never shift another's choices.
    RandomStream stream(std::string_view subsystem) const;

  protected:
    // Opens a store's web page the host's way (the desktop's opener, a new tab); a host without one logs.
    virtual void openPage(const std::string& page);

  private:
    std::filesystem::path documents_, assets_;
    Translations translations_;
    std::uint32_t seed_;
    RandomStream rng_;
    bool fullscreen_ = false;
    bool quitting_ = false;
    bool childLock_ = false;
    bool textInput_ = false;
};

}  // namespace engine
