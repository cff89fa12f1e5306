// Virtual audio: lengths read from WAV headers and decoded from Ogg Vorbis (libvorbisfile); ends posted on
// the clock.
#include "engine/desktop/VirtualAudio.h"

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <fstream>
#include <optional>

namespace engine {

namespace {

std::string magic(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char b[4] = {};
    in.read(b, 4);
    return in.gcount() == 4 ? std::string(b, 4) : std::string();
}

std::uint32_t littleEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

// The length of a RIFF WAVE file from its chunks: the sample frames of its "data" chunk (or, for a
// compressed format, the count its "fact" chunk gives) at its sample rate.
double wavLengthMs(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) ||
        std::string(reinterpret_cast<char*>(head + 8), 4) != "WAVE") {
        error = "not a WAVE file";
        return -1;
    }
    std::optional<std::uint32_t> format, rate, blockAlign, dataBytes, factFrames;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const std::string id(reinterpret_cast<char*>(chunk), 4);
        const std::uint32_t size = littleEndian(chunk + 4, 4);
        const std::streamoff next = static_cast<std::streamoff>(in.tellg()) + size + (size & 1);
        if (id == "fmt " && size >= 16) {
            unsigned char f[16];
            if (!in.read(reinterpret_cast<char*>(f), 16))
                break;
            format = littleEndian(f, 2);
            rate = littleEndian(f + 4, 4);
            blockAlign = littleEndian(f + 12, 2);
        } else if (id == "fact" && size >= 4) {
            unsigned char f[4];
            if (!in.read(reinterpret_cast<char*>(f), 4))
                break;
            factFrames = littleEndian(f, 4);
        } else if (id == "data") {
            // A file cut short holds fewer samples than its header says; count those that are there.
            const std::streamoff at = in.tellg();
            in.seekg(0, std::ios::end);
            const std::streamoff there = static_cast<std::streamoff>(in.tellg()) - at;
            dataBytes = static_cast<std::uint32_t>(
                std::min<std::streamoff>(size, std::max<std::streamoff>(0, there)));
            break;
        }
        in.seekg(next);
    }
    if (!format || !rate || *rate == 0 || !blockAlign || *blockAlign == 0 || !dataBytes) {
        error = "a WAVE file without its format or data";
        return -1;
    }
    // PCM, floating point, A-law, mu-law and the extensible header hold whole frames of blockAlign bytes.
    const bool framed = *format == 1 || *format == 3 || *format == 6 || *format == 7 || *format == 0xFFFE;
    if (!framed && !factFrames) {
        error = "a compressed WAVE file without its length";
        return -1;
    }
    const double frames = framed ? static_cast<double>(*dataBytes / *blockAlign) : *factFrames;
    return frames * 1000.0 / *rate;
}

}  // namespace

double VirtualAudio::decodedLengthMs(const std::filesystem::path& file, std::string& error) {
    const std::string kind = magic(file);
    if (kind == "RIFF")
        return wavLengthMs(file, error);
    if (kind == "OggS") {
        OggVorbis_File vf;
        if (ov_fopen(file.string().c_str(), &vf) != 0) {
            error = "not an Ogg Vorbis stream";
            return -1;
        }
        const ogg_int64_t samples = ov_pcm_total(&vf, -1);
        const vorbis_info* info = ov_info(&vf, -1);
        const double ms = samples >= 0 && info && info->rate > 0
                              ? static_cast<double>(samples) * 1000.0 / static_cast<double>(info->rate)
                              : -1;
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

bool VirtualAudio::startPlay(int channel, std::uint32_t slot, bool, std::uint64_t playId) {
    const double ms = lengths_.count(slot) ? lengths_[slot] : 0;
    auto done = [this, channel, playId] { finished(channel, playId); };
    // A sound without length ends on the next frame, so a callback that replays it cannot spin.
    ends_[channel] = ms > 0 ? clock().post(clock().now() + ms, "sound end", done)
                            : clock().postNextFrame("sound end", done);
    return true;
}

void VirtualAudio::haltPlay(int channel, bool) {
    if (auto it = ends_.find(channel); it != ends_.end()) {
        clock().cancel(it->second);
        ends_.erase(it);
    }
}

}  // namespace engine
