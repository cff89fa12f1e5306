// Instrument voices: struck bars and bells as sums of decaying partials, strings as Karplus-Strong
// plucks, winds and pads as shaped harmonics, drums as pitch-dropping sines and filtered noise.
#include "audio/Instruments.h"

#include <cmath>
#include <initializer_list>

namespace artgen::audio {

namespace {

// Turns one note request into a mono sample buffer, starting from a switch that picks a recipe of
// constants for the instrument. Struck voices sum decaying sines, plucked ones shape the output of
// pluck, held ones stack harmonics under an ADSR, and drums follow a falling sine. Several recipes
// then layer a noise burst on top or run the buffer through a filter. The shared state is the
// caller's Rng: bursts and plucks advance it, so the order in which notes are rendered affects the
// noise in later ones.
struct Partial {
    double ratio, amp, tau;  // frequency ratio to the fundamental, level, decay time constant (s)
};

// A struck bar or bell: partials above the audible band of the rate are left out. Higher notes ring
// shorter, as real bars do.
std::vector<float> struck(int rate, double hz, double vel, std::initializer_list<Partial> partials,
                          double attack) {
    // Relative to A4, so hz must be above zero. At 880 Hz every decay time is multiplied by about
    // 0.81, at 220 Hz by about 1.23.
    const double shorten = std::pow(440.0 / hz, 0.3);
    double longest = 0;
    for (const Partial& p : partials) {
        longest = std::max(longest, p.tau * shorten);
    }
    // Five time constants let the slowest partial fall to e^-5, under 1% of its level, before the
    // buffer ends. Partials skipped below still count towards this length.
    std::vector<float> out(size_t((attack + longest * 5.0) * rate));
    for (const Partial& p : partials) {
        const double f = hz * p.ratio;
        // Keeps partials clear of half the sample rate, where they would alias. At 22050 Hz the
        // limit is 9922.5 Hz, so a 2093 Hz glockenspiel note keeps ratios 1 and 2.76 but drops
        // 5.40 (about 11302 Hz).
        if (f > rate * 0.45) {
            continue;
        }
        // A rotating phasor and a per-sample decay factor: no sin or exp per sample.
        const double w = kTwoPi * f / rate, cw = std::cos(w), sw = std::sin(w);
        const double fall = std::exp(-1.0 / (p.tau * shorten * rate));
        const auto attackN = size_t(attack * rate);
        double re = 1.0, im = 0.0, level = vel * p.amp;
        for (size_t i = 0; i < out.size(); ++i) {
            // An attack shorter than one sample gives attackN = 0, which takes the 1.0 branch and
            // so never divides by zero.
            const double env = i < attackN ? double(i) / double(attackN) : 1.0;
            out[i] += float(level * env * im);
            // Both new coordinates need the old re, hence the temporary; storing re first would
            // distort the rotation. Starting from im = 0 makes each partial begin at a zero
            // crossing.
            const double r = re * cw - im * sw;
            im = re * sw + im * cw;
            re = r;
            // Decay waits for the attack to finish, so the partial reaches its full vel * amp
            // first.
            if (i >= attackN) {
                level *= fall;
            }
        }
    }
    return out;
}

// A short burst of filtered noise, for mallet knocks, breath and drum skins.
void addNoiseBurst(std::vector<float>& out, int rate, Biquad filter, double amp, double attack, double tau,
                   Rng& rng) {
    // The burst is cut at the end of the buffer and never lengthens it. One noise value is drawn
    // per sample written, so a change in length also shifts the random stream for later notes.
    const size_t n = std::min(out.size(), size_t((attack + tau * 6.0) * rate));
    for (size_t i = 0; i < n; ++i) {
        out[i] += float(amp * strike(double(i) / rate, attack, tau) * filter(float(rng.noise())));
    }
}

std::vector<float> plucked(int rate, double hz, double seconds, double damping, double brightness, double vel,
                           Rng& rng) {
    std::vector<float> out = pluck(rate, hz, seconds, damping, brightness, rng);
    // Soft edges: a 3 ms onset keeps the excitation's first spike down, a 50 ms end avoids a click.
    const size_t fade = std::min(out.size(), size_t(0.05 * rate));
    const size_t onset = std::min(out.size(), size_t(0.003 * rate));
    for (size_t i = 0; i < out.size(); ++i) {
        // Runs from 1 at the start of the fade down to 1/fade on the last sample. In a short note
        // it overlaps the onset ramp, and the two multiply.
        double edge = i + fade >= out.size() ? double(out.size() - i) / double(fade) : 1.0;
        if (i < onset) {
            edge *= double(i) / double(onset);
        }
        out[i] = float(out[i] * vel * edge);
    }
    return out;
}

// Harmonic tones with an ADSR, optional vibrato and chorus detune.
struct Held {
    std::vector<double> harmonics;  // levels of harmonics 1, 2, 3, ...
    double attack, decay, sustain, release;
    double vibratoHz = 0, vibratoDepth = 0, vibratoDelay = 0;
    std::vector<double> detuneCents = {0.0};
};

std::vector<float> held(int rate, double hz, double hold, double vel, const Held& h) {
    std::vector<float> out(size_t((hold + h.release) * rate) + 1);
    const double voices = double(h.detuneCents.size());
    for (double cents : h.detuneCents) {
        const double f0 = hz * std::pow(2.0, cents / 1200.0);
        double phase = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / rate;
            // Vibrato eases in over 0.2 s after its delay: the flute's starts at 0.2 s and reaches
            // its full 0.6% depth at 0.4 s.
            const double vibAmount =
                h.vibratoDepth * std::min(1.0, std::max(0.0, (t - h.vibratoDelay) / 0.2));
            const double f = f0 * (1.0 + vibAmount * std::sin(kTwoPi * h.vibratoHz * t));
            // The phase is accumulated because f changes from sample to sample; computing it as f
            // * t would bend the pitch wrongly as t grows.
            phase += kTwoPi * f / rate;
            // Harmonics by the Chebyshev recurrence sin(k x) = 2 cos x sin((k-1) x) - sin((k-2) x).
            const double s1 = std::sin(phase), c2 = 2.0 * std::cos(phase);
            double prev = 0.0, cur = s1, v = 0;
            int k = 1;
            for (double level : h.harmonics) {
                // Tested per sample, since vibrato moves f. The recurrence still advances for a
                // muted harmonic, keeping cur in step with k.
                if (f * k < rate * 0.45) {
                    v += level * cur;
                }
                const double next = c2 * cur - prev;
                prev = cur;
                cur = next;
                ++k;
            }
            // Dividing by the number of voices keeps a detuned stack from being louder than a
            // single voice. The pad's voices at -7, 0 and +7 cents drift in and out of phase,
            // giving a slow beating.
            out[i] += float(vel * v * adsr(t, hold, h.attack, h.decay, h.sustain, h.release) / voices);
        }
    }
    return out;
}

// A skin struck by a hand: the pitch drops quickly from above its resting note.
std::vector<float> drum(int rate, double hz, double tau, double vel, double slapHz, double slap, Rng& rng) {
    std::vector<float> out(size_t(tau * 7.0 * rate));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        // The pitch starts at 1.6 times hz and settles with a 15 ms time constant: a 100 Hz drum
        // begins at 160 Hz and is near 122 Hz after 15 ms.
        phase += kTwoPi * hz * (1.0 + 0.6 * std::exp(-t / 0.015)) / rate;
        out[i] = float(vel * strike(t, 0.001, tau) * std::sin(phase));
    }
    addNoiseBurst(out, rate, Biquad::bandpass(rate, slapHz, 1.2), vel * slap, 0.001, 0.012, rng);
    return out;
}

}  // namespace

