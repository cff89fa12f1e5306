// Object sound recipes and the table that gives every picture its recipe. Animals that synthesise well
// (birds, ducks, cats, cows, dogs, squeaks, growls, hisses, dolphins) are built from tones and formant
// filters; calls that would not sound right that way are spoken by the voice as a playful word.
#include "audio/ObjectSounds.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "audio/Dsp.h"
#include "audio/Instruments.h"
#include "audio/Shapes.h"
#include "audio/Speech.h"
#include "catalogue/Translatable.h"
#include "core/Language.h"

namespace artgen::audio {

namespace {

// Every recipe has to return its sound at this rate. The mixing here and the cutting and padding
// in objectSound count samples with V and do not look at the sound's own rate.
constexpr int V = kVoiceRate;

// The table and the layered recipes name just the fields they need, so whatever they leave out
// keeps the default below. An empty {} therefore means pitch 1.0 and count 2, not zero repeats.
struct Params {
    double pitch = 1.0;     // frequency scale, or a base frequency where the recipe says so
    int count = 2;          // repeats (quacks, barks, rings, ...) or a variant number
    // It defaults to an empty string rather than null because tune builds a stream from it and
    // objectRecipeKey appends it without a check.
    const char* text = "";  // the spoken word, or a tune as MIDI notes
    Instrument instrument = Instrument::Bell;
    // The table leaves this null. objectSound fills it in on its own copy of the row's settings
    // just before the recipe runs.
    const Language* language = nullptr;  // the language a spoken word is said in; none for English
};

using Recipe = Sound (*)(const Params&, Rng&);

// The audio:: is needed: this one-argument blank hides the two-argument one of the enclosing
// namespace, so an unqualified call would not find it.
Sound blank(double seconds) {
    return audio::blank(V, seconds);
}
Sound note(Instrument i, double hz, double hold, double vel, Rng& rng) {
    return {V, renderNote(i, V, hz, hold, vel, rng)};
}

// The helpers below take pitch and level as functions of the time in seconds since the start of
// that one sound, not of the mix it lands in. Recipes can thus shape a single call and then place
// it anywhere with mixInto.
template <class Hz, class Level>
Sound tone(double seconds, Hz hz, Level level, std::initializer_list<double> harmonics) {
    return sweep(V, seconds, hz, level, harmonics);
}
template <class Hz, class Level>
Sound hush(double seconds, double q, Hz hz, Level level, Rng& rng) {
    return noiseSweep(V, seconds, q, hz, level, rng);
}
// The formants stay where they are while hz moves, which is what makes the result sound like a
// throat and not like a recording played faster or slower.
template <class Hz, class Level>
Sound voice(double seconds, Hz hz, Level level, std::initializer_list<double> formants, double q) {
    return voiced(V, seconds, hz, level, formants, q);
}

// A voiced source whose one formant moves with `formant(t)` (meows and moos change vowel as they go).
template <class Hz, class Level, class Formant>
Sound vowelGlide(double seconds, Hz hz, Level level, Formant formant, double fixedFormant) {
    // The fixed formant gives a steady layer under the moving one. It uses the same pitch and
    // level functions, so the two layers glide and fade together.
    Sound src = voice(seconds, hz, level, {fixedFormant}, 3.0);
    Sound moving = blank(seconds);
    double phase = 0;
    Biquad bp = Biquad::bandpass(V, formant(0.0), 4.0);
    for (size_t i = 0; i < moving.s.size(); ++i) {
        const double t = double(i) / V;
        // The phase is summed step by step instead of being computed as hz(t) * t, which would
        // bend the pitch wrongly whenever hz changes. Dropping the whole part keeps it between 0
        // and 1 for the sawtooth below.
        phase += hz(t) / V;
        phase -= std::floor(phase);
        // The formant moves slowly compared with a single sample, so new coefficients every 32
        // samples follow it closely enough and spare the work of computing them each time.
        if (i % 32 == 0) {
            bp.retune(Biquad::bandpass(V, formant(t), 4.0));
        }
        // 2 * phase - 1 is a sawtooth from -1 to 1. Its many harmonics give the band-pass
        // something to pick out wherever the formant happens to be.
        moving.s[i] = bp(float((2.0 * phase - 1.0) * level(t)));
    }
    mixInto(src, moving, 0, 1.2);
    return src;
}

// ---- animals ----

Sound chirp(const Params& p, Rng& rng) {
    Sound s = blank(1.2);
    double at = 0.02;
    for (int k = 0; k < p.count; ++k) {
        // At pitch 1 the low end lies between 2300 and 2800 Hz and the high end is 1.3 to 1.6
        // times that, so a chirp reaches 4480 Hz at most.
        const double lo = p.pitch * rng.range(2300, 2800), hi = lo * rng.range(1.3, 1.6);
        // About six chirps in ten rise from lo to hi; the others run the same span downwards.
        const bool up = rng.uniform() < 0.6;
        const double len = rng.range(0.06, 0.11);
        Sound c = tone(
            len, [=](double t) { return up ? lo + (hi - lo) * t / len : hi - (hi - lo) * t / len; },
            [=](double t) { return std::sin(kPi * t / len); }, {1.0, 0.15});
        mixInto(s, c, at);
        // The longer pause after every third chirp groups them into phrases: a count of 8 is heard
        // as three, three and two.
        at += len + (k % 3 == 2 ? 0.18 : 0.04);
    }
    return s;
}

// Each quack sinks slightly, from 280 Hz to about 251 Hz over its 0.24 s at pitch 1, through three
// fixed formants that give the nasal colour. Quacks start 0.3 s apart and so never overlap.
Sound quack(const Params& p, Rng&) {
    Sound s = blank(0.32 * p.count + 0.2);
    for (int k = 0; k < p.count; ++k) {
        Sound q = voice(
            0.24, [&](double t) { return p.pitch * (280.0 - 120.0 * t); },
            [](double t) { return strike(t, 0.012, 0.09); }, {950, 1750, 2800}, 4.0);
        // The last quack is at full level and those before it at 0.85, so the call ends on its
        // accent.
        mixInto(s, q, 0.3 * k, k == p.count - 1 ? 1.0 : 0.85);
    }
    return s;
}

// Pitch and vowel open and close together. The power of 0.7 moves the pitch peak of 740 Hz forward
// to about 0.35 s, and the formant reaches its own peak of 1800 Hz at nearly the same moment.
// After 0.71 s the min holds the formant at 700 Hz, the closed end of the call.
Sound meow(const Params& p, Rng&) {
    const double len = 0.95;
    return vowelGlide(
        len, [&](double t) { return p.pitch * (480.0 + 260.0 * std::sin(kPi * std::pow(t / len, 0.7))); },
        [&](double t) { return adsr(t, len - 0.2, 0.06, 0.2, 0.8, 0.2); },
        [&](double t) { return 700.0 + 1100.0 * std::sin(kPi * std::min(1.0, t / (0.75 * len))); }, 3000.0);
}

// The vowel opens once and stays open: the formant climbs from 280 to 780 Hz in the first half
// second and is then held by the min. Meanwhile the pitch swells from 105 to 130 Hz and back.
Sound moo(const Params& p, Rng&) {
    const double len = 1.6;
    Sound s = vowelGlide(
        len, [&](double t) { return p.pitch * (105.0 + 25.0 * std::sin(kPi * t / len)); },
        [&](double t) { return adsr(t, len - 0.35, 0.2, 0.3, 0.85, 0.35); },
        [&](double t) { return 280.0 + 500.0 * std::min(1.0, t / 0.5); }, 850.0);
    // The sawtooth source still carries harmonics far above the formants; cutting them at 2000 Hz
    // takes away the buzz and leaves a dark, round call.
    applyFilter(s, Biquad::lowpass(V, 2000));
    return s;
}

Sound bark(const Params& p, Rng& rng) {
    Sound s = blank(0.3 * p.count + 0.3);
    for (int k = 0; k < p.count; ++k) {
        Sound b = voice(
            0.18, [&](double t) { return p.pitch * (560.0 - 900.0 * t); },
            [](double t) { return strike(t, 0.006, 0.05); }, {1100, 2100}, 3.0);
        Sound rough = hush(
            0.18, 1.5, [](double) { return 1400.0; }, [](double t) { return strike(t, 0.004, 0.03); }, rng);
        // The noise is mixed into the bark before the bark is placed, so both parts share one
        // start time.
        mixInto(b, rough, 0, 0.5);
        // From the third bark on there is an extra quarter second of delay. A count of 3 barks at
        // 0, 0.25 and 0.75 s: two quick ones, a pause, then one more.
        mixInto(s, b, 0.25 * k + (k >= 2 ? 0.25 : 0.0));
    }
    return s;
}

// Each squeak climbs an octave, from 1300 to 2600 Hz at pitch 1, under a half-sine level that
// starts and ends at zero. Lengths and gaps are random so that a row of squeaks does not sound
// mechanical.
Sound squeak(const Params& p, Rng& rng) {
    Sound s = blank(1.2);
    double at = 0.02;
    for (int k = 0; k < p.count; ++k) {
        const double len = rng.range(0.1, 0.18);
        Sound q = tone(
            len, [&](double t) { return p.pitch * (1300.0 + 1300.0 * t / len); },
            [&](double t) { return std::sin(kPi * t / len); }, {1.0, 0.2, 0.05});
        mixInto(s, q, at);
        at += len + rng.range(0.05, 0.15);
    }
    return s;
}

Sound growl(const Params& p, Rng& rng) {
    // Here count picks a length instead of a number of repeats: 1 gives a short growl of 1.1 s,
    // anything above it a long one of 1.8 s.
    const double len = p.count > 1 ? 1.8 : 1.1;
    OnePole rough(V, 35);
    std::vector<float> am(size_t(len * V));
    // Noise smoothed by a 35 Hz low-pass becomes an irregular slow flutter, which roughens the
    // level below. The smoothing takes away most of the noise's strength, so the factor of 4
    // brings it back to a useful size.
    for (float& a : am) {
        a = rough(float(rng.noise())) * 4.0f;
    }
    Sound s = voice(
        len, [&](double t) { return p.pitch * (95.0 + 25.0 * std::sin(kPi * t / len)); },
        [&](double t) {
            // The level function is given a time and not a sample number, so the flutter is looked
            // up by index. The min keeps a time that rounds to the very end from reading past the
            // last element.
            const size_t i = std::min(am.size() - 1, size_t(t * V));
            return adsr(t, len - 0.5, 0.25, 0.3, 0.8, 0.5) * (0.65 + 0.35 * am[i]);
        },
        {420, 800, 1500}, 2.0);
    applyFilter(s, Biquad::lowpass(V, 1800));
    return s;
}

// Bursts of 0.55 s start 0.65 s apart, which leaves a short breath between them. Two of them end
// at 1.2 s, inside the 1.4 s buffer.
Sound hiss(const Params& p, Rng& rng) {
    Sound s = blank(1.4);
    for (int k = 0; k < p.count; ++k) {
        Sound h = hush(
            0.55, 1.0, [&](double) { return 6000.0 * p.pitch; },
            [](double t) { return adsr(t, 0.4, 0.08, 0.1, 0.8, 0.15); }, rng);
        mixInto(s, h, 0.65 * k);
    }
    return s;
}

// Three whistles sweep up from 4200 to 6400 Hz and back at pitch 1, with a quick 18 Hz warble of
// 300 Hz on top. A run of clicks is laid over them, and pitch does not affect the clicks.
Sound dolphin(const Params& p, Rng& rng) {
    Sound s = blank(1.8);
    for (int k = 0; k < 3; ++k) {
        const double len = rng.range(0.25, 0.4);
        Sound w = tone(
            len,
            [&](double t) {
                return p.pitch *
                       (4200.0 + 2200.0 * std::sin(kPi * t / len) + 300.0 * std::sin(kTwoPi * 18.0 * t));
            },
            [&](double t) { return std::sin(kPi * t / len); }, {1.0});
        mixInto(s, w, 0.05 + 0.5 * k, 0.6);
    }
    for (int c = 0; c < 24; ++c) {
        Sound click = hush(
            0.01, 1.0, [](double) { return 5000.0; }, [](double t) { return strike(t, 0.0003, 0.0015); },
            rng);
        // The squared term stretches the gaps, so the clicks slow down as they go: the first two
        // are about 12 ms apart and the last two about 30 ms, ending near 0.84 s.
        mixInto(s, click, 0.35 + 0.012 * c + 0.0004 * c * c, 0.6);
    }
    return s;
}

// Three short, level clucks at 0, 0.14 and 0.28 s lead to a longer, rising one. The last is held
// back by an extra 0.1 s and starts at 0.52 s, which gives the call its punch line.
Sound cluck(const Params& p, Rng&) {
    Sound s = blank(1.2);
    for (int k = 0; k < 4; ++k) {
        const bool last = k == 3;
        const double len = last ? 0.22 : 0.08;
        Sound c = voice(
            len, [&](double t) { return p.pitch * (last ? 380.0 + 300.0 * t : 330.0); },
            [&](double t) { return strike(t, 0.005, last ? 0.08 : 0.025); }, {750, 1600}, 3.0);
        mixInto(s, c, 0.14 * k + (last ? 0.1 : 0.0));
    }
    return s;
}

// The pitch rises during each honk, from 430 to 486 Hz at pitch 1. The 0.2 s hold and 0.08 s
// release fill the 0.28 s exactly, so a honk fades out instead of being cut.
Sound honk(const Params& p, Rng&) {
    Sound s = blank(0.38 * p.count + 0.2);
    for (int k = 0; k < p.count; ++k) {
        Sound h = voice(
            0.28, [&](double t) { return p.pitch * (430.0 + 200.0 * t); },
            [](double t) { return adsr(t, 0.2, 0.02, 0.05, 0.8, 0.08); }, {950, 2300}, 3.0);
        mixInto(s, h, 0.36 * k);
    }
    return s;
}

Sound grunt(const Params& p, Rng& rng) {
    Sound s = blank(1.3);
    for (int k = 0; k < p.count; ++k) {
        // Drawn once per grunt, outside the pitch function, so each grunt is a little higher or
        // lower than its neighbour but steady in itself.
        const double wobble = rng.range(0.9, 1.1);
        Sound g = voice(
            0.42, [&](double t) { return p.pitch * wobble * (75.0 + 15.0 * std::sin(kPi * t / 0.42)); },
            [](double t) { return adsr(t, 0.3, 0.05, 0.1, 0.8, 0.12); }, {260, 620}, 2.0);
        mixInto(s, g, 0.5 * k);
    }
    return s;
}

// A bubble is a very short sine blip whose pitch rises to 2.2 times its start. Start times are
// random, so bubbles may overlap; the latest one ends by 1.37 s, inside the buffer.
Sound bubbles(const Params& p, Rng& rng) {
    Sound s = blank(1.5);
    for (int k = 0; k < p.count; ++k) {
        const double f0 = p.pitch * rng.range(300, 900), len = rng.range(0.03, 0.07);
        Sound b = tone(
            len, [=](double t) { return f0 * (1.0 + 1.2 * t / len); },
            [=](double t) { return std::sin(kPi * t / len); }, {1.0});
        mixInto(s, b, rng.range(0.0, 1.3), rng.range(0.4, 1.0));
    }
    return s;
}

// ---- vehicles ----

// Firing pulses whose rate revs up and back down; `count` adds that many horn beeps at the end.
Sound engine(const Params& p, Rng& rng) {
    const double len = 1.9;
    Sound s = blank(len);
    double phase = 0;
    Biquad body = Biquad::lowpass(V, 700.0 * p.pitch, 2.0);
    for (size_t i = 0; i < s.s.size(); ++i) {
        const double t = double(i) / V;
        // The sine goes through half a turn in 1.3 s, so the revs peak at 0.65 s and are back at
        // idle by 1.3 s. The min then holds them there until the end.
        const double rev = std::sin(kPi * std::min(1.0, t / 1.3));
        // The firing rate runs from 28 to 68 pulses a second, scaled by pitch. At a pitch of 0.6
        // that is about 17 to 41, slow enough to hear the single thuds.
        phase += p.pitch * (28.0 + 40.0 * rev) / V;
        const double frac = phase - std::floor(phase);
        // One firing is a half-sine bump in the first 12 percent of the cycle, with silence for
        // the rest. Because the bump is a share of the cycle, it shortens as the engine speeds up.
        const double pulse = frac < 0.12 ? std::sin(kPi * frac / 0.12) : 0.0;
        // Pulses and a little noise go through the same resonant low-pass, so they sound like one
        // engine body. The level is applied after the filter so that its ringing fades out too.
        s.s[i] = body(float(pulse + 0.1 * rng.noise())) * float(adsr(t, len - 0.4, 0.1, 0.2, 0.8, 0.4));
    }
    for (int k = 0; k < p.count; ++k) {
        Sound beep = tone(
            0.15, [](double) { return 988.0; },
            [](double t) { return adsr(t, 0.12, 0.005, 0.01, 0.9, 0.02); }, {1.0, 0.4, 0.2});
        // The beeps start at 1.0 s, when the revs are falling. Three of them start at 1.0, 1.25
        // and 1.5 s and still fit in the 1.9 s buffer.
        mixInto(s, beep, 1.0 + 0.25 * k, 0.3);
    }
    return s;
}

// A horn of `count` toots on a two-note chord based at `pitch` Hz.
Sound horn(const Params& p, Rng&) {
    // A single toot is long, like a ship's; with more than one, each is a short 0.32 s.
    const double toot = p.count == 1 ? 1.4 : 0.32;
    Sound s = blank(p.count * (toot + 0.12) + 0.2);
    for (int k = 0; k < p.count; ++k) {
        // 1.26 is close to a major third, so a 220 Hz horn also sounds about 277 Hz. Each of the
        // two notes is mixed at half level because they sound at the same time.
        for (double ratio : {1.0, 1.26}) {
            Sound h = tone(
                toot, [&](double) { return p.pitch * ratio; },
                [&](double t) { return adsr(t, toot - 0.08, 0.02, 0.05, 0.85, 0.08); },
                {1.0, 0.7, 0.5, 0.4, 0.3, 0.2, 0.15});
            mixInto(s, h, k * (toot + 0.12), 0.5);
        }
    }
    applyFilter(s, Biquad::lowpass(V, 3000));
    return s;
}

// Sirens: 0 a two-tone "nee-naw", 1 a rising and falling wail, 2 a wail with a clanging bell.
Sound siren(const Params& p, Rng& rng) {
    const double len = 2.2;
    Sound s = tone(
        len,
        [&](double t) {
            // The tanh flattens the sine into two plateaus, 660 and 880 Hz, with a short slide
            // between them. A full pair takes 0.9 s.
            if (p.count == 0) {
                return 770.0 + 110.0 * std::tanh(12.0 * std::sin(kTwoPi * t / 0.9));  // "nee-naw", gliding
            }
            // Each wail climbs from 650 to 1200 Hz and falls back in 1.1 s. The half sine is zero
            // at both ends, so the pitch does not jump when fmod starts again, and exactly two
            // wails fill the 2.2 s.
            return 650.0 + 550.0 * std::sin(kPi * std::fmod(t, 1.1) / 1.1);
        },
        [&](double t) { return adsr(t, len - 0.2, 0.03, 0.1, 0.9, 0.2); }, {1.0, 0.3, 0.15, 0.08});
    if (p.count == 2) {
        for (int k = 0; k < 8; ++k) {
            mixInto(s, note(Instrument::Bell, 1500, 0.05, 0.35, rng), 0.05 + 0.25 * k);
        }
    }
    applyFilter(s, Biquad::lowpass(V, 4000));
    return s;
}

Sound train(const Params&, Rng& rng) {
    Sound s = blank(2.0);
    for (int k = 0; k < 10; ++k) {
        // Strong and weak chugs alternate, which gives the wheels their two-beat rhythm.
        mixInto(s, note(Instrument::Chug, 0, 0.2, k % 2 == 0 ? 0.9 : 0.6, rng), 0.16 * k);
    }
    // Two whistles, a short one at 0.4 s and a long one at 0.8 s. The three tones are a C major
    // chord, and a breath of noise with the same level curve is added under each whistle.
    for (auto [at, len] : {std::pair{0.4, 0.3}, std::pair{0.8, 0.8}}) {
        for (double f : {523.0, 659.0, 784.0}) {
            Sound w = tone(
                len, [=](double) { return f; },
                [=](double t) { return adsr(t, len - 0.1, 0.04, 0.05, 0.9, 0.1); }, {1.0, 0.2});
            mixInto(s, w, at, 0.3);
        }
        mixInto(s,
                hush(
                    len, 3.0, [](double) { return 1500.0; },
                    [=](double t) { return adsr(t, len - 0.1, 0.04, 0.05, 0.9, 0.1); }, rng),
                at, 0.15);
    }
    return s;
}

// An aeroplane passing: a propeller buzz whose pitch drops as it goes by, under a rush of air.
Sound plane(const Params& p, Rng& rng) {
    const double len = 2.3;
    auto swell = [len](double t) { return std::sin(kPi * t / len); };
    // The tanh turns the pitch from about 150 to about 90 Hz around the middle of the sound, at
    // the very moment the swell is loudest, as when a plane passes overhead. The 22 Hz tremor in
    // the level stands for the propeller blades.
    Sound s = tone(
        len, [&](double t) { return p.pitch * (120.0 - 30.0 * std::tanh((t - len / 2) * 3.0)); },
        [&](double t) { return swell(t) * (0.7 + 0.3 * std::sin(kTwoPi * 22.0 * t)); },
        {1.0, 0.6, 0.45, 0.3, 0.2});
    mixInto(s,
            hush(
                len, 0.8, [](double t) { return 900.0 - 200.0 * t; }, swell, rng),
            0, 0.6);
    return s;
}

Sound rocket(const Params&, Rng& rng) {
    const double len = 2.4;
    // The noise band climbs steadily from 200 to about 3080 Hz while the level builds for 0.6 s
    // and fades over the last 0.5 s. The whistle mixed in below rises with it, so the rocket seems
    // to gain speed.
    Sound s = hush(
        len, 0.6, [](double t) { return 200.0 + 1200.0 * t; },
        [len](double t) { return std::min(1.0, t / 0.6) * std::min(1.0, (len - t) / 0.5); }, rng);
    Sound whistle = tone(
        len, [](double t) { return 300.0 + 700.0 * t; },
        [len](double t) { return 0.3 * std::sin(kPi * t / len); }, {1.0, 0.3});
    mixInto(s, whistle, 0);
    return s;
}

// ---- toys and things ----

// Notes of an instrument: `text` lists MIDI notes, `pitch` the seconds between them.
Sound tune(const Params& p, Rng& rng) {
    std::istringstream in(p.text);
    std::vector<int> notes;
    // Reading stops at the first thing that is not a number or at the end of the text. An empty
    // text thus gives no notes and leaves just the short blank.
    for (int n; in >> n;) {
        notes.push_back(n);
    }
    // This length is only a start. Later notes are placed well past 0.1 s, so the tune depends on
    // mixInto lengthening its target.
    Sound s = blank(0.1);
    for (size_t k = 0; k < notes.size(); ++k) {
        // The spacing also serves as the hold time, so a note is held until the next one begins.
        // "79 72" at 0.45 places its second note at 0.45 s.
        mixInto(s, note(p.instrument, midiHz(notes[k]), p.pitch, 0.7, rng), p.pitch * double(k));
    }
    return s;
}

// Rings of a bell: 0 a bicycle bell's "ring-ring", 1 a telephone's two long rings.
Sound ring(const Params& p, Rng& rng) {
    Sound s = blank(2.0);
    const bool phone = p.count == 1;
    const double hz = phone ? 1400.0 : 2600.0;
    const int strikes = phone ? 18 : 6;
    const double gap = phone ? 0.04 : 0.045;
    // The phone strikes 18 times at 0.04 s, about 0.7 s of ringing, and starts again at 1.0 s. The
    // bicycle bell strikes 6 times in about a quarter second and repeats at 0.45 s.
    for (int burst = 0; burst < 2; ++burst) {
        for (int k = 0; k < strikes; ++k) {
            // Alternate strikes are 6 percent higher, about a semitone, like a clapper going back
            // and forth between two bells.
            mixInto(s, note(Instrument::Bell, hz * (k % 2 == 0 ? 1.0 : 1.06), 0.02, 0.5, rng),
                    burst * (phone ? 1.0 : 0.45) + gap * k);
        }
    }
    return s;
}

// Hits of an instrument at `pitch` Hz (wood, glass, metal), `count` of them at slightly uneven times.
Sound clicks(const Params& p, Rng& rng) {
    Sound s = blank(0.2);
    double at = 0.01;
    for (int k = 0; k < p.count; ++k) {
        // Up to 8 percent of detuning and a random strength for each hit make them sound like
        // separate objects and not one sample repeated.
        mixInto(s, note(p.instrument, p.pitch * rng.range(0.92, 1.08), 0.05, rng.range(0.6, 1.0), rng), at);
        at += rng.range(0.09, 0.2);
    }
    return s;
}

Sound rattle(const Params& p, Rng& rng) {
    Sound s = blank(1.4);
    for (int k = 0; k < p.count; ++k) {
        const double at = 0.02 + 0.2 * k;
        mixInto(s, note(Instrument::Shaker, 0, 0.1, 1.0, rng), at);
        // Four quiet wooden ticks within 45 ms follow the start of each shake: the beads landing
        // on the wall of the rattle.
        for (int b = 0; b < 4; ++b) {
            mixInto(s, note(Instrument::Woodblock, rng.range(1800, 2600), 0.02, 0.3, rng), at + 0.015 * b);
        }
    }
    return s;
}

Sound drumRoll(const Params&, Rng& rng) {
    Sound s = blank(1.6);
    const std::pair<double, Instrument> hits[] = {
        {0.0, Instrument::HandDrumLow},   {0.25, Instrument::HandDrumHigh}, {0.5, Instrument::HandDrumHigh},
        {0.62, Instrument::HandDrumHigh}, {0.75, Instrument::HandDrumLow},  {1.0, Instrument::Kick}};
    for (const auto& [at, inst] : hits) {
        // Each drum has its own tuning: 110 Hz for the low hand drum, 70 Hz for the kick and 200
        // Hz for the high one. A new instrument in the list would get 200 Hz unless it is added
        // here.
        mixInto(s,
                note(inst,
                     inst == Instrument::HandDrumLow ? 110
                     : inst == Instrument::Kick      ? 70
                                                     : 200,
                     0.1, 0.9, rng),
                at);
    }
    mixInto(s, note(Instrument::Shaker, 0, 0.1, 0.6, rng), 1.0);
    return s;
}

Sound jingle(const Params& p, Rng& rng) {
    Sound s = blank(1.3);
    // The bells fall at random within one second, while the shaker below keeps to even quarter
    // seconds. The steady part is what turns the scatter into a jingle.
    for (int k = 0; k < p.count; ++k) {
        mixInto(s, note(Instrument::Bell, rng.range(2200, 4200) * p.pitch, 0.02, rng.range(0.2, 0.5), rng),
                rng.range(0.0, 1.0));
    }
    for (int k = 0; k < 4; ++k) {
        mixInto(s, note(Instrument::Shaker, 0, 0.1, 0.3, rng), 0.25 * k);
    }
    return s;
}

// A quick rising glissando on a bright instrument with a shimmer of high bells after it.
Sound sparkle(const Params& p, Rng& rng) {
    Sound s = blank(1.6);
    const int scale[5] = {0, 2, 4, 7, 9};
    for (int k = 0; k < 10; ++k) {
        // The integer division k / 5 lifts the second half of the run by an octave, so k = 7 gives
        // 72 + 12 + 4 = 88. The logarithm turns the pitch ratio into semitones: 1.5 adds about 7
        // and 2.0 would add 12.
        const double midi = 72.0 + 12.0 * (k / 5) + scale[k % 5] + 12.0 * std::log2(p.pitch);
        mixInto(s, note(p.instrument, midiHz(midi), 0.05, 0.45 + 0.03 * k, rng), 0.055 * k);
    }
    for (int k = 0; k < 8; ++k) {
        // The shimmer is drawn from fixed high notes a whole tone apart and does not follow pitch,
        // so a transposed run still ends in the same glitter.
        mixInto(s, note(Instrument::Glockenspiel, midiHz(96 + 2 * rng.below(6)), 0.03, 0.2, rng),
                0.6 + rng.range(0.0, 0.6));
    }
    return s;
}

// A short brass "ta-ta-ta-taaa" on a major chord.
Sound fanfare(const Params& p, Rng&) {
    Sound s = blank(1.6);
    const std::pair<double, double> notes[] = {{67, 0.14}, {67, 0.14}, {72, 0.14}, {76, 0.7}};
    double at = 0.02;
    for (const auto& [midi, len] : notes) {
        const double hz = midiHz(midi) * p.pitch;
        Sound n = tone(
            len + 0.1,
            [=](double t) {
                // The vibrato of 0.4 percent grows over the first 0.3 s, so it is heard mainly on
                // the long last note while the short ones stay nearly straight.
                return hz * (1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3));
            },
            [=](double t) { return adsr(t, len, 0.03, 0.08, 0.75, 0.1); },
            {1.0, 0.8, 0.6, 0.45, 0.3, 0.2, 0.12});
        mixInto(s, n, at, 0.5);
        // The next note starts 0.04 s after the hold ends, while the 0.1 s release is still
        // fading, so the notes join slightly instead of leaving a hole.
        at += len + 0.04;
    }
    applyFilter(s, Biquad::lowpass(V, 3500));
    return s;
}

// A spring: `count` 0 a jack popping out of its box after a little crank tune, 1 a ball bouncing to rest,
// 2 a yo-yo whirring down and back up.
Sound spring(const Params& p, Rng& rng) {
    Sound s = blank(0.5);
    if (p.count == 0) {
        const int crank[5] = {72, 74, 76, 72, 79};
        // The crank notes start 0.13 s apart, the last at 0.52 s. The pop waits until 0.72 s, and
        // that little delay is the surprise.
        for (int k = 0; k < 5; ++k) {
            mixInto(s, note(Instrument::MusicBox, midiHz(crank[k]), 0.1, 0.6, rng), 0.13 * k);
        }
        mixInto(s,
                tone(
                    0.6,
                    [](double t) {
                        // The pitch leaps from 200 Hz towards 700 Hz, with most of the way done in
                        // the first 0.05 s. After that the 18 Hz wobble of 8 percent carries the
                        // sound of the shaking spring.
                        return (200.0 + 500.0 * (1.0 - std::exp(-t / 0.05))) *
                               (1.0 + 0.08 * std::sin(kTwoPi * 18.0 * t));
                    },
                    [](double t) { return strike(t, 0.004, 0.18); }, {1.0, 0.3}),
                0.72);
    } else if (p.count == 1) {
        double at = 0.02, gap = 0.45;
        for (int k = 0; k < 6; ++k) {
            mixInto(s, note(Instrument::Kick, 90, 0.05, 1.0 - 0.12 * k, rng), at);
            mixInto(s,
                    tone(
                        0.1, [](double t) { return 300.0 + 800.0 * t; },
                        [](double t) { return strike(t, 0.002, 0.03); }, {1.0}),
                    at, 0.2);
            at += gap;
            // Each gap is 0.7 of the one before, so the bounces come at 0.02, 0.47, 0.785, about
            // 1.0, 1.16 and 1.27 s. The thud also loses 0.12 in level each time, down to 0.4.
            gap *= 0.7;
        }
    } else {
        for (int dir = 0; dir < 2; ++dir) {
            mixInto(s,
                    tone(
                        0.55, [=](double t) { return dir == 0 ? 900.0 - 700.0 * t : 520.0 + 700.0 * t; },
                        [](double t) {
                            return std::sin(kPi * t / 0.55) * (0.7 + 0.3 * std::sin(kTwoPi * 30.0 * t));
                        },
                        {1.0, 0.4}),
                    0.05 + 0.6 * dir, 0.7);
        }
    }
    return s;
}

// Air rushing: a noise band swept between `pitch` x 400 Hz and three times that, `count` times.
Sound whoosh(const Params& p, Rng& rng) {
    // The gusts share a fixed 1.6 s, so a higher count makes them shorter and not the sound
    // longer: one gust lasts 1.6 s, four last 0.4 s each.
    const double each = 1.6 / p.count;
    Sound s = blank(1.7);
    for (int k = 0; k < p.count; ++k) {
        mixInto(s,
                hush(
                    each, 1.2, [&](double t) { return p.pitch * (400.0 + 800.0 * std::sin(kPi * t / each)); },
                    [&](double t) { return std::sin(kPi * t / each); }, rng),
                each * k);
    }
    return s;
}

// A wave rolling in and breaking, with foam hissing after it.
Sound wave(const Params&, Rng& rng) {
    // The band brightens up to 1800 Hz at 0.8 s and is dark again by 1.6 s, while the level peaks
    // at 1.2 s. The min in the level function matters: past its half turn the sine would go
    // negative, and a negative number raised to 1.5 is not a number.
    Sound s = hush(
        2.4, 0.7, [](double t) { return 300.0 + 1500.0 * std::sin(kPi * std::min(1.0, t / 1.6)); },
        [](double t) { return std::pow(std::sin(kPi * std::min(1.0, t / 2.4)), 1.5); }, rng);
    mixInto(s,
            hush(
                1.4, 1.0, [](double) { return 5000.0; },
                [](double t) { return 0.4 * std::sin(kPi * t / 1.4); }, rng),
            0.9);
    return s;
}

// Water: 0 a watering can's trickle of drops, 1 a splash into water.
Sound water(const Params& p, Rng& rng) {
    Sound s = hush(
        1.6, 1.0, [](double) { return 2500.0; }, [](double t) { return 0.25 * std::sin(kPi * t / 1.6); },
        rng);
    // The trickle is built from many drops. The splash needs few, as its weight comes from the
    // loud burst of noise added at the start.
    const int drops = p.count == 0 ? 40 : 12;
    for (int k = 0; k < drops; ++k) {
        const double f0 = rng.range(500, 1400), len = rng.range(0.015, 0.04);
        mixInto(s,
                tone(
                    len, [=](double t) { return f0 * (1.0 + 1.5 * t / len); },
                    [=](double t) { return std::sin(kPi * t / len); }, {1.0}),
                rng.range(0.0, 1.5), 0.5);
    }
    if (p.count == 1) {
        mixInto(s,
                hush(
                    0.5, 0.6, [](double t) { return 800.0 + 2000.0 * t; },
                    [](double t) { return strike(t, 0.005, 0.12); }, rng),
                0.0, 1.5);
    }
    return s;
}

// Friction: a door or swing creaking `count` times.
Sound creak(const Params& p, Rng& rng) {
    Sound s = blank(0.1);
    for (int k = 0; k < p.count; ++k) {
        const double len = 0.55;
        Sound c = blank(len);
        Biquad body = Biquad::bandpass(V, 900.0 * p.pitch, 6.0);
        double phase = 0;
        for (size_t i = 0; i < c.s.size(); ++i) {
            const double t = double(i) / V;
            // The grip-and-slip rate climbs from 40 to 100 a second during the creak, and the
            // noise makes it uneven. A perfectly regular rate would sound like a buzzer.
            phase += (40.0 + 60.0 * t / len + 10.0 * rng.noise()) / V;
            const double frac = phase - std::floor(phase);
            // Each slip is a bare click of 5 percent of the cycle. The narrow band-pass around 900
            // Hz times pitch rings on it and provides the wood; the half sine then fades the creak
            // in and out.
            c.s[i] = body(float(frac < 0.05 ? 1.0 : 0.0)) * float(std::sin(kPi * t / len));
        }
        mixInto(s, c, 0.7 * k);
    }
    return s;
}

Sound robot(const Params&, Rng& rng) {
    Sound s = blank(1.4);
    const int scale[5] = {0, 2, 4, 7, 9};
    for (int k = 0; k < 8; ++k) {
        // The beeps are random notes, but from a five-note scale over two octaves, so any order of
        // them sounds playful and not wrong.
        const double hz = midiHz(72 + scale[rng.below(5)] + 12 * rng.below(2));
        mixInto(s,
                tone(
                    0.08, [=](double) { return hz; },
                    [](double t) { return adsr(t, 0.07, 0.003, 0.01, 0.9, 0.01); }, {1.0, 0, 0.33, 0, 0.2}),
                0.1 * k, 0.5);
    }
    mixInto(s,
            tone(
                0.4, [](double t) { return 600.0 - 900.0 * t; },
                [](double t) { return std::sin(kPi * t / 0.4); }, {1.0, 0, 0.33}),
            0.9, 0.5);
    return s;
}

// Something soft and squishy: low wet noise with wobbling bloops.
Sound squish(const Params& p, Rng& rng) {
    Sound s = hush(
        1.2, 1.0, [](double t) { return 300.0 + 200.0 * std::sin(kTwoPi * 3.0 * t); },
        [](double t) { return std::sin(kPi * t / 1.2) * (0.6 + 0.4 * std::sin(kTwoPi * 8.0 * t)); }, rng);
    // Only these bloops follow pitch; the wet noise below them stays the same. At pitch 2.0 each
    // one slides from 240 to 360 Hz.
    for (int k = 0; k < 4; ++k) {
        mixInto(s,
                tone(
                    0.12, [&](double t) { return p.pitch * (120.0 + 500.0 * t); },
                    [](double t) { return std::sin(kPi * t / 0.12); }, {1.0, 0.3}),
                0.1 + 0.25 * k, 0.7);
    }
    return s;
}

// Scratching and scraping strokes: crayons on paper, a spade in sand.
Sound scrape(const Params& p, Rng& rng) {
    Sound s = blank(1.4);
    double at = 0.02;
    for (int k = 0; k < p.count; ++k) {
        const double len = rng.range(0.12, 0.28);
        mixInto(s,
                hush(
                    len, 2.0, [&](double) { return 2800.0 * p.pitch; },
                    [=](double t) { return std::sin(kPi * t / len); }, rng),
                at);
        // The next stroke waits for the whole of this one plus a short lift, so strokes never
        // overlap.
        at += len + rng.range(0.03, 0.1);
    }
    return s;
}

// A rubber balloon squeaking as it is rubbed, then popping.
Sound pop(const Params&, Rng& rng) {
    Sound s = tone(
        0.7, [](double t) { return 700.0 + 300.0 * std::sin(kTwoPi * 3.0 * t); },
        [](double t) { return 0.5 * std::sin(kPi * t / 0.7); }, {1.0, 0.5, 0.3});
    // The rubbing ends at 0.7 s and the pop comes at 0.8 s; the bit of silence between makes it
    // startle. The gain of 2.5 lets such a short burst stand out against the longer squeak.
    mixInto(
        s,
        hush(
            0.08, 0.5, [](double) { return 2000.0; }, [](double t) { return strike(t, 0.0005, 0.012); }, rng),
        0.8, 2.5);
    mixInto(s, note(Instrument::Kick, 80, 0.05, 0.8, rng), 0.8);
    return s;
}

// Flames of a hot-air balloon's burner: a roaring, flickering rush.
Sound burner(const Params&, Rng& rng) {
    return hush(
        1.8, 0.5, [](double) { return 500.0; },
        [&](double t) {
            // The level rises in 0.1 s and falls over the last 0.3 s, and each call draws a new
            // factor between 0.75 and 1.0 for the flicker. The draws come from the same generator
            // as the noise, so changing their number changes the rest of the sound as well.
            return std::min(1.0, t / 0.1) * std::min(1.0, (1.8 - t) / 0.3) * rng.range(0.75, 1.0);
        },
        rng);
}

// Wings beating softly, with a little glitter.
Sound flutter(const Params& p, Rng& rng) {
    Sound s = hush(
        1.4, 1.0, [](double) { return 700.0; },
        [](double t) { return std::pow(std::fabs(std::sin(kPi * 11.0 * t)), 4.0) * std::sin(kPi * t / 1.4); },
        rng);
    for (int k = 0; k < 5; ++k) {
        mixInto(s, note(Instrument::Celesta, midiHz(88 + 3 * k) * p.pitch, 0.05, 0.25, rng), 0.2 + 0.2 * k);
    }
    return s;
}

// Steps: hooves or heels, `count` of them in pairs, knocks at `pitch` Hz.
Sound steps(const Params& p, Rng& rng) {
    Sound s = blank(0.2);
    for (int k = 0; k < p.count; ++k) {
        // Odd steps come 0.06 s early and 12 percent higher, which pairs the knocks: 0.05 and 0.17
        // s, then 0.41 and 0.53 s.
        mixInto(s, note(Instrument::Woodblock, p.pitch * (k % 2 == 0 ? 1.0 : 1.12), 0.05, 0.8, rng),
                0.05 + 0.18 * k + (k % 2) * -0.06);
    }
    return s;
}

// A zip pulled closed and a clasp snapping shut.
Sound zip(const Params&, Rng& rng) {
    Sound s = blank(1.0);
    for (int k = 0; k < 40; ++k) {
        // The square root packs the teeth closer together as the zip speeds up: the first gap is
        // about 95 ms, the last under 8 ms. The pitch below follows t and so rises along with the
        // speed.
        const double t = 0.6 * std::sqrt(double(k) / 40.0);
        mixInto(s,
                hush(
                    0.006, 2.0, [=](double) { return 2500.0 + 3000.0 * t; },
                    [](double u) { return strike(u, 0.0005, 0.001); }, rng),
                t, 0.9);
    }
    mixInto(s, note(Instrument::Woodblock, 1800, 0.03, 1.0, rng), 0.8);
    return s;
}

// A word the voice says as an animal or a character would. `pitch` raises the voice, `count` 1 adds a
// bleating wobble, 2 a giggly one.
Sound speech(const Params& p, Rng&) {
    // With a language, the words are looked up under the same "words" context that NC_ marks in
    // the table. Without one, they are spoken as they are written there.
    Sound raw =
        p.language ? speak(p.language->text("words", p.text), {0.95}, p.language) : speak(p.text, {0.95});
    // The filter is tuned with the voice's own rate, not V, because the speech is still as speak
    // returned it. Only warp below brings it to V, which the later steps count on.
    applyFilter(raw, Biquad::highpass(raw.rate, 90));
    trimSilence(raw, 0.02f, 0.03);
    const double up = p.pitch, depth = p.count == 1 ? 0.06 : p.count == 2 ? 0.03 : 0.0;
    const double rate = p.count == 1 ? 7.0 : 11.0;
    // The wobble swings around the raised pitch. For the sheep, 1.3 with a depth of 0.06 moves
    // between about 1.22 and 1.38, seven times a second.
    Sound s = warp(raw, V, [=](double t) { return up * (1.0 + depth * std::sin(kTwoPi * rate * t)); });
    return s;
}

// Two recipes together: the second one's settings and start time are fixed per combination.
Sound layered(Sound first, Recipe second, const Params& p, double at, Rng& rng) {
    // The first sound is an argument and so is already rendered when the second recipe runs. That
    // fixes the order in which the two draw random numbers, and the same seed gives the same pair.
    mixInto(first, second(p, rng), at, 0.8);
    return first;
}

Sound truckEngineHorn(const Params& p, Rng& rng) {
    // The engine's count is set to 0 on purpose: the default of 2 would add its own beeps on top
    // of the horn that enters at 1.1 s. The horn reads its pitch as 233 Hz, not as a scale.
    return layered(engine({.pitch = p.pitch, .count = 0}, rng), horn, {.pitch = 233, .count = 2}, 1.1, rng);
}
Sound rockingHorse(const Params&, Rng& rng) {
    return layered(creak({.pitch = 0.8, .count = 2}, rng), steps, {.pitch = 900, .count = 6}, 0.0, rng);
}
Sound dragon(const Params& p, Rng& rng) {
    // The burner ignores its settings, so they are left empty. It starts 0.3 s into the growl, so
    // the throat is heard before the fire.
    return layered(growl({.pitch = p.pitch, .count = 2}, rng), burner, {}, 0.3, rng);
}
Sound skateboard(const Params&, Rng& rng) {
    return layered(whoosh({.pitch = 0.6, .count = 1}, rng), clicks,
                   {.pitch = 1600, .count = 7, .instrument = Instrument::Woodblock}, 0.15, rng);
}
Sound scooter(const Params&, Rng& rng) {
    return layered(whoosh({.pitch = 0.7, .count = 1}, rng), ring, {.count = 0}, 0.7, rng);
}
Sound horse(const Params& p, Rng& rng) {
    Sound s = speech(p, rng);
    // The hooves start just after the word, however long it is in the chosen language. The sound
    // is copied and not moved in, because s.seconds() is read in the same argument list and the
    // order of evaluation there is not fixed.
    return layered(s, steps, {.pitch = 800, .count = 6}, s.seconds() + 0.05, rng);
}

// The make function is what runs; the recipe label only goes into the key. Changing a recipe's
// code therefore leaves its key as it was, while changing a label or a setting alters it.
struct ObjectRow {
    int set;
    std::string_view name;
    const char* recipe;
    Recipe make;
    Params p;
};

using I = Instrument;

// Every picture of the catalogue, set by set.
const std::array<ObjectRow, 128> kObjects = {{
    {1, "balloon", "pop", pop, {}},
    {1, "watering can", "water", water, {.count = 0}},
    {1, "flower", "sparkle", sparkle, {.instrument = I::Harp}},
    {1, "doll pram", "rattle", rattle, {.count = 5}},
    {1, "puzzle", "clicks", clicks, {.pitch = 900, .count = 6, .instrument = I::Woodblock}},
    {1, "fish", "bubbles", bubbles, {.count = 14}},
    {1, "doll house", "tune", tune, {.pitch = 0.45, .text = "79 72", .instrument = I::Bell}},
    {1,
     "xylophone",
     "tune",
     tune,
     {.pitch = 0.11, .text = "72 74 76 77 79 81 83 84", .instrument = I::Xylophone}},
    {1, "sailboat", "wave", wave, {}},
    {1, "crayons", "scrape", scrape, {.pitch = 1.0, .count = 6}},
    {1, "abacus", "clicks", clicks, {.pitch = 1300, .count = 8, .instrument = I::Woodblock}},
    {1, "lamp", "clicks", clicks, {.pitch = 2400, .count = 2, .instrument = I::Woodblock}},
    {1, "blocks", "clicks", clicks, {.pitch = 600, .count = 6, .instrument = I::Woodblock}},
    {1, "doll", "speech", speech, {.pitch = 1.45, .count = 0, .text = NC_("words", "Mama!")}},
    {1, "yo-yo", "spring", spring, {.count = 2}},
    {1, "duck", "quack", quack, {.count = 2}},
    {1, "hippo", "grunt", grunt, {.count = 2}},
    {1, "bucket", "clicks", clicks, {.pitch = 420, .count = 3, .instrument = I::Bell}},
    {1, "stacker", "tune", tune, {.pitch = 0.14, .text = "60 64 67 72 76", .instrument = I::Woodblock}},
    {1, "telephone", "ring", ring, {.count = 1}},
    {1, "princess", "sparkle", sparkle, {.instrument = I::Celesta}},

    {2, "drum", "drums", drumRoll, {}},
    {2, "stacker", "tune", tune, {.pitch = 0.14, .text = "62 65 69 74 77", .instrument = I::Woodblock}},
    {2, "car", "engine", engine, {.pitch = 1.2, .count = 2}},
    {2, "ball", "spring", spring, {.count = 1}},
    {2, "puppet", "speech", speech, {.pitch = 1.4, .count = 2, .text = NC_("words", "Hello there!")}},
    {2, "dinosaur", "growl", growl, {.pitch = 0.8, .count = 2}},
    {2, "plane", "plane", plane, {.pitch = 1.2}},
    {2, "robot", "robot", robot, {}},
    {2, "teddy bear", "growl", growl, {.pitch = 1.7, .count = 1}},
    {2, "jack in the box", "spring", spring, {.count = 0}},
    {2, "PLAY-DOH", "squish", squish, {}},
    {2, "cups", "clicks", clicks, {.pitch = 1900, .count = 5, .instrument = I::Bell}},
    {2, "train", "train", train, {}},
    {2, "marbles", "clicks", clicks, {.pitch = 3200, .count = 10, .instrument = I::Bell}},
    {2, "truck", "engine+horn", truckEngineHorn, {.pitch = 0.8}},
    {2, "windmill", "whoosh", whoosh, {.pitch = 1.0, .count = 3}},
    {2, "rocking horse", "creak+steps", rockingHorse, {}},
    {2, "rubik's cube", "clicks", clicks, {.pitch = 1500, .count = 7, .instrument = I::Woodblock}},
    {2, "flower", "sparkle", sparkle, {.pitch = 1.12, .instrument = I::Glockenspiel}},

    {3, "princess", "sparkle", sparkle, {.pitch = 1.0, .instrument = I::Celesta}},
    {3, "queen", "fanfare", fanfare, {.pitch = 1.12}},
    {3, "king", "fanfare", fanfare, {.pitch = 0.89}},
    {3, "witch", "speech", speech, {.pitch = 1.3, .count = 2, .text = "Hee hee hee!"}},
    {3, "clown", "honk", honk, {.pitch = 1.1, .count = 2}},
    {3, "dragon", "growl+burner", dragon, {.pitch = 0.7}},
    {3, "wizzard", "sparkle", sparkle, {.pitch = 0.75, .instrument = I::Harp}},
    {3, "fairy", "sparkle", sparkle, {.pitch = 1.25, .instrument = I::Glockenspiel}},
    {3, "dwarf", "clicks", clicks, {.pitch = 1100, .count = 4, .instrument = I::Bell}},
    {3, "elf", "jingle", jingle, {.pitch = 1.0, .count = 24}},

    {4, "princess", "sparkle", sparkle, {.pitch = 1.06, .instrument = I::Celesta}},
    {4, "ring", "tune", tune, {.pitch = 0.25, .text = "96 103", .instrument = I::Bell}},
    {4, "tiara", "sparkle", sparkle, {.pitch = 1.33, .instrument = I::Glockenspiel}},
    {4, "bracelet", "jingle", jingle, {.pitch = 0.9, .count = 16}},
    {4, "fan", "whoosh", whoosh, {.pitch = 1.2, .count = 4}},
    {4, "earring", "tune", tune, {.pitch = 0.2, .text = "100 96 103", .instrument = I::Glockenspiel}},
    {4, "dress", "whoosh", whoosh, {.pitch = 3.0, .count = 2}},
    {4, "pearls", "clicks", clicks, {.pitch = 2600, .count = 9, .instrument = I::Bell}},
    {4, "wardrobe", "creak", creak, {.pitch = 0.7, .count = 2}},
    {4, "crown", "fanfare", fanfare, {.pitch = 1.0}},
    {4, "shoes", "steps", steps, {.pitch = 1700, .count = 6}},
    {4, "handbag", "zip", zip, {}},
    {4, "mirror", "sparkle", sparkle, {.pitch = 1.5, .instrument = I::Glockenspiel}},
    {4, "necklace", "jingle", jingle, {.pitch = 1.1, .count = 18}},

    {5, "bike", "ring", ring, {.count = 0}},
    {5, "slide", "speech", speech, {.pitch = 1.35, .count = 0, .text = "Wheeee!"}},
    {5, "swing", "creak", creak, {.pitch = 1.2, .count = 2}},
    {5, "sandpit", "scrape", scrape, {.pitch = 0.6, .count = 5}},
    {5, "skateboard", "whoosh+clicks", skateboard, {}},
    {5, "pedal car", "honk", honk, {.pitch = 1.5, .count = 2}},
    {5, "scooter", "whoosh+ring", scooter, {}},
    {5, "roller skates", "steps", steps, {.pitch = 700, .count = 8}},

    {6, "train", "train", train, {}},
    {6, "tractor", "engine", engine, {.pitch = 0.6, .count = 0}},
    {6, "motorcycle", "engine", engine, {.pitch = 1.8, .count = 0}},
    {6, "digger", "engine", engine, {.pitch = 0.75, .count = 3}},
    {6, "truck", "horn", horn, {.pitch = 220, .count = 2}},
    {6, "ambulance", "siren", siren, {.count = 0}},
    {6, "police car", "siren", siren, {.count = 1}},
    {6, "fire truck", "siren", siren, {.count = 2}},

    {7, "balloon", "burner", burner, {}},
    {7, "airplane", "plane", plane, {.pitch = 0.9}},
    {7, "donkey", "speech", speech, {.pitch = 1.2, .count = 0, .text = "Hee-haw! Hee-haw!"}},
    {7, "rocket", "rocket", rocket, {}},
    {7, "sailboat", "wave", wave, {}},
    {7, "ship", "horn", horn, {.pitch = 110, .count = 1}},
    {7, "slide", "speech", speech, {.pitch = 1.45, .count = 0, .text = "Wheeee!"}},
    {7, "surfer", "wave", wave, {}},

    {8, "guinea-pig", "squeak", squeak, {.pitch = 1.0, .count = 4}},
    {8, "hamster", "squeak", squeak, {.pitch = 1.5, .count = 5}},
    {8, "cat", "meow", meow, {.pitch = 1.0}},
    {8, "dog", "bark", bark, {.pitch = 1.0, .count = 2}},
    {8, "bunny", "spring", spring, {.count = 1}},
    {8, "parrot", "speech", speech, {.pitch = 1.5, .count = 2, .text = NC_("words", "Hello! Hello!")}},
    {8, "goldfish", "bubbles", bubbles, {.pitch = 1.2, .count = 12}},
    {8, "turtle", "steps", steps, {.pitch = 300, .count = 4}},

    {9, "cat", "meow", meow, {.pitch = 0.9}},
    {9, "rooster", "speech", speech, {.pitch = 1.3, .count = 0, .text = "Cock-a-doodle-doo!"}},
    {9, "butterfly", "flutter", flutter, {}},
    {9, "donkey", "speech", speech, {.pitch = 1.1, .count = 0, .text = "Hee-haw! Hee-haw!"}},
    {9, "pig", "speech", speech, {.pitch = 1.25, .count = 0, .text = "Oink oink!"}},
    {9, "horse", "speech+steps", horse, {.pitch = 1.1, .count = 0, .text = "Neigh!"}},
    {9, "cow", "moo", moo, {.pitch = 1.0}},
    {9, "duck", "quack", quack, {.pitch = 0.9, .count = 3}},
    {9, "dog", "bark", bark, {.pitch = 0.8, .count = 3}},
    {9, "sheep", "speech", speech, {.pitch = 1.3, .count = 1, .text = "Baaa!"}},
    {9, "chicken", "cluck", cluck, {}},
    {9, "farmer", "speech", speech, {.pitch = 1.0, .count = 0, .text = "Yee-haw!"}},
    {9, "goat", "speech", speech, {.pitch = 1.5, .count = 1, .text = "Maaa!"}},

    {10, "platypus", "water", water, {.count = 1}},
    {10, "ray", "whoosh", whoosh, {.pitch = 0.5, .count = 1}},
    {10, "jellyfish", "squish", squish, {.pitch = 2.0}},
    {10, "seahorse", "bubbles", bubbles, {.pitch = 1.6, .count = 10}},
    {10, "fish", "bubbles", bubbles, {.pitch = 0.9, .count = 14}},
    {10, "starfish", "sparkle", sparkle, {.pitch = 1.2, .instrument = I::Celesta}},
    {10, "dolphin", "dolphin", dolphin, {}},
    {10, "octopus", "squish", squish, {.pitch = 1.0}},
    {10, "turtle", "water", water, {.count = 1}},
    {10, "sea anemone", "sparkle", sparkle, {.pitch = 0.84, .instrument = I::Harp}},
    {10, "crab", "clicks", clicks, {.pitch = 2000, .count = 6, .instrument = I::Woodblock}},

    {11, "giraffe", "speech", speech, {.pitch = 1.0, .count = 0, .text = NC_("words", "Munch, munch!")}},
    {11, "butterfly", "flutter", flutter, {.pitch = 1.12}},
    {11, "lion", "growl", growl, {.pitch = 0.9, .count = 2}},
    {11, "zebra", "speech", speech, {.pitch = 1.3, .count = 0, .text = "Neigh!"}},
    {11, "hippo", "grunt", grunt, {.pitch = 0.85, .count = 2}},
    {11, "parrot", "chirp", chirp, {.pitch = 1.0, .count = 8}},
    {11, "snake", "hiss", hiss, {.count = 2}},
    {11, "flamingo", "honk", honk, {.pitch = 0.9, .count = 3}},
}};

// Both set and name must match, as names repeat between sets: there is a princess in sets 1, 3 and
// 4. The comparison is exact, including capitals and spelling. The pointer leads into the constant
// table and stays valid; it is null when nothing matches.
const ObjectRow* find(int set, std::string_view name) {
    for (const ObjectRow& r : kObjects) {
        if (r.set == set && r.name == name) {
            return &r;
        }
    }
    return nullptr;
}

// The lookup for callers that cannot go on without a row. It throws with the set and name in the
// message, so the reference it returns always points to a real entry.
const ObjectRow& require(int set, std::string_view name) {
    const ObjectRow* r = find(set, name);
    if (r == nullptr) {
        throw std::runtime_error("no object sound for set " + std::to_string(set) + " \"" +
                                 std::string(name) + "\"");
    }
    return *r;
}

}  // namespace

