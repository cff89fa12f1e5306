// The game's audio channels: the looping menu music, spoken names, the finished picture's sound and
// one-off effects on free channels, with the operations that stop them.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Audio.h"
#include "engine/Engine.h"

namespace app {

class Sounds {
  public:
    static constexpr int musicChannel = 1;
    static constexpr int speechChannel = 2;
    static constexpr int effectChannel = 3;
    static constexpr int reservedChannels = 3;
    static constexpr int trackCount = 11;

    // Reserves the three fixed channels so the mixer never picks them for a sound of its own choosing.
    explicit Sounds(engine::Engine& engine);

    // Starts puzzleMenuBack<n>.ogg on the music channel, looping through repeatMusic.
    void startTrack(int n);
    // The same with n drawn at random from 1 to 11.
    void startRandomTrack();

    // Completion of the background track: played to its end, it starts again; stopped, nothing.
    void repeatMusic(const engine::SoundCompletion& done);
    void stopMusic();
    void stopSpeech();
    void stopEffectSound();
    void stopFreeChannel();
    int findFreeChannel();

    // A one-off WAV effect on a free channel; only the latest one can be stopped by stopFreeChannel.
    void playEffect(const std::string& file, engine::SoundDone onDone = {});
    // A spoken name on the speech channel; the finished picture's own sound on the effect channel.
    void playSpeech(const std::string& file, engine::SoundDone onDone = {});
    void playEffectSound(const std::string& file, engine::SoundDone onDone = {});

    bool musicOn = false;
    std::optional<engine::SoundRef> musicStream;
    std::optional<engine::SoundRef> speechSound;
    std::optional<engine::SoundRef> effectSound;
    std::optional<int> freeChannel;
    std::optional<engine::SoundRef> freeChannelSound;

  private:
    void playMusic();
    void playOnce(std::optional<engine::SoundRef>& slot, const std::string& file, int channel,
                  engine::SoundDone onDone);
    void stopAndRelease(int channel, std::optional<engine::SoundRef>& sound);
    engine::Engine& engine_;
    engine::Audio& audio_;
    // Every real track lasts half a minute or more; one that ends sooner than this could not be played.
    static constexpr double kShortestTrackMs = 100;
    double trackStartedAt_ = 0;  // ms on the engine's clock
};

}  // namespace app
