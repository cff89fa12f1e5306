// Building blocks of the effect and object recipes: silence, swept tones and swept noise, at a rate.
#pragma once

#include <cmath>
#include <initializer_list>

#include "audio/Dsp.h"

namespace artgen::audio {

inline Sound blank(int rate, double seconds) {
    return Sound{rate, std::vector<float>(size_t(seconds * rate), 0.0f)};
}

// A tone whose frequency follows `hz(t)` and level `level(t)` (t in seconds), with the given harmonics.
template <class Hz, class Level>
Sound sweep(int rate, double seconds, Hz hz, Level level, std::initializer_list<double> harmonics) {
    Sound s = blank(rate, seconds);
    double phase = 0;
    for (size_t i = 0; i < s.s.size(); ++i) {
        const double t = double(i) / rate;
        const double f = hz(t);
        phase += kTwoPi * f / rate;
        double v = 0;
        int k = 1;
        for (double h : harmonics) {
            if (f * k < rate * 0.45) {
                v += h * std::sin(phase * k);
            }
            ++k;
        }
        s.s[i] = float(v * level(t));
    }
    return s;
}

// Noise through a bandpass whose centre follows `hz(t)`, shaped by `level(t)`.
template <class Hz, class Level>
Sound noiseSweep(int rate, double seconds, double q, Hz hz, Level level, Rng& rng) {
    Sound s = blank(rate, seconds);
    Biquad f = Biquad::bandpass(rate, hz(0.0), q);
    for (size_t i = 0; i < s.s.size(); ++i) {
        const double t = double(i) / rate;
        if (i % 32 == 0) {
            f.retune(Biquad::bandpass(rate, hz(t), q));
        }
        s.s[i] = float(f(float(rng.noise())) * level(t));
    }
    return s;
}

// A buzzy voiced source (harmonics falling as 1/k) at `hz(t)` through formant bandpasses: the raw
// material of animal calls.
template <class Hz, class Level>
Sound voiced(int rate, double seconds, Hz hz, Level level, std::initializer_list<double> formants, double q) {
    Sound src = blank(rate, seconds);
    double phase = 0;
    for (size_t i = 0; i < src.s.size(); ++i) {
        const double t = double(i) / rate;
        const double f = hz(t);
        phase += f / rate;
        phase -= std::floor(phase);
        src.s[i] = float((2.0 * phase - 1.0) * level(t));  // sawtooth
    }
    Sound out = blank(rate, seconds);
    for (double fm : formants) {
        Biquad bp = Biquad::bandpass(rate, fm, q);
        for (size_t i = 0; i < out.s.size(); ++i) {
            out.s[i] += bp(src.s[i]);
        }
    }
    return out;
}

}  // namespace artgen::audio
