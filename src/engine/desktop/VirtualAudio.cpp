// Virtual audio: lengths read from WAV headers and decoded from Ogg Vorbis (libvorbisfile); ends posted on
// the clock.
#include "engine/desktop/VirtualAudio.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/FileRead.h"

namespace engine {

namespace {

// Builds the value from the highest byte down: 44 AC 00 00 gives 0xAC44, 44100. The cast keeps
// bytes above 127 from being sign-extended. Nothing is checked here, so the caller must know that
// `bytes` bytes exist from `at` on.
std::uint32_t littleEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// The length of a RIFF WAVE file from its chunks: the sample frames of its "data" chunk (or, for a
// compressed format, the count its "fact" chunk gives) at its sample rate.
double wavLengthMs(std::string_view b, std::string& error) {
    if (b.size() < 12 || b.substr(8, 4) != "WAVE") {
        error = "not a WAVE file";
        return -1;
    }
    std::optional<std::uint32_t> format, rate, blockAlign, dataBytes, factFrames;
    std::size_t at = 12;
    // `at` stays within the file because a chunk reaching past the end stops the walk, so this
    // unsigned subtraction cannot wrap.
    while (b.size() - at >= 8) {
        const std::string_view id = b.substr(at, 4);
        const std::uint32_t size = littleEndian(b, at + 4, 4);
        at += 8;
        const std::size_t left = b.size() - at;
        if (id == "fmt " && size >= 16) {
            // The header claims more than the file holds. Leaving the loop with the fields unset
            // leads to the error below.
            if (left < 16)
                break;
            format = littleEndian(b, at, 2);
            rate = littleEndian(b, at + 4, 4);
            blockAlign = littleEndian(b, at + 12, 2);
        } else if (id == "fact" && size >= 4) {
            if (left < 4)
                break;
            factFrames = littleEndian(b, at, 4);
        } else if (id == "data") {
            // A file cut short holds fewer samples than its header says; count those that are there.
            dataBytes = static_cast<std::uint32_t>(std::min<std::size_t>(size, left));
            // The walk ends at the samples, so a format or fact chunk counts only when it stands
            // before them.
            break;
        }
        // Chunks are padded to an even length: a size of 5 skips 6 bytes. The sum is made in 64
        // bits because a size of 0xFFFFFFFF plus its padding would wrap to 0 in 32.
        const std::uint64_t skip = std::uint64_t{size} + (size & 1);
        if (skip > left)
            break;
        at += static_cast<std::size_t>(skip);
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
    // 176400 data bytes in frames of 4 are 44100 frames, which at a rate of 44100 last 1000 ms.
    // The integer division drops a frame cut short at the end.
    const double frames = framed ? static_cast<double>(*dataBytes / *blockAlign) : *factFrames;
    return frames * 1000.0 / *rate;
}

// vorbisfile reading from memory.
struct MemoryStream {
    std::string_view bytes;
    std::size_t at = 0;
};
// Follows fread: it copies whole items, returns their number, and gives 0 at the end of the bytes.
// `at` never passes the size, so the subtraction cannot wrap.
std::size_t memoryRead(void* out, std::size_t size, std::size_t count, void* source) {
    auto& m = *static_cast<MemoryStream*>(source);
    const std::size_t n = size == 0 ? 0 : std::min(count, (m.bytes.size() - m.at) / size);
    std::memcpy(out, m.bytes.data() + m.at, n * size);
    m.at += n * size;
    return n;
}
// Follows fseek. Seeking exactly to the end is allowed, which vorbisfile needs to find the
// stream's length; a target outside the bytes is refused and the position stays as it was.
int memorySeek(void* source, ogg_int64_t offset, int whence) {
    auto& m = *static_cast<MemoryStream*>(source);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m.at)
                                                  : static_cast<ogg_int64_t>(m.bytes.size());
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(m.bytes.size()))
        return -1;
    m.at = static_cast<std::size_t>(to);
    return 0;
}
long memoryTell(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->at);
}

