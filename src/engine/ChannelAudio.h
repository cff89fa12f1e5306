// The channel bookkeeping both audio backends share: sound handles, reservations, free-channel search,
// completions that tell an end from a stop, and the observer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Platform.h"
#include "engine/SlotPool.h"

namespace engine {

class ChannelAudio : public Audio {
  public:
    explicit ChannelAudio(Platform& platform);

    void reserveChannels(int n) override;
    SoundRef loadSound(const std::string& file) override;
    SoundRef loadStream(const std::string& file) override;
    int play(SoundRef sound, int channel, SoundDone onDone = {}) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;
    int findFreeChannel() const override;
    void release(SoundRef sound) override;
    std::vector<ChannelInfo> playing() const override;

  protected:
    // The backend. Sounds are known by their slot; a play by an id that is never reused.
    // open: load or decode the file; false (with `error` set) when it cannot.
    virtual bool openSound(std::uint32_t slot, const std::string& file, bool stream, std::string& error) = 0;
    virtual void closeSound(std::uint32_t slot) = 0;
    // Starts the sound on a channel (1-based); false when it cannot play.
    virtual bool startPlay(int channel, std::uint32_t slot, bool stream, std::uint64_t playId) = 0;
    virtual void haltPlay(int channel, bool stream) = 0;
    virtual void reserved(int /*n*/) {}

    // The backend reports that a play ran to its end; stale reports (a play stopped since) are ignored.
    void finished(int channel, std::uint64_t playId);

    Clock& clock() const { return *clock_; }
    Platform& platform_;

  private:
    struct Sound {
        bool ok = false, stream = false;
        std::string file;
    };
    struct Channel {
        bool playing = false;
        bool stream = false;
        std::uint32_t slot = 0;
        std::uint64_t playId = 0;
        std::string file;
        SoundDone onDone;
    };
    SoundRef open(const std::string& file, bool stream);
    const Sound* lookup(SoundRef s) const;
    // Tells the observer and the callback that a play ended at once, as if played to its end.
    void completeAtOnce(int channel, const std::string& file, SoundDone onDone);

    SlotPool<Sound> sounds_;
    Channel channels_[kChannels + 1];  // index 0 unused: channels are 1-based
    int reserved_ = 0;
    std::uint64_t nextPlay_ = 1;
};

}  // namespace engine
