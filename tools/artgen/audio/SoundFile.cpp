// WAV and Ogg Vorbis files of mono sounds: writers with fixed bytes, readers for checks and tests.
#include "audio/SoundFile.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace artgen::audio {

namespace {

// Clamps before scaling, since a louder sample would not fit in 16 bits. The factor 32767 keeps
// the range symmetric: 1.0 gives 32767 and -1.0 gives -32767, so -32768 is never written. readWav
// divides by 32768, so a full-scale 1.0 comes back as about 0.99997.
std::int16_t toPcm16(float v) {
    const float c = std::clamp(v, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lrint(c * 32767.0f));
}

// Writes the low byte first by shifting, so the file bytes don't depend on the host's byte order.
// Bits above the lowest 16 are dropped.
void put16(std::string& b, std::uint32_t v) {
    b.push_back(char(v & 0xff));
    b.push_back(char((v >> 8) & 0xff));
}
void put32(std::string& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
// The cast through uint8_t stops a signed char such as 0xFF from widening to a negative number and
// setting the upper bits. There is no bounds check: the caller must make sure at + 1 is inside the
// string.
std::uint32_t get16(const std::string& b, size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}
std::uint32_t get32(const std::string& b, size_t at) {
    return get16(b, at) | get16(b, at + 2) << 16;
}

// Returns false only when the file can't be opened. An empty file gives true with empty bytes, so
// callers check the size themselves.
bool readAll(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void writeAll(const std::filesystem::path& file, const std::string& bytes) {
    // A bare file name has an empty parent path, which is no directory to create.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

// The libogg/libvorbis states of one decode, released in reverse order of their setup.
struct Decoder {
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    // These two states are set up midway through readOgg: the stream needs the serial number of
    // the first page, the dsp and block need all three headers. The flags let the destructor
    // release just what was set up, whichever early return is taken.
    bool streamOpen = false, dspOpen = false;
    Decoder() {
        ogg_sync_init(&sync);
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Decoder() {
        if (dspOpen) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        if (streamOpen) {
            ogg_stream_clear(&stream);
        }
        ogg_sync_clear(&sync);
    }
};

}  // namespace

void writeWav(const Sound& sound, const std::filesystem::path& file) {
    const auto dataBytes = std::uint32_t(sound.s.size() * 2);
    std::string b;
    b.reserve(44 + dataBytes);
    b += "RIFF";
    // The RIFF size counts everything after its own field: 4 for "WAVE", 24 for the fmt chunk, 8
    // for the data chunk's header, then the samples. Three samples make 6 data bytes, a size of 42
    // and a file of 50 bytes.
    put32(b, 36 + dataBytes);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, std::uint32_t(sound.rate));
    // Bytes per second, then bytes per frame and bits per sample; one mono frame is 2 bytes.
    put32(b, std::uint32_t(sound.rate) * 2);
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, dataBytes);
    for (float v : sound.s) {
        put16(b, std::uint16_t(toPcm16(v)));
    }
    writeAll(file, b);
}

// Walks the chunks until "data", skipping unknown ones. Only 16-bit PCM is accepted, and `out` is
// changed only on success.
bool readWav(const std::filesystem::path& file, Sound& out) {
    std::string b;
    if (!readAll(file, b) || b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        return false;
    }
    int channels = 0, bits = 0, rate = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t len = get32(b, at + 4);
        const size_t body = at + 8;
        // The loop condition guarantees body <= b.size(), so this subtraction can't wrap, whereas
        // body + len might on a narrow size_t.
        if (len > b.size() - body) {
            return false;
        }
        if (id == "fmt " && len >= 16) {
            if (get16(b, body) != 1) {
                return false;
            }
            channels = int(get16(b, body + 2));
            rate = int(get32(b, body + 4));
            bits = int(get16(b, body + 14));
        } else if (id == "data") {
            // Also rejects a data chunk that comes before any fmt chunk, as the values are then
            // still 0.
            if (channels < 1 || bits != 16 || rate <= 0) {
                return false;
            }
            const size_t frame = size_t(channels) * 2;
            out.rate = rate;
            // An incomplete last frame is dropped, and the loop below keeps just the first channel
            // of each frame.
            out.s.resize(len / frame);
            for (size_t i = 0; i < out.s.size(); ++i) {
                out.s[i] = float(std::int16_t(get16(b, body + i * frame))) / 32768.0f;
            }
            return true;
        }
        // RIFF chunks are padded to an even length: a 5-byte chunk takes 6 bytes, though its size
        // field says 5.
        at = body + len + (len & 1);
    }
    return false;
}

void writeOgg(const Sound& sound, const std::filesystem::path& file, double quality, std::uint32_t serial) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, sound.rate, float(quality)) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("vorbis encoder refuses rate/quality for " + file.string());
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The serial comes from the caller, not from a random source, so equal input can give equal
    // bytes.
    ogg_stream_init(&os, int(serial));

    std::string bytes;
    ogg_page og;
    auto takePage = [&] {
        bytes.append(reinterpret_cast<const char*>(og.header), size_t(og.header_len));
        bytes.append(reinterpret_cast<const char*>(og.body), size_t(og.body_len));
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComment);
    ogg_stream_packetin(&os, &headerCode);
    // Flushing forces the headers out now, so that audio starts on a fresh page as Vorbis
    // requires.
    while (ogg_stream_flush(&os, &og) != 0) {
        takePage();
    }

    constexpr size_t kChunk = 4096;
    size_t at = 0;
    bool eos = false;
    while (!eos) {
        const size_t n = std::min(kChunk, sound.s.size() - at);
        if (n == 0) {
            // A count of 0 tells the encoder that the input has ended, and leads to the page that
            // sets `eos`. 10000 samples go in as 4096, 4096, 1808 and then 0; an empty sound goes
            // straight to 0.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i) {
                buf[0][i] = std::clamp(sound.s[at + i], -1.0f, 1.0f);
            }
            vorbis_analysis_wrote(&vd, int(n));
            at += n;
        }
        // One chunk may yield no block or several, so everything ready is drained before more
        // input goes in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og) != 0) {
                    takePage();
                    eos = ogg_page_eos(&og) != 0;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    writeAll(file, bytes);
}

