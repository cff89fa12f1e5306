// Audio with numbered channels (1-based), reserved channels, sound handles, streams and completions.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Clock.h"

namespace engine {

// A loaded sound or opened stream. Released handles and handles of sounds that failed to load are still
// valid to play: they complete at once as if played to their end.
using SoundRef = Handle;

struct SoundCompletion {
    int channel = 0;
    bool completed = false;  // true: played to its end; false: stopped
    std::string file;
};
using SoundDone = std::function<void(const SoundCompletion&)>;

struct SoundEvent {
    std::string event;  // "play", "stop", "end"
    int channel = 0;
    std::string file;
};

struct ChannelInfo {
    int channel;
    std::string file;
};

// The game's view of the mixer. Completions are delivered through the Clock, on the main thread.
// With no free channel, play(sound, 0, ...) plays nothing, logs it and completes at once as if played
// to its end, so that chains waiting for the sound go on.
class Audio {
  public:
    virtual ~Audio() = default;

    static constexpr int kChannels = 32;

    // Channels 1..n are never chosen by play(sound, 0) nor by findFreeChannel().
    virtual void reserveChannels(int n) = 0;
    virtual SoundRef loadSound(const std::string& file) = 0;   // WAV or OGG, decoded whole
    virtual SoundRef loadStream(const std::string& file) = 0;  // music, streamed
    // Plays once on `channel` (0: the first free one). Returns the channel used, or 0 when none was free.
    // Playing on a busy channel stops what it played first (that sound completes as stopped).
    virtual int play(SoundRef sound, int channel, SoundDone onDone = {}) = 0;
    virtual void stop(int channel) = 0;  // stopping an idle channel does nothing
    virtual bool isPlaying(int channel) const = 0;
    virtual int findFreeChannel() const = 0;   // neither reserved nor playing; 0 when none
    virtual void release(SoundRef sound) = 0;  // a playing sound is stopped first
    virtual std::vector<ChannelInfo> playing() const = 0;
    // Called once per frame on the main thread before the clock moves: hands finished sounds to the clock.
    virtual void update() {}
    // Sound completions wait for update() to hand them over: the host runs a frame soon.
    virtual bool completionsPending() const { return false; }

    // Told of every play, stop and end (the headless driver prints them).
    void setObserver(std::function<void(const SoundEvent&)> fn) { observer_ = std::move(fn); }
    // The clock completions are delivered through; the engine attaches its own when it is built.
    void attach(Clock& clock) { clock_ = &clock; }

  protected:
    Clock* clock_ = nullptr;
    void notify(const SoundEvent& e) const {
        if (observer_)
            observer_(e);
    }

  private:
    std::function<void(const SoundEvent&)> observer_;
};

}  // namespace engine
