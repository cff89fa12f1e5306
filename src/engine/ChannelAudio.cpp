// Channel bookkeeping shared by the mixer and the virtual audio: handles, plays, stops and completions.
#include "engine/ChannelAudio.h"

#include <algorithm>

namespace engine {

// Keeps a record for each channel and turns plays, stops and ends into observer events and
// completion callbacks, while the backend's virtual methods do the sounding. play() settles the
// channel, stops what it held, asks startPlay() and records the play under a fresh id. That record
// is cleared by stop() or finished(); a play that cannot sound goes through completeAtOnce()
// instead. A clock must be attached before a play that completes at once or a stop with a
// callback, since both post to it.
ChannelAudio::ChannelAudio(Platform& platform) : platform_(platform) {}

void ChannelAudio::reserveChannels(int n) {
    reserved_ = std::clamp(n, 0, kChannels);
    reserved(reserved_);
}

SoundRef ChannelAudio::open(const std::string& file, bool stream) {
    const SoundRef ref = sounds_.acquire();
    Sound& s = sounds_[ref.slot];
    s.stream = stream;
    s.file = file;
    std::string error;
    // A failed open keeps its slot and file name, so later events can still name the file.
    s.ok = openSound(ref.slot, file, stream, error);
    if (!s.ok)
        platform_.log("cannot load sound " + file + ": " + error);
    return ref;
}

SoundRef ChannelAudio::loadSound(const std::string& file) {
    return open(file, false);
}
SoundRef ChannelAudio::loadStream(const std::string& file) {
    return open(file, true);
}

const ChannelAudio::Sound* ChannelAudio::lookup(SoundRef s) const {
    return sounds_.find(s);
}

void ChannelAudio::completeAtOnce(int channel, const std::string& file, SoundDone onDone) {
    // The posted item holds this object's address, so the object must outlive it.
    clock().postNextFrame("sound end", [this, channel, file, onDone = std::move(onDone)] {
        notify({"end", channel, file});
        if (onDone)
            onDone({channel, true, file});
    });
}

int ChannelAudio::play(SoundRef sound, int channel, SoundDone onDone) {
    const Sound* s = lookup(sound);
    const std::string file = s ? s->file : std::string();
    if (channel == 0) {
        channel = findFreeChannel();
        if (channel == 0) {
            platform_.log("no free channel for sound " + file);
            notify({"play", 0, file});
            completeAtOnce(0, file, std::move(onDone));
            return 0;
        }
    }
    if (channel < 1 || channel > kChannels) {
        platform_.log("no channel " + std::to_string(channel) + " for sound " + file);
        notify({"play", channel, file});
        completeAtOnce(channel, file, std::move(onDone));
        return 0;
    }
    stop(channel);
    // There is one stream player: a stream started on one channel ends the stream on any other.
    if (s && s->stream) {
        for (int c = 1; c <= kChannels; ++c) {
            if (channels_[c].playing && channels_[c].stream)
                stop(c);
        }
    }
    notify({"play", channel, file});
    const std::uint64_t id = nextPlay_++;
    // A play that fails here leaves the channel idle, so stop() cannot cancel its completion,
    // which still reports an end.
    if (!s || !s->ok || !startPlay(channel, sound.slot, s->stream, id)) {
        completeAtOnce(channel, file, std::move(onDone));
        return channel;
    }
    channels_[channel] = {true, s->stream, sound.slot, id, file, std::move(onDone)};
    return channel;
}

void ChannelAudio::stop(int channel) {
    if (channel < 1 || channel > kChannels || !channels_[channel].playing)
        return;
    // Emptied before the backend and observer are called, so an observer that starts a new play
    // here finds the channel free and its record is not wiped.
    Channel c = std::move(channels_[channel]);
    channels_[channel] = {};
    haltPlay(channel, c.stream);
    notify({"stop", channel, c.file});
    if (c.onDone) {
        clock().post(clock().now(), "sound stopped", [channel, file = c.file, fn = std::move(c.onDone)] {
            fn({channel, false, file});
        });
    }
}

void ChannelAudio::finished(int channel, std::uint64_t playId) {
    if (channel < 1 || channel > kChannels)
        return;
    Channel& c = channels_[channel];
    // With play 7 stopped and play 8 now on the channel, a late report for 7 must not end 8.
    if (!c.playing || c.playId != playId)
        return;
    Channel done = std::move(c);
    c = {};
    notify({"end", channel, done.file});
    if (done.onDone)
        done.onDone({channel, true, done.file});
}

bool ChannelAudio::isPlaying(int channel) const {
    return channel >= 1 && channel <= kChannels && channels_[channel].playing;
}

int ChannelAudio::findFreeChannel() const {
    // With 4 reserved the search starts at 5; with all 32 reserved it returns 0.
    for (int c = reserved_ + 1; c <= kChannels; ++c) {
        if (!channels_[c].playing)
            return c;
    }
    return 0;
}

void ChannelAudio::release(SoundRef sound) {
    const Sound* s = lookup(sound);
    if (!s)
        return;
    // One sound may be on several channels. They are halted before closeSound(), and the slot is
    // given back last.
    for (int c = 1; c <= kChannels; ++c) {
        if (channels_[c].playing && channels_[c].slot == sound.slot)
            stop(c);
    }
    if (s->ok)
        closeSound(sound.slot);
    sounds_.release(sound.slot);
}

std::vector<ChannelInfo> ChannelAudio::playing() const {
    std::vector<ChannelInfo> out;
    for (int c = 1; c <= kChannels; ++c) {
        if (channels_[c].playing)
            out.push_back({c, channels_[c].file});
    }
    return out;
}

}  // namespace engine