// Decodes the whole file from memory and keeps the first channel. Unlike readWav, a failure
// partway can leave `out` with its samples cleared or partly filled.
bool readOgg(const std::filesystem::path& file, Sound& out) {
    std::string bytes;
    if (!readAll(file, bytes) || bytes.size() < 4 || bytes.compare(0, 4, "OggS") != 0) {
        return false;
    }
    Decoder d;
    char* buf = ogg_sync_buffer(&d.sync, long(bytes.size()));
    std::memcpy(buf, bytes.data(), bytes.size());
    ogg_sync_wrote(&d.sync, long(bytes.size()));

    int headers = 0;
    ogg_int64_t lastGranule = -1;
    bool ended = false;
    out.s.clear();
    ogg_page og;
    while (!ended) {
        const int got = ogg_sync_pageout(&d.sync, &og);
        if (got == 0) {
            break;  // no more whole pages
        }
        if (got < 0) {
            return false;  // bytes skipped: damaged stream
        }
        if (!d.streamOpen) {
            ogg_stream_init(&d.stream, ogg_page_serialno(&og));
            d.streamOpen = true;
        }
        // Fails for a page with another serial number, so files with several interleaved streams
        // are rejected.
        if (ogg_stream_pagein(&d.stream, &og) != 0) {
            return false;
        }
        ogg_packet op;
        for (int r; (r = ogg_stream_packetout(&d.stream, &op)) != 0;) {
            if (r < 0) {
                return false;
            }
            // The first three packets are the Vorbis headers; the decoder can be set up only after
            // the third.
            if (headers < 3) {
                if (vorbis_synthesis_headerin(&d.info, &d.comment, &op) != 0) {
                    return false;
                }
                if (++headers == 3) {
                    if (vorbis_synthesis_init(&d.dsp, &d.info) != 0) {
                        return false;
                    }
                    vorbis_block_init(&d.dsp, &d.block);
                    d.dspOpen = true;
                }
                continue;
            }
            if (vorbis_synthesis(&d.block, &op) == 0) {
                vorbis_synthesis_blockin(&d.dsp, &d.block);
            }
            float** pcm = nullptr;
            for (int n; (n = vorbis_synthesis_pcmout(&d.dsp, &pcm)) > 0;) {
                out.s.insert(out.s.end(), pcm[0], pcm[0] + n);
                // Marks the samples as consumed; without it pcmout would return the same ones
                // again.
                vorbis_synthesis_read(&d.dsp, n);
            }
        }
        // A position of -1 means that no packet ends on this page, so the previous one stays
        // valid.
        if (ogg_page_granulepos(&og) >= 0) {
            lastGranule = ogg_page_granulepos(&og);
        }
        ended = ogg_page_eos(&og) != 0;
    }
    // Without an end-of-stream page the file was cut short, even if all its pages so far were
    // intact.
    if (headers < 3 || !ended) {
        return false;
    }
    // The last block can decode to more samples than were encoded; the final granule position
    // holds the true length.
    if (lastGranule >= 0 && size_t(lastGranule) < out.s.size()) {
        out.s.resize(size_t(lastGranule));
    }
    out.rate = int(d.info.rate);
    return true;
}

// Picks the reader by the first four bytes, not by the file extension. Anything that isn't Ogg
// goes to readWav, which checks its own signature.
bool readSound(const std::filesystem::path& file, Sound& out) {
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4)) {
        return false;
    }
    in.close();
    if (std::memcmp(magic, "OggS", 4) == 0) {
        return readOgg(file, out);
    }
    return readWav(file, out);
}

}  // namespace artgen::audio
