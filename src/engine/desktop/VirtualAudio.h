// Audio on the engine's clock that makes no noise: each sound "plays" for its true decoded length. The
// headless platform plays on it, and the window falls back on it without a sound card.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/ChannelAudio.h"

namespace engine {

class VirtualAudio : public ChannelAudio {
  public:
    using ChannelAudio::ChannelAudio;
    // The decoded length of a WAV or Ogg Vorbis file in ms, or a negative number when it cannot be decoded.
    static double decodedLengthMs(const std::filesystem::path& file, std::string& error);

  protected:
    bool openSound(std::uint32_t slot, const std::string& file, bool stream, std::string& error) override;
    void closeSound(std::uint32_t slot) override;
    bool startPlay(int channel, std::uint32_t slot, bool stream, std::uint64_t playId) override;
    void haltPlay(int channel, bool stream) override;

  private:
    std::map<std::uint32_t, double> lengths_;  // slot -> ms
    std::map<int, Handle> ends_;               // channel -> the pending end of its play
};

}  // namespace engine
