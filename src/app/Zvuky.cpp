// Music loop, stop operations and the play helpers of the game's channels.
#include "app/Zvuky.h"

#include "catalogue/Assets.h"

namespace app {

Zvuky::Zvuky(engine::Engine& engine) : engine_(engine), audio_(engine.audio()) {
    audio_.reserveChannels(reservedChannels);
}

void Zvuky::startTrack(int n) {
    musicOn = true;
    musicStream = audio_.loadStream(catalogue::files::setTrack(n));
    playMusic();
}

void Zvuky::startRandomTrack() {
    startTrack(engine_.platform().random(trackCount));
}

void Zvuky::playMusic() {
    trackStartedAt_ = engine_.clock().now();
    audio_.play(*musicStream, musicChannel,
                [this](const engine::SoundCompletion& done) { opakujHudbu(done); });
}

void Zvuky::opakujHudbu(const engine::SoundCompletion& done) {
    // A track that could not be opened "ends" within a frame of its start; replaying it would start it
    // again every frame, so the music simply stays silent until it is started again.
    const bool playedAtAll = engine_.clock().now() - trackStartedAt_ >= kShortestTrackMs;
    if (done.completed && musicStream && playedAtAll) {
        playMusic();
    }
}

void Zvuky::vypniHudbu() {
    if (!musicStream) {
        return;
    }
    audio_.stop(musicChannel);
    audio_.release(*musicStream);
    musicStream.reset();
    musicOn = false;
}

void Zvuky::stopAndRelease(int channel, std::optional<engine::SoundRef>& sound) {
    if (!audio_.isPlaying(channel)) {
        return;
    }
    audio_.stop(channel);
    if (sound) {
        audio_.release(*sound);
    }
    sound.reset();
}

void Zvuky::vypniMluvenyZvuk() {
    stopAndRelease(speechChannel, speechSound);
}

void Zvuky::vypniEfektZvuk() {
    stopAndRelease(effectChannel, effectSound);
}

void Zvuky::vypniVolnyKanal() {
    if (freeChannel && *freeChannel > 0) {
        stopAndRelease(*freeChannel, freeChannelSound);
    }
}

int Zvuky::najdiVolnyKanal() {
    freeChannel = audio_.findFreeChannel();
    return *freeChannel;
}

void Zvuky::playOnce(std::optional<engine::SoundRef>& slot, const std::string& file, int channel,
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

void Zvuky::playEffect(const std::string& file, engine::SoundDone onDone) {
    // With no free channel the engine plays nothing and completes at once, so callers' chains go on.
    const int channel = najdiVolnyKanal();
    playOnce(freeChannelSound, file, channel, std::move(onDone));
}

void Zvuky::playSpeech(const std::string& file, engine::SoundDone onDone) {
    playOnce(speechSound, file, speechChannel, std::move(onDone));
}

void Zvuky::playEffectSound(const std::string& file, engine::SoundDone onDone) {
    playOnce(effectSound, file, effectChannel, std::move(onDone));
}

}  // namespace app