// Only Harp, PluckBass, Flute, Pad and Bass use hold; the other voices have lengths of their own,
// so a caller cannot cut them short through it. Shaker and Chug ignore hz as well.
std::vector<float> renderNote(Instrument instrument, int rate, double hz, double hold, double velocity,
                              Rng& rng) {
    const double v = velocity;
    switch (instrument) {
        case Instrument::MusicBox: {
            auto out = struck(rate, hz, v,
                              {{1, 1, 0.9}, {2, 0.2, 0.35}, {5.4, 0.12, 0.06}, {8.9, 0.04, 0.03}}, 0.001);
            addNoiseBurst(out, rate, Biquad::highpass(rate, 4000), v * 0.15, 0.0005, 0.003, rng);
            return out;
        }
        case Instrument::Xylophone: {
            auto out = struck(rate, hz, v, {{1, 1, 0.22}, {3.0, 0.3, 0.07}, {6.0, 0.08, 0.03}}, 0.001);
            addNoiseBurst(out, rate, Biquad::bandpass(rate, hz * 2, 1.0), v * 0.25, 0.0005, 0.004, rng);
            return out;
        }
        case Instrument::Celesta:
            return struck(rate, hz, v, {{1, 1, 0.8}, {2, 0.12, 0.3}, {4, 0.18, 0.12}}, 0.002);
        case Instrument::Glockenspiel:
            return struck(rate, hz, v,
                          {{1, 1, 1.1}, {2.76, 0.4, 0.35}, {5.40, 0.2, 0.14}, {8.93, 0.08, 0.06}}, 0.001);
        case Instrument::Marimba: {
            auto out = struck(rate, hz, v, {{1, 1, 0.45}, {3.9, 0.28, 0.1}, {9.9, 0.05, 0.03}}, 0.003);
            addNoiseBurst(out, rate, Biquad::lowpass(rate, 1500), v * 0.15, 0.001, 0.004, rng);
            return out;
        }
        case Instrument::Bell:
            return struck(
                rate, hz, v,
                {{1, 1, 0.6}, {2.0, 0.5, 0.35}, {3.0, 0.25, 0.2}, {4.2, 0.15, 0.12}, {5.4, 0.08, 0.08}},
                0.001);
        case Instrument::Woodblock:
            return struck(rate, hz, v, {{1, 1, 0.035}, {2.7, 0.4, 0.018}}, 0.0005);
        case Instrument::Harp: {
            // The extra 1.6 s lets the string ring on after the note's written end.
            auto out = plucked(rate, hz, hold + 1.6, 0.9975, 0.45, v, rng);
            OnePole soft(rate, 3500);
            for (float& s : out) {
                s = soft(s);
            }
            return out;
        }
        case Instrument::Pizzicato: {
            auto out = plucked(rate, hz, 0.45, 0.986, 0.55, v, rng);
            Biquad body = Biquad::peak(rate, 420, 1.0, 5);
            for (float& s : out) {
                s = body(s);
            }
            return out;
        }
        case Instrument::Banjo: {
            auto out = plucked(rate, hz, 0.7, 0.992, 0.95, v, rng);
            Biquad twang = Biquad::peak(rate, 2400, 1.4, 6);
            Biquad thin = Biquad::highpass(rate, 160);
            for (float& s : out) {
                s = thin(twang(s));
            }
            return out;
        }
        case Instrument::PluckBass:
            return plucked(rate, hz, hold + 0.25, 0.994, 0.2, v, rng);
        case Instrument::Flute: {
            auto out = held(rate, hz, hold, v, {{1, 0.22, 0.07}, 0.06, 0.1, 0.8, 0.12, 5.0, 0.006, 0.2});
            // Breath gets its own buffer so that it can follow an ADSR before being mixed in at
            // 5%. Its long time constant makes the burst cover the whole note.
            std::vector<float> breath(out.size());
            addNoiseBurst(breath, rate, Biquad::bandpass(rate, hz * 2, 2.5), 1.0, 0.02, hold + 0.1, rng);
            for (size_t i = 0; i < out.size(); ++i) {
                out[i] += float(0.05 * v * breath[i] * adsr(double(i) / rate, hold, 0.05, 0.1, 0.6, 0.1));
            }
            return out;
        }
        case Instrument::Pad: {
            auto out = held(rate, hz, hold, v,
                            {{1, 0.35, 0.15, 0.06}, 0.4, 0.3, 0.8, 0.9, 0.25, 0.003, 0.0, {-7, 0, 7}});
            OnePole soft(rate, 2200);
            for (float& s : out) {
                s = soft(s);
            }
            return out;
        }
        case Instrument::Bass:
            return held(rate, hz, hold, v, {{1, 0.3, 0.1}, 0.01, 0.2, 0.6, 0.12});
        case Instrument::HandDrumLow:
            return drum(rate, hz, 0.16, v, 700, 0.35, rng);
        case Instrument::HandDrumHigh:
            return drum(rate, hz, 0.08, v, 2200, 0.6, rng);
        case Instrument::Kick:
            return drum(rate, hz, 0.12, v, 300, 0.1, rng);
        case Instrument::Shaker: {
            // The buffer sets the length here: the burst would run for 0.158 s but stops at 0.12
            // s, when it has decayed to about 1%.
            std::vector<float> out(size_t(0.12 * rate));
            addNoiseBurst(out, rate, Biquad::highpass(rate, 5500), v, 0.008, 0.025, rng);
            return out;
        }
        case Instrument::Chug: {
            std::vector<float> out(size_t(0.35 * rate));
            addNoiseBurst(out, rate, Biquad::bandpass(rate, 650, 0.7), v, 0.006, 0.06, rng);
            return out;
        }
    }
    // Reached only by a value outside the enumerators, which yields an empty note.
    return {};
}

}  // namespace artgen::audio
