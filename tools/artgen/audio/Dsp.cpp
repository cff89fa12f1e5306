// The signal-processing kit of the sound recipes.
#include "audio/Dsp.h"

#include <algorithm>
#include <cmath>

namespace artgen::audio {

namespace {

// Dividing through by a0 makes the recursion's leading coefficient 1, which is why operator()
// carries no a0 term.
Biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}

struct Angles {
    double cosw, alpha;
};
Angles angles(double rate, double hz, double q) {
    // Clamping keeps w strictly between 0 and pi, so sin(w) and alpha stay positive for a positive
    // q. At 44100 Hz, a request for 30000 Hz is designed at 21609 Hz.
    const double w = kTwoPi * std::clamp(hz, 1.0, rate * 0.49) / rate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}

}  // namespace

// The numerator and denominator both sum to 2 - 2c, so a steady signal passes with gain 1.
Biquad Biquad::lowpass(double rate, double hz, double q) {
    const auto [c, a] = angles(rate, hz, q);
    return normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::highpass(double rate, double hz, double q) {
    const auto [c, a] = angles(rate, hz, q);
    return normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

// The gain at hz is 1 whatever q is; q only sets how wide the band around it is.
Biquad Biquad::bandpass(double rate, double hz, double q) {
    const auto [c, a] = angles(rate, hz, q);
    return normalised(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::peak(double rate, double hz, double q, double gainDb) {
    const auto [c, a] = angles(rate, hz, q);
    // Half the decibels go into g because the numerator multiplies by it and the denominator
    // divides by it, giving g * g at the centre. For 6 dB, g is about 1.41 and the centre gain
    // about 2.
    const double g = std::pow(10.0, gainDb / 40.0);
    return normalised(1 + a * g, -2 * c, 1 - a * g, 1 + a / g, -2 * c, 1 - a / g);
}

// Takes over the coefficients only. The past samples x1, x2, y1 and y2 stay, so a filter can be
// swept in the middle of a sound without restarting from silence.
void Biquad::retune(const Biquad& shape) {
    b0 = shape.b0;
    b1 = shape.b1;
    b2 = shape.b2;
    a1 = shape.a1;
    a2 = shape.a2;
}

float Biquad::operator()(float x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older slot is filled before the newer one is overwritten; swapped, both would hold the
    // same sample.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return float(y);
}

OnePole::OnePole(double rate, double hz) : a(1.0 - std::exp(-kTwoPi * hz / rate)) {}

double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double adsr(double t, double hold, double attack, double decay, double sustain, double release) {
    // The level while the note is held. A zero attack or decay skips its branch, so neither is
    // ever a divisor of zero.
    auto held = [&](double u) {
        if (u < attack) {
            return u / attack;
        }
        if (u < attack + decay) {
            return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        }
        return sustain;
    };
    if (t < 0) {
        return 0;
    }
    if (t < hold) {
        return held(t);
    }
    const double r = t - hold;
    // The release starts from the level reached at hold, so a note let go early does not jump.
    // With attack 0.1 and hold 0.05 it falls from 0.5, not from sustain.
    return r < release ? held(hold) * (1.0 - r / release) : 0.0;
}

double strike(double t, double attack, double tau) {
    if (t < 0) {
        return 0;
    }
    return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}

// Adds src from `at` seconds on, lengthening dst where needed. A negative time counts as 0, and
// src.rate is not consulted, so both sounds need the same rate.
void mixInto(Sound& dst, const Sound& src, double at, double gain) {
    const auto start = size_t(std::max(0.0, std::round(at * dst.rate)));
    if (dst.s.size() < start + src.s.size()) {
        dst.s.resize(start + src.s.size(), 0.0f);
    }
    for (size_t i = 0; i < src.s.size(); ++i) {
        dst.s[start + i] += float(gain * src.s[i]);
    }
}

void mixWrapped(std::vector<float>& dst, const std::vector<float>& src, long start, double gain) {
    const long n = long(dst.size());
    if (n == 0) {
        return;
    }
    // The % operator keeps the sign of a negative start, hence the second step: for n = 10, -3
    // becomes 7. A src longer than dst goes round again and adds onto itself.
    long at = ((start % n) + n) % n;
    for (float v : src) {
        dst[size_t(at)] += float(gain * v);
        if (++at == n) {
            at = 0;
        }
    }
}

// The filter is taken by value, so the caller's copy keeps its own history.
void applyFilter(Sound& sound, Biquad f) {
    for (float& v : sound.s) {
        v = f(v);
    }
}

void applyGain(Sound& sound, double gain) {
    for (float& v : sound.s) {
        v = float(v * gain);
    }
}

void fadeIn(Sound& sound, double seconds) {
    const size_t n = std::min(sound.s.size(), size_t(seconds * sound.rate));
    for (size_t i = 0; i < n; ++i) {
        // The first sample becomes 0 and the ramp stops just short of 1: for n = 4 the factors are
        // 0, 0.25, 0.5 and 0.75. fadeOut mirrors this and ends on 0.
        sound.s[i] *= float(double(i) / double(n));
    }
}

void fadeOut(Sound& sound, double seconds) {
    const size_t n = std::min(sound.s.size(), size_t(seconds * sound.rate));
    const size_t from = sound.s.size() - n;
    for (size_t i = 0; i < n; ++i) {
        sound.s[from + i] *= float(double(n - 1 - i) / double(n));
    }
}

void trimSilence(Sound& sound, float threshold, double pad) {
    const auto loud = [&](float v) { return std::fabs(v) >= threshold; };
    const auto first = std::find_if(sound.s.begin(), sound.s.end(), loud);
    if (first == sound.s.end()) {
        sound.s.clear();
        return;
    }
    // base() points one past the last loud sample, so `to` is an exclusive end. With samples 20 to
    // 59 loud and padN 5, samples 15 to 64 remain.
    const auto last = std::find_if(sound.s.rbegin(), sound.s.rend(), loud).base();
    const auto padN = long(pad * sound.rate);
    const long from = std::max(0L, long(first - sound.s.begin()) - padN);
    const long to = std::min(long(sound.s.size()), long(last - sound.s.begin()) + padN);
    sound.s = std::vector<float>(sound.s.begin() + from, sound.s.begin() + to);
}

void softLimit(Sound& sound, double knee) {
    const double room = 1.0 - knee;
    for (float& v : sound.s) {
        const double a = std::fabs(v);
        if (a > knee) {
            // The curve leaves the knee with slope 1, so there is no corner there, and levels off
            // towards 1. With knee 0.8, a sample of 1.2 comes out near 0.993.
            v = float(std::copysign(knee + room * std::tanh((a - knee) / room), v));
        }
    }
}

double peakOf(const Sound& sound) {
    double p = 0;
    for (float v : sound.s) {
        p = std::max(p, double(std::fabs(v)));
    }
    return p;
}

double rmsOf(const Sound& sound) {
    if (sound.s.empty()) {
        return 0;
    }
    double sum = 0;
    for (float v : sound.s) {
        sum += double(v) * v;
    }
    return std::sqrt(sum / double(sound.s.size()));
}

void normalisePeak(Sound& sound, double peak) {
    const double p = peakOf(sound);
    if (p > 0) {
        applyGain(sound, peak / p);
    }
}

void normaliseLoudness(Sound& sound, double rms, double peakCap) {
    const double r = rmsOf(sound), p = peakOf(sound);
    if (r > 0 && p > 0) {
        // The smaller gain wins, so the peak cap takes precedence over the loudness. With rms 0.1
        // wanted at 0.2 and peak 0.6 capped at 0.9, the gain is 1.5 and the rms ends at 0.15.
        applyGain(sound, std::min(rms / r, peakCap / p));
    }
}

namespace {

// Reads between samples with a cubic through the four neighbours. A whole position returns its
// sample exactly, and positions beyond either end read as 0.
float cubicAt(const std::vector<float>& s, double pos) {
    const auto i = long(std::floor(pos));
    const double f = pos - double(i);
    auto at = [&](long k) { return (k < 0 || k >= long(s.size())) ? 0.0 : double(s[size_t(k)]); };
    const double y0 = at(i - 1), y1 = at(i), y2 = at(i + 1), y3 = at(i + 2);
    const double a = -0.5 * y0 + 1.5 * y1 - 1.5 * y2 + 0.5 * y3;
    const double b = y0 - 2.5 * y1 + 2 * y2 - 0.5 * y3;
    const double c = -0.5 * y0 + 0.5 * y2;
    return float(((a * f + b) * f + c) * f + y1);
}

}  // namespace

// A factor of 2 raises the pitch an octave and halves the duration.
Sound resample(const Sound& in, double factor, int outRate) {
    return warp(in, outRate, [factor](double) { return factor; });
}

Sound warp(const Sound& in, int outRate, const std::function<double(double)>& speed) {
    Sound out;
    out.rate = outRate;
    const double step = double(in.rate) / outRate;
    const double end = double(in.s.size());
    // speed receives the output time in seconds and must stay positive on the whole, or pos never
    // reaches the end.
    for (double pos = 0; pos < end;) {
        out.s.push_back(cubicAt(in.s, pos));
        pos += step * speed(double(out.s.size()) / outRate);
    }
    return out;
}

// A plucked string: a delay line one period long starts as filtered noise and is softened on each
// pass round.
std::vector<float> pluck(int rate, double hz, double seconds, double damping, double brightness, Rng& rng) {
    // At 44100 Hz and 440 Hz the period is 100.23 samples. The line holds 100, which alone would
    // sound at 441 Hz, and the allpass supplies the remaining 0.23.
    const double period = rate / hz;
    const auto len = size_t(std::max(2.0, std::floor(period)));
    const double frac = period - double(len);  // tuned by a first-order allpass
    const double ap = (1.0 - frac) / (1.0 + frac);
    std::vector<float> line(len);
    OnePole tone(rate, 400.0 + brightness * 9000.0);
    for (float& v : line) {
        v = tone(float(rng.noise()));
    }
    std::vector<float> out(size_t(seconds * rate));
    size_t at = 0;
    double prev = 0, apIn = 0, apOut = 0;
    const double blend = 0.5 + 0.45 * brightness;  // how much of the newest sample the averaging keeps
    for (float& o : out) {
        const double cur = line[at];
        o = float(cur);
        // Averaging neighbours wears down high partials faster than low ones, while damping below
        // 1 makes the whole string die away.
        const double avg = damping * (blend * cur + (1.0 - blend) * prev);
        prev = cur;
        const double tuned = ap * (avg - apOut) + apIn;
        apIn = avg;
        apOut = tuned;
        line[at] = float(tuned);
        at = (at + 1) % len;
    }
    return out;
}

// A room from 0 to 1 gives a feedback from 0.7 to 0.96; it has to stay below 1 for the echoes to
// fade.
Reverb::Reverb(int rate, double room, double damp) : feedback_(float(0.7 + 0.26 * room)), damp_(float(damp)) {
    // The lengths are in samples at 44100 Hz and are scaled so the delay times hold at other
    // rates.
    const double scale = rate / 44100.0;
    const int combLengths[4] = {1557, 1617, 1491, 1422};
    const int allpassLengths[2] = {556, 441};
    for (int i = 0; i < 4; ++i) {
        combs_[i].buf.assign(size_t(combLengths[i] * scale), 0.0f);
    }
    for (int i = 0; i < 2; ++i) {
        allpasses_[i].buf.assign(size_t(allpassLengths[i] * scale), 0.0f);
    }
}

float Reverb::operator()(float x) {
    float sum = 0;
    for (Comb& c : combs_) {
        const float y = c.buf[c.at];
        // Smoothing inside the loop dulls each further echo; a higher damp_ dulls it more.
        c.store = y * (1.0f - damp_) + c.store * damp_;
        c.buf[c.at] = x * 0.25f + c.store * feedback_;
        c.at = (c.at + 1) % c.buf.size();
        sum += y;
    }
    for (Allpass& a : allpasses_) {
        const float b = a.buf[a.at];
        // The buffer must take the incoming sum before the next line replaces it with this stage's
        // output, which feeds the following allpass.
        a.buf[a.at] = sum + b * 0.5f;
        sum = b - sum;
        a.at = (a.at + 1) % a.buf.size();
    }
    return sum;
}

void addReverb(Sound& sound, double wet, double room, double tail) {
    // The added silence gives the echoes room to ring on after the last input sample.
    sound.s.resize(sound.s.size() + size_t(tail * sound.rate), 0.0f);
    Reverb r(sound.rate, room, 0.35);
    for (float& v : sound.s) {
        v = float((1.0 - wet) * v + wet * r(v));
    }
}

}  // namespace artgen::audio
