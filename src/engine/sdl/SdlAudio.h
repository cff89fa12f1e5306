// Audio through SDL_mixer for the window: 32 channels, sounds as chunks, streams as the mixer's music.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <string>

#include "engine/ChannelAudio.h"

namespace engine {

// Needs Mix_OpenAudio done. SDL_mixer's finished callbacks run on the audio thread (or inside
// Mix_HaltChannel); they only queue the channel and play id, and update() hands them to the clock.
class SdlAudio : public ChannelAudio {
  public:
    explicit SdlAudio(Platform& platform);
    ~SdlAudio() override;
    void update() override;
    bool completionsPending() const override;

  protected:
    bool openSound(std::uint32_t slot, const std::string& file, bool stream, std::string& error) override;
    void closeSound(std::uint32_t slot) override;
    bool startPlay(int channel, std::uint32_t slot, bool stream, std::uint64_t playId) override;
    void haltPlay(int channel, bool stream) override;
    void reserved(int n) override;
    // Halts everything and frees every sound (before the device closes).
    void closeAll();

  private:
    std::map<std::uint32_t, Mix_Chunk*> chunks_;
    struct Music {
        Mix_Music* music = nullptr;
        std::string bytes;  // the file, which the music reads as it plays
    };
    std::map<std::uint32_t, Music> music_;
    int musicChannel_ = 0;  // our channel number the stream was played on
    bool closed_ = false;   // closeAll() has run
};

}  // namespace engine
