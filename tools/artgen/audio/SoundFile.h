// Mono sample buffers and their files: 16-bit PCM WAV and Ogg Vorbis, written and read back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace artgen::audio {

// A mono sound: samples in [-1, 1] at `rate` samples per second.
struct Sound {
    int rate = 22050;
    std::vector<float> s;
    double seconds() const { return rate > 0 ? double(s.size()) / rate : 0.0; }
};

// Writes a 16-bit PCM mono WAV (samples clamped to [-1, 1]). Throws on failure.
void writeWav(const Sound& sound, const std::filesystem::path& file);
// Reads a 16-bit PCM WAV (mono, or the first channel of a multi-channel file). False when the file
// is missing or is no WAV of that kind.
bool readWav(const std::filesystem::path& file, Sound& out);

// Encodes Ogg Vorbis (VBR at `quality`, -0.1 to 1) with the given stream serial, so that the same
// samples give the same bytes every time. Throws on failure.
void writeOgg(const Sound& sound, const std::filesystem::path& file, double quality, std::uint32_t serial);
// Decodes a whole Ogg Vorbis file (first channel), trimmed to the length the stream declares. False
// when the file is missing, is no Vorbis stream or is damaged.
bool readOgg(const std::filesystem::path& file, Sound& out);

// Reads either kind by the file's contents.
bool readSound(const std::filesystem::path& file, Sound& out);

}  // namespace artgen::audio
