// The channels of the audio on Web Audio: sounds fetched and decoded by the browser, each play a buffer
// source whose end the page's script queues for the main loop.
#pragma once

#include "engine/ChannelAudio.h"

namespace engine {

class WebAudio : public ChannelAudio {
  public:
    using ChannelAudio::ChannelAudio;
    // Hands the plays the script saw end to the clock, in the order they ended.
    void update() override;

  protected:
    bool openSound(std::uint32_t slot, const std::string& file, bool stream, std::string& error) override;
    void closeSound(std::uint32_t slot) override;
    bool startPlay(int channel, std::uint32_t slot, bool stream, std::uint64_t playId) override;
    void haltPlay(int channel, bool stream) override;
};

}  // namespace engine
