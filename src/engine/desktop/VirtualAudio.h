// Audio on the engine's clock that makes no noise: each sound "plays" for its true decoded length. The
// headless platform plays on it, and the window falls back on it without a sound card.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/ChannelAudio.h"

namespace engine {

// The longest a sound may play once decoded: a stream (the music), and a sound played whole (a spoken
// name, an effect). A file stating more is a broken file, refused before it is decoded.
inline constexpr double kMaxStreamMs = 10 * 60 * 1000.0;
inline constexpr double kMaxSoundMs = 30 * 1000.0;

class VirtualAudio : public ChannelAudio {
  public:
    using ChannelAudio::ChannelAudio;
    // The decoded length of a WAV or Ogg Vorbis file in ms, or a negative number (with `error` set) when it
    // cannot be read or decoded.
    static double decodedLengthMs(const std::filesystem::path& file, std::string& error);
    static double decodedLengthOfBytesMs(std::string_view bytes, std::string& error);
    // Reads a sound file and checks its decoded length against the limit of its kind: the length in ms,
    // with the file's bytes in `bytes`, or a negative number with `error` set. Both backends open sounds
    // through it, so no decoder opens a path itself.
    static double readSound(const std::filesystem::path& file, bool stream, std::string& bytes,
                            std::string& error);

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
