// A complete headless engine in one object: virtual clock, virtual audio, software renderer, recording host.
// The script driver runs on it, and the game's tests build one per case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/desktop/PhotoCodec.h"

namespace engine::headless {

// How many of the latest sound events, log lines and opened links a rig keeps for its queries. Every one
// is streamed as it happens (echo, soundEcho); only this recent window stays, so memory is the same after
// a day of play as after a minute.
constexpr std::size_t kKeptEvents = 4096;

// Appends `item` to the window `kept`; a full window first lets go of its older half, so appending stays
// cheap and the newest are always there.
template <class T>
void keepRecent(std::vector<T>& kept, T item) {
    if (kept.size() >= kKeptEvents)
        kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(kKeptEvents / 2));
    kept.push_back(std::move(item));
}

// The headless host: links and log lines are recorded (and echoed as JSON lines when `echo` is set).
class HeadlessPlatform : public DesktopPlatform {
  public:
    using DesktopPlatform::DesktopPlatform;
    void openUrl(const std::string& url) override;
    void log(const std::string& line) override;
    // Full screen and the end of the run are recorded and echoed ("fullscreen" with "on", "quit").
    void setFullscreen(bool on) override;
    void quit() override;
    // The picker waits for the driver's answer (`pick FILE` or `pick`); a second pick while one waits is
    // cancelled at once.
    void pickImage(std::function<void(std::optional<PickedFile>)> done) override;
    bool picking() const { return static_cast<bool>(picker_); }
    // Answers the waiting picker; false when none waits.
    bool answerPick(std::optional<PickedFile> file);
    // The latest links and log lines, oldest first (at most kKeptEvents of each).
    const std::vector<std::string>& openedUrls() const { return urls_; }
    const std::vector<std::string>& logLines() const { return lines_; }
    // Called for every link and log line as it happens (the driver writes JSON lines from it).
    std::function<void(const nlohmann::json&)> echo;
    std::function<double()> clock;  // virtual time for echoed lines

  private:
    std::vector<std::string> urls_, lines_;
    std::function<void(std::optional<PickedFile>)> picker_;
};

// A decoded picture, for checking screenshots.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> argb;  // row by row, 0xAARRGGBB
    std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y * w + x)]; }
};
// A PNG file decoded, or nothing when it cannot be read.
std::optional<Picture> readPicture(const std::filesystem::path& file);

// The name of the `attempt`th (from 0) file a screenshot of `target` is first written to: beside it, so the
// rename over it stays on one file system, and named for this process.
std::filesystem::path screenshotScratch(const std::filesystem::path& target, int attempt);

class Rig {
  public:
    Rig(std::filesystem::path assets, std::filesystem::path documents, std::uint32_t seed = 1);
    ~Rig();

    Engine& engine();
    HeadlessPlatform& platform();
    Audio& audio();
    // The latest plays, stops and ends, oldest first (at most kKeptEvents); a test may clear them.
    std::vector<SoundEvent>& soundEvents();

    // Advances the virtual clock by whole frames of 1000/60 ms: the time asked for so far, less the
    // frames already run. A remainder smaller than a frame waits for the next call, so how a span of time
    // is split into calls never changes what happens in it (three waits of 10 ms run one frame, as one
    // wait of 30 ms does).
    void advance(double ms);
    // Renders the current frame at 1280 x 800 into a PNG file: written to a file of its own beside `png`,
    // then renamed over it, so a failure leaves whatever was at `png` as it was. A `png` that exists and is
    // not a regular file (a folder, a device, a link) is refused. Nothing when written, else why not.
    std::optional<std::string> screenshot(const std::filesystem::path& png);
    // Draws the current frame into the in-memory 1280 x 800 picture; pixel() reads it back as 0xAARRGGBB.
    void render();
    std::uint32_t pixel(int x, int y) const;
    // The engine's part of a dump: "layers", "overlay" (the objects the host shows above them),
    // "keyListeners", "timers", "audio" (channels playing), "host" ("fullscreen", "childLock").
    nlohmann::json dump() const;
    // Textures still used by some object (the cache lets go of the others).
    std::size_t liveTextures() const;
    // Told of every play, stop and end as it happens, after it is recorded.
    std::function<void(const SoundEvent&)> soundEcho;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::headless