// Lets a caller test for a picture first; the functions below throw for one that is not in the
// table.
bool hasObjectSound(int set, std::string_view name) {
    return find(set, name) != nullptr;
}

// The key describes the recipe and its settings, not the picture or the language. The platypus and
// the turtle of set 10 share one, as both are water with a count of 1.
std::string objectRecipeKey(int set, std::string_view name) {
    const ObjectRow& r = require(set, name);
    char buf[64];
    // Pitch is written with three decimals, so a smaller change does not show in the key. The
    // instrument goes in as its enum number, so reordering that enum changes keys too.
    std::snprintf(buf, sizeof buf, " %.3f %d %d ", r.p.pitch, r.p.count, int(r.p.instrument));
    return r.recipe + std::string(buf) + r.p.text;
}

std::string objectWords(int set, std::string_view name) {
    const ObjectRow& r = require(set, name);
    // The text field also holds the notes of a tune, so it counts as words only when the recipe is
    // speech itself; otherwise the result is empty. The words are the table's own, not a
    // translation.
    return r.make == speech ? r.p.text : "";
}

Sound objectSound(int set, std::string_view name, const Language* language) {
    const ObjectRow& r = require(set, name);
    // The seed comes from set and name alone, so a picture gets the same random draws on every
    // run, whatever was rendered before it. The same recipe still varies between pictures because
    // their seeds differ.
    Rng rng(artgen::hashText((std::to_string(set) + std::string(name)).c_str(), kSoundHashBasis));
    // The table is constant, so the language goes into a copy.
    Params p = r.p;
    p.language = language;
    Sound s = r.make(p, rng);
    // Silence goes before the reverb is added; otherwise the room's tail would ring into empty
    // buffer and count as part of the sound.
    trimSilence(s, 0.001f, 0.01);
    addReverb(s, 0.12, 0.35, 0.3);
    fadeOut(s, 0.15);  // the room's tail dies away rather than stopping
    // Sounds end up between 1 and 3 s long. One of 3.4 s is cut to 3.0 s and faded again so that
    // the cut is not heard; one of 0.6 s is left whole and filled with silence to 1.0 s by the
    // resize further down.
    const double len = std::clamp(s.seconds(), 1.0, 3.0);
    if (s.seconds() > len) {
        s.s.resize(size_t(len * V));
        fadeOut(s, 0.2);
    }
    s.s.resize(size_t(len * V), 0.0f);
    // Trimming can leave the first sample in the middle of a wave, which would click; 3 ms of fade
    // hides that without softening the attack.
    fadeIn(s, 0.003);
    // Loudness is set last because the reverb, the fades and the cut all change it, and pictures
    // should sound about equally loud next to each other.
    normaliseLoudness(s, 0.15, 0.85);
    return s;
}

}  // namespace artgen::audio
