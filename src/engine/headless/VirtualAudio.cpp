// Virtual audio: lengths decoded from WAV (SDL) and Ogg Vorbis (libvorbisfile); ends posted on the clock.
#include "engine/headless/VirtualAudio.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <fstream>

namespace engine::headless {

namespace {
// A file that is missing or shorter than four bytes gives an empty string, which matches neither
// kind, so decodedLengthMs() goes on to its last branch.
std::string magic(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char b[4] = {};
    in.read(b, 4);
    return in.gcount() == 4 ? std::string(b, 4) : std::string();
}
}  // namespace

// The kind is told by the file's first bytes, not its extension. A negative result means failure
// with `error` set; 0 is a valid length.
double VirtualAudio::decodedLengthMs(const std::filesystem::path& file, std::string& error) {
    const std::string kind = magic(file);
    if (kind == "RIFF") {
        SDL_AudioSpec spec;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        if (!SDL_LoadWAV(file.string().c_str(), &spec, &buf, &len)) {
            error = SDL_GetError();
            return -1;
        }
        SDL_FreeWAV(buf);
        // At 44100 Hz, 2 channels and 16 bits this is 44100 * 2 * 2 = 176400 bytes a second, so
        // 88200 bytes last 500 ms.
        const double bytesPerSecond =
            double(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
        return bytesPerSecond > 0 ? len * 1000.0 / bytesPerSecond : 0;
    }
    if (kind == "OggS") {
        OggVorbis_File vf;
        if (ov_fopen(file.string().c_str(), &vf) != 0) {
            error = "not an Ogg Vorbis stream";
            return -1;
        }
        // A link number of -1 asks for the total over the whole stream. `info` belongs to `vf`, so
        // the length is worked out before ov_clear().
        const ogg_int64_t samples = ov_pcm_total(&vf, -1);
        const vorbis_info* info = ov_info(&vf, -1);
        const double ms = samples >= 0 && info && info->rate > 0 ? samples * 1000.0 / info->rate : -1;
        ov_clear(&vf);
        if (ms < 0)
            error = "unreadable Ogg Vorbis stream";
        return ms;
    }
    std::error_code ec;
    error = std::filesystem::exists(file, ec) ? "neither WAV nor Ogg Vorbis" : "no such file";
    return -1;
}

bool VirtualAudio::openSound(std::uint32_t slot, const std::string& file, bool, std::string& error) {
    const double ms = decodedLengthMs(platform_.asset(file), error);
    if (ms < 0)
        return false;
    lengths_[slot] = ms;
    return true;
}

void VirtualAudio::closeSound(std::uint32_t slot) {
    lengths_.erase(slot);
}

// A slot that was not opened, or was closed, counts as a sound of length 0. The channel and play
// id travel with the posted event to finished().
bool VirtualAudio::startPlay(int channel, std::uint32_t slot, bool, std::uint64_t playId) {
    const double ms = lengths_.count(slot) ? lengths_[slot] : 0;
    auto done = [this, channel, playId] { finished(channel, playId); };
    // A sound without length ends on the next frame, so a callback that replays it cannot spin.
    ends_[channel] = ms > 0 ? clock().post(clock().now() + ms, "sound end", done)
                            : clock().postNextFrame("sound end", done);
    return true;
}

// Cancelling the posted event keeps a halted play from reporting an end later.
void VirtualAudio::haltPlay(int channel, bool) {
    if (auto it = ends_.find(channel); it != ends_.end()) {
        clock().cancel(it->second);
        ends_.erase(it);
    }
}

}  // namespace engine::headless