double vorbisLengthMs(std::string_view bytes, std::string& error) {
    MemoryStream stream{bytes};
    // There is no close callback because the stream only views bytes that the caller owns.
    const ov_callbacks callbacks{memoryRead, memorySeek, nullptr, memoryTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&stream, &vf, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis stream";
        return -1;
    }
    const ogg_int64_t samples = ov_pcm_total(&vf, -1);
    const vorbis_info* info = ov_info(&vf, -1);
    const double ms = samples >= 0 && info && info->rate > 0
                          ? static_cast<double>(samples) * 1000.0 / static_cast<double>(info->rate)
                          : -1;
    // `info` points into `vf`, so the length is worked out before this frees it.
    ov_clear(&vf);
    if (ms < 0)
        error = "unreadable Ogg Vorbis stream";
    return ms;
}

std::string seconds(double ms) {
    return std::to_string(static_cast<long long>(ms / 1000)) + " s";
}

}  // namespace

// The first four bytes decide the format, not the file's name. Input shorter than that matches
// neither kind and ends in the error.
double VirtualAudio::decodedLengthOfBytesMs(std::string_view bytes, std::string& error) {
    const std::string_view kind = bytes.substr(0, 4);
    if (kind == "RIFF")
        return wavLengthMs(bytes, error);
    if (kind == "OggS")
        return vorbisLengthMs(bytes, error);
    error = "neither WAV nor Ogg Vorbis";
    return -1;
}

double VirtualAudio::decodedLengthMs(const std::filesystem::path& file, std::string& error) {
    const FileBytes read = readFile(file, readLimits::kSound);
    if (!read.ok()) {
        error = describe(read.status, readLimits::kSound);
        return -1;
    }
    return decodedLengthOfBytesMs(read.bytes, error);
}

double VirtualAudio::readSound(const std::filesystem::path& file, bool stream, std::string& bytes,
                               std::string& error) {
    FileBytes read = readFile(file, readLimits::kSound);
    if (!read.ok()) {
        error = describe(read.status, readLimits::kSound);
        return -1;
    }
    const double ms = decodedLengthOfBytesMs(read.bytes, error);
    const double limit = stream ? kMaxStreamMs : kMaxSoundMs;
    // A negative length from a failed decode is not over the limit, so it passes through to the
    // return with the decoder's error intact.
    if (ms > limit) {
        error = "it plays " + seconds(ms) + ", over the " + seconds(limit) + " a " +
                (stream ? "stream" : "sound") + " may last";
        return -1;
    }
    // The bytes are handed over only on success; after a failure the caller's string is unchanged.
    if (ms >= 0)
        bytes = std::move(read.bytes);
    return ms;
}

// The file is read and checked in full, but only its length is kept, since that is all that
// playing needs here.
bool VirtualAudio::openSound(std::uint32_t slot, const std::string& file, bool stream, std::string& error) {
    std::string bytes;
    const double ms = readSound(platform_.asset(file), stream, bytes, error);
    if (ms < 0)
        return false;
    lengths_[slot] = ms;
    return true;
}

void VirtualAudio::closeSound(std::uint32_t slot) {
    lengths_.erase(slot);
}

// Playing is just an end posted on the clock at now plus the length. A slot without a stored
// length counts as 0 ms. The play's id goes along to finished(), so the end names the play it
// belongs to and not just the channel.
bool VirtualAudio::startPlay(int channel, std::uint32_t slot, bool, std::uint64_t playId) {
    const double ms = lengths_.count(slot) ? lengths_[slot] : 0;
    auto done = [this, channel, playId] { finished(channel, playId); };
    // A sound without length ends on the next frame, so a callback that replays it cannot spin.
    ends_[channel] = ms > 0 ? clock().post(clock().now() + ms, "sound end", done)
                            : clock().postNextFrame("sound end", done);
    return true;
}

// Withdraws the pending end, so that a halted play does not report finishing later. A channel
// without one is left alone.
void VirtualAudio::haltPlay(int channel, bool) {
    if (auto it = ends_.find(channel); it != ends_.end()) {
        clock().cancel(it->second);
        ends_.erase(it);
    }
}

}  // namespace engine
