// The engine facade the game talks to: display root, object factories, input routing, clock, audio, host.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Photo.h"
#include "engine/Platform.h"
#include "engine/Screen.h"

namespace engine {

class Graphics;
class Particles;
struct Texture;

inline constexpr double kFrameMs = 1000.0 / 60.0;
// How far from an image touched by its shape a finger may land and still take it, in logical units.
inline constexpr double kFingerReach = 12;

using KeyHandler = std::function<bool(const KeyEvent&)>;
using SystemHandler = std::function<void(const SystemEvent&)>;

// What a host asks before it lets the application go: the window's close request, and leaving full screen.
enum class HostRequest { Close, LeaveFullscreen };
// Returns true when the application holds the request: it grants it later through the platform (quit(),
// setFullscreen(false)) or never.
using HostRequestHandler = std::function<bool(HostRequest)>;

class Engine {
  public:
    // `graphics` loads and measures images and fonts (and draws, on the platforms that draw).
    Engine(Platform& platform, Audio& audio, Graphics& graphics);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Platform& platform() { return platform_; }
    Audio& audio() { return audio_; }
    Clock& clock() { return clock_; }
    Graphics& graphics() { return graphics_; }
    Group& root() { return *root_; }
    // The particle bursts, drawn above everything else on the root.
    Particles& particles() { return *particles_; }
    const Particles& particles() const { return *particles_; }
    const std::shared_ptr<Group>& rootPtr() const { return root_; }
    // What the host shows above everything the game draws, the particle bursts included (the grown-ups'
    // gate): a group of the root, put on top of it when it is asked for and kept there when the bursts
    // rise. Dumps show it under a key of its own, not as a layer.
    Group& overlay();
    const Group& overlayGroup() const { return *overlay_; }
    // Puts the overlay back on top of the root after another of its groups was raised.
    void keepOverlayOnTop();
    void log(const std::string& line) { platform_.log(line); }
    // A text the game shows in the language in force: its translation in `context` (none for most), else
    // the English text itself.
    std::string translate(std::string_view english, std::string_view context = {}) const {
        return platform_.translations().text(context, english);
    }

    // Factories. A missing or broken image file makes an object that draws nothing (size 0 x 0, or the
    // given size) and logs one line naming the file.
    std::shared_ptr<Group> newGroup(std::string name = {});
    // An image touched by its shape (TouchArea::Shape) keeps its picture's alpha mask for hit testing.
    std::shared_ptr<Image> newImage(const std::string& file, TouchArea area = TouchArea::Box);
    std::shared_ptr<Image> newImageRect(const std::string& file, double w, double h);
    // An image from a file outside the assets folder (a photo or thumbnail in the documents folder). Its
    // dumped file is the file's name without the folder.
    std::shared_ptr<Image> newImageFromFile(const std::filesystem::path& file,
                                            TouchArea area = TouchArea::Box);
    // A jigsaw piece cut from the photo `photo`: the mask asset `maskFile` (its alpha the piece's shape,
    // its colour the piece's light: engine/Photo.h's maskPhoto) over the part `part` of the photo, in the
    // photo's own pixels. Of the mask's size, touched by its shape unless told otherwise; its dumped file
    // is the mask's.
    std::shared_ptr<Image> newMaskedPhoto(const std::filesystem::path& photo, const std::string& maskFile,
                                          PixelRect part, TouchArea area = TouchArea::Shape);
    std::shared_ptr<Animation> newAnimation(const std::vector<std::string>& files);
    std::shared_ptr<Text> newText(const std::string& text, const std::string& font, double size,
                                  Color color = {0, 0, 0, 1});
    // Font names the game uses, mapped to font files in the assets folder. fontFile() gives the path of a
    // name's file, else of the first mapped file that exists, else nothing (the renderer's own fallback).
    void mapFont(const std::string& fontName, const std::string& file);
    std::string fontFile(const std::string& fontName) const;

    // Touch input in logical units. Hit testing goes from the topmost visible object down through objects
    // with touch listeners; a listener that returns true consumes the event. An object takes a touch in
    // its box, but an image touched by its shape only where its picture is opaque; where no such image is
    // opaque under the finger, the one nearest within kFingerReach takes it (the topmost of equals). A
    // touch with focus goes to its focused object only, wherever it is, until it ends or is cancelled.
    void injectTouch(TouchPhase phase, double x, double y, int touchId = 1);
    void setFocus(DisplayObject* obj, int touchId = 1);  // nullptr clears
    DisplayObject* focus(int touchId = 1) const;

    // Key listeners are called newest first until one returns true.
    bool addKeyListener(const std::string& name, KeyHandler fn);
    bool removeKeyListener(const std::string& name);
    std::vector<std::string> keyListenerNames() const;
    bool injectKey(const std::string& keyName, KeyPhase phase);

    bool addSystemListener(const std::string& name, SystemHandler fn);
    bool removeSystemListener(const std::string& name);
    void injectSystem(const SystemEvent& e);
    // Life cycle: delivers "applicationSuspend" or "applicationResume" once per change of state, so a host
    // that reports one change several ways (minimised, then sent to the background) is heard once.
    // Returns whether an event was delivered.
    bool setSuspended(bool suspended);
    bool suspended() const;

    // The host's ways out. Without a handler nothing is held: a close request quits and F11 leaves full
    // screen at once.
    void setHostRequestHandler(HostRequestHandler fn);
    // The window's close request: quits unless the application holds it.
    void requestClose();
    // F11: enters full screen, or leaves it unless the application holds that.
    void toggleFullscreen();

    // One display frame: the clock moves by `ms`, running due timers, tweens, completions and frame
    // listeners, and every playing frame animation on stage counts one frame event.
    void advanceFrame(double ms = kFrameMs);
    // When the engine next has work (Clock::nextWork), a frame animation playing on stage counting as
    // work every frame. A host may sleep until then, or until input arrives; nothing means until input.
    std::optional<double> nextWork();
    // What the engine has waiting (the clock's work, frame animations playing on stage, sound completions
    // not yet handed over), for a host to add what it knows (input, a lost picture) and ask nextWake().
    WakeState wakeState();
    std::uint64_t frameCount() const { return frames_; }

  private:
    // An image of `file` drawing `tex`, at its size (0 x 0 without one).
    std::shared_ptr<Image> sizedImage(std::string file, TouchArea area, std::shared_ptr<Texture> tex);
    Platform& platform_;
    Audio& audio_;
    Graphics& graphics_;
    Clock clock_;
    std::shared_ptr<Group> root_;
    std::unique_ptr<Particles> particles_;
    std::shared_ptr<Group> overlay_;
    std::uint64_t frames_ = 0;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
