// Music loop, stop operations and the play helpers of the game's channels.
#include "app/Sounds.h"

#include "catalogue/Assets.h"

namespace app {

Sounds::Sounds(engine::Engine& engine) : engine_(engine), audio_(engine.audio()) {
    audio_.reserveChannels(reservedChannels);
}

void Sounds::startTrack(int n) {
    musicOn = true;
    musicStream = audio_.loadStream(catalogue::files::setTrack(n));
    playMusic();
}

void Sounds::startRandomTrack() {
    startTrack(engine_.platform().random(trackCount));
}

void Sounds::playMusic() {
    trackStartedAt_ = engine_.clock().now();
    audio_.play(*musicStream, musicChannel,
                [this](const engine::SoundCompletion& done) { repeatMusic(done); });
}

void Sounds::repeatMusic(const engine::SoundCompletion& done) {
    // A track that could not be opened "ends" within a frame of its start; replaying it would start it
    // again every frame, so the music simply stays silent until it is started again.
    const bool playedAtAll = engine_.clock().now() - trackStartedAt_ >= kShortestTrackMs;
    if (done.completed && musicStream && playedAtAll) {
        playMusic();
    }
}

void Sounds::stopMusic() {
    if (!musicStream) {
        return;
    }
    audio_.stop(musicChannel);
    audio_.release(*musicStream);
    musicStream.reset();
    musicOn = false;
}

void Sounds::stopAndRelease(int channel, std::optional<engine::SoundRef>& sound) {
    if (!audio_.isPlaying(channel)) {
        return;
    }
    audio_.stop(channel);
    if (sound) {
        audio_.release(*sound);
    }
    sound.reset();
}

void Sounds::stopSpeech() {
    stopAndRelease(speechChannel, speechSound);
}

void Sounds::stopEffectSound() {
    stopAndRelease(effectChannel, effectSound);
}

void Sounds::stopFreeChannel() {
    if (freeChannel && *freeChannel > 0) {
        stopAndRelease(*freeChannel, freeChannelSound);
    }
}

int Sounds::findFreeChannel() {
    freeChannel = audio_.findFreeChannel();
    return *freeChannel;
}

void Sounds::playOnce(std::optional<engine::SoundRef>& slot, const std::string& file, int channel,
                      engine::SoundDone onDone) {
    const engine::SoundRef sound = audio_.loadSound(file);
    slot = sound;
    // A sound that has finished is released at once: the slot may already hold a newer one.
    audio_.play(sound, channel,
                [this, sound, onDone = std::move(onDone)](const engine::SoundCompletion& done) {
                    audio_.release(sound);
                    if (onDone) {
                        onDone(done);
                    }
                });
}

void Sounds::playEffect(const std::string& file, engine::SoundDone onDone) {
    // With no free channel the engine plays nothing and completes at once, so callers' chains go on.
    const int channel = findFreeChannel();
    playOnce(freeChannelSound, file, channel, std::move(onDone));
}

void Sounds::playSpeech(const std::string& file, engine::SoundDone onDone) {
    playOnce(speechSound, file, speechChannel, std::move(onDone));
}

void Sounds::playEffectSound(const std::string& file, engine::SoundDone onDone) {
    playOnce(effectSound, file, effectChannel, std::move(onDone));
}

}  // namespace app
