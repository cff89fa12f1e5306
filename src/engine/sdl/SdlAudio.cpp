// SDL_mixer backend: plays, halts and the thread-safe hand-over of finished channels to the main loop.
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/desktop/VirtualAudio.h"
#include "engine/sdl/MixerAudio.h"

namespace engine {

namespace {
// Written by the main thread before each play, read by the mixer's callbacks on the audio thread.
std::atomic<std::uint64_t> gPlayIds[Audio::kChannels + 1];
std::atomic<std::uint64_t> gMusicPlayId{0};
std::atomic<int> gMusicChannel{0};

std::mutex gMutex;
std::vector<std::pair<int, std::uint64_t>> gFinished;  // (our channel, play id), guarded by gMutex

// The SDL event that wakes the main loop when a sound ends while it sleeps.
std::atomic<Uint32> gWakeEvent{0};

void queueFinished(int channel, std::uint64_t id) {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        gFinished.emplace_back(channel, id);
    }
    if (const Uint32 type = gWakeEvent.load()) {
        SDL_Event ev{};
        ev.type = type;
        SDL_PushEvent(&ev);
    }
}
void onChannelFinished(int sdlChannel) {
    const int ch = sdlChannel + 1;
    if (ch >= 1 && ch <= Audio::kChannels)
        queueFinished(ch, gPlayIds[ch].load());
}
void onMusicFinished() {
    queueFinished(gMusicChannel.load(), gMusicPlayId.load());
}

SDL_RWops* memory(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}
}  // namespace

SdlAudio::SdlAudio(Platform& platform) : ChannelAudio(platform) {
    if (gWakeEvent.load() == 0) {
        const Uint32 type = SDL_RegisterEvents(1);
        if (type != static_cast<Uint32>(-1))
            gWakeEvent = type;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ChannelFinished(onChannelFinished);
    Mix_HookMusicFinished(onMusicFinished);
}

SdlAudio::~SdlAudio() {
    closeAll();
}

void SdlAudio::closeAll() {
    if (closed_)
        return;
    closed_ = true;
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [slot, c] : chunks_)
        Mix_FreeChunk(c);
    for (auto& [slot, m] : music_)
        Mix_FreeMusic(m.music);
    music_.clear();
    std::lock_guard<std::mutex> lock(gMutex);
    gFinished.clear();
}

void SdlAudio::update() {
    std::vector<std::pair<int, std::uint64_t>> done;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        done.swap(gFinished);
    }
    for (auto [ch, id] : done) {
        clock().post(clock().now(), "sound end", [this, ch = ch, id = id] { finished(ch, id); });
    }
}

bool SdlAudio::completionsPending() const {
    std::lock_guard<std::mutex> lock(gMutex);
    return !gFinished.empty();
}

bool SdlAudio::openSound(std::uint32_t slot, const std::string& file, bool stream, std::string& error) {
    std::string bytes;
    if (VirtualAudio::readSound(platform_.asset(file), stream, bytes, error) < 0)
        return false;
    if (stream) {
        // The music decodes as it plays, from these bytes: they stay with it until it is freed.
        Music& held = music_[slot];
        held.bytes = std::move(bytes);
        held.music = Mix_LoadMUS_RW(memory(held.bytes), 1);
        if (!held.music) {
            error = Mix_GetError();
            music_.erase(slot);
            return false;
        }
        return true;
    }
    Mix_Chunk* c = Mix_LoadWAV_RW(memory(bytes), 1);
    if (!c) {
        error = Mix_GetError();
        return false;
    }
    chunks_[slot] = c;
    return true;
}

void SdlAudio::closeSound(std::uint32_t slot) {
    if (auto it = chunks_.find(slot); it != chunks_.end()) {
        Mix_FreeChunk(it->second);
        chunks_.erase(it);
    }
    if (auto it = music_.find(slot); it != music_.end()) {
        Mix_FreeMusic(it->second.music);
        music_.erase(it);
    }
}

bool SdlAudio::startPlay(int channel, std::uint32_t slot, bool stream, std::uint64_t playId) {
    if (stream) {
        auto it = music_.find(slot);
        if (it == music_.end())
            return false;
        gMusicChannel = channel;
        gMusicPlayId = playId;
        musicChannel_ = channel;
        return Mix_PlayMusic(it->second.music, 0) == 0;
    }
    auto it = chunks_.find(slot);
    if (it == chunks_.end())
        return false;
    gPlayIds[channel] = playId;
    return Mix_PlayChannel(channel - 1, it->second, 0) >= 0;
}

void SdlAudio::haltPlay(int channel, bool stream) {
    // The bookkeeping already counts the play as stopped, so the report the halt triggers is ignored.
    if (stream) {
        if (channel == musicChannel_)
            Mix_HaltMusic();
        return;
    }
    Mix_HaltChannel(channel - 1);
}

void SdlAudio::reserved(int n) {
    Mix_ReserveChannels(n);
}

}  // namespace engine

namespace engine {

namespace {
// The mixer together with the device it opened.
class OwnedMixerAudio : public SdlAudio {
  public:
    using SdlAudio::SdlAudio;
    ~OwnedMixerAudio() override {
        closeAll();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};
}  // namespace

std::unique_ptr<Audio> openMixerAudio(Platform& platform, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<OwnedMixerAudio>(platform);
}

}  // namespace engine
