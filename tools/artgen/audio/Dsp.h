// Small signal-processing kit shared by the sound recipes: seeded noise, filters, envelopes, plucked
// strings, reverb, level and length tools. Everything is plain data: no globals, safe per thread.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "audio/SoundFile.h"
#include "core/Random.h"

namespace artgen::audio {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

using artgen::Rng;

// The basis the sound recipes hash their names from (their seeds and Ogg stream serials depend on it).
inline constexpr std::uint64_t kSoundHashBasis = 1469598103934665603ull;

// A second-order filter (direct form I), with the usual lowpass, highpass, bandpass and peaking shapes.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad lowpass(double rate, double hz, double q = 0.707);
    static Biquad highpass(double rate, double hz, double q = 0.707);
    static Biquad bandpass(double rate, double hz, double q);  // 0 dB at the centre
    static Biquad peak(double rate, double hz, double q, double gainDb);
    // Changes the shape while keeping the filter's memory (for sweeps).
    void retune(const Biquad& shape);
    float operator()(float x);
};

// A one-pole lowpass, cheap for smoothing and darkening.
struct OnePole {
    double a = 0, y = 0;
    OnePole(double rate, double hz);
    float operator()(float x) { return float(y += a * (x - y)); }
};

double midiHz(double note);  // 69 = A4 = 440 Hz

// Attack-decay-sustain-release level at time t (s) of a note held for `hold` seconds.
double adsr(double t, double hold, double attack, double decay, double sustain, double release);
// A struck sound: linear attack, then exponential decay with time constant tau.
double strike(double t, double attack, double tau);

// Adds `src` into `dst` starting at `at` seconds, growing `dst` when needed.
void mixInto(Sound& dst, const Sound& src, double at, double gain = 1.0);
// Same, but wraps around the end of `dst` (for loops whose tails run into their beginning).
void mixWrapped(std::vector<float>& dst, const std::vector<float>& src, long start, double gain = 1.0);

void applyFilter(Sound& sound, Biquad f);
void applyGain(Sound& sound, double gain);
void fadeIn(Sound& sound, double seconds);
void fadeOut(Sound& sound, double seconds);
// Removes leading and trailing parts quieter than `threshold`, keeping `pad` seconds around the rest.
void trimSilence(Sound& sound, float threshold, double pad);
// Scales to the given peak (linear, e.g. 0.89 = -1 dBFS).
void normalisePeak(Sound& sound, double peak);
// Scales towards an RMS level, never letting the peak exceed `peakCap`.
void normaliseLoudness(Sound& sound, double rms, double peakCap);
// Rounds off peaks above `knee` smoothly towards 1 (transients of plucks and drums), leaving the
// rest untouched.
void softLimit(Sound& sound, double knee);
double peakOf(const Sound& sound);
double rmsOf(const Sound& sound);
// Playback at `factor` times the speed (pitch and tempo together), by cubic interpolation, at `outRate`.
Sound resample(const Sound& in, double factor, int outRate);
// Time-varying speed: `speed(t)` at output time t in seconds (vibrato, pitch bends).
Sound warp(const Sound& in, int outRate, const std::function<double(double)>& speed);

// A plucked string (Karplus-Strong): `damping` < 1 sets how fast it fades, `brightness` 0..1 the
// colour of the excitation.
std::vector<float> pluck(int rate, double hz, double seconds, double damping, double brightness, Rng& rng);

// Mono room reverb (four damped combs and two allpasses). `room` 0..1 sets the tail length.
class Reverb {
  public:
    Reverb(int rate, double room, double damp);
    float operator()(float x);

  private:
    struct Comb {
        std::vector<float> buf;
        size_t at = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> buf;
        size_t at = 0;
    };
    Comb combs_[4];
    Allpass allpasses_[2];
    float feedback_, damp_;
};

// Mixes a reverb into `sound` with `wet` of the reverb, adding `tail` seconds at the end.
void addReverb(Sound& sound, double wet, double room, double tail);

}  // namespace artgen::audio
