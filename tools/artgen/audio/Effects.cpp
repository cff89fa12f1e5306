// Effect recipes: each sound is synthesised from tones and filtered noise (the cheers from speech), at
// the length its moment in the game allows.
#include "audio/Effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "audio/Dsp.h"
#include "audio/Instruments.h"
#include "audio/Shapes.h"
#include "audio/Speech.h"
#include "catalogue/Translatable.h"
#include "core/Language.h"

namespace artgen::audio {

namespace {

constexpr int R = kEffectRate;

Sound blank(double seconds) {
    return audio::blank(R, seconds);
}

Sound note(Instrument i, double hz, double hold, double vel, Rng& rng) {
    return Sound{R, renderNote(i, R, hz, hold, vel, rng)};
}

// Ends a recipe: exact length, soft edges, sane level.
Sound finish(Sound s, double seconds, double fade, double rms) {
    s.s.resize(size_t(seconds * R), 0.0f);
    fadeIn(s, 0.002);
    fadeOut(s, fade);
    normaliseLoudness(s, rms, 0.85);
    return s;
}

template <class Hz, class Level>
Sound sweep(double seconds, Hz hz, Level level, std::initializer_list<double> harmonics) {
    return audio::sweep(R, seconds, hz, level, harmonics);
}

template <class Hz, class Level>
Sound noiseSweep(double seconds, double q, Hz hz, Level level, Rng& rng) {
    return audio::noiseSweep(R, seconds, q, hz, level, rng);
}

// A piece snaps in: a crisp click and a rising two-note chime.
Sound okSnap() {
    Rng rng(11);
    Sound s = blank(0.42);
    Sound click = noiseSweep(
        0.01, 1.5, [](double) { return 3500.0; }, [](double t) { return std::exp(-t / 0.002); }, rng);
    mixInto(s, click, 0.0, 1.2);
    mixInto(s, note(Instrument::Bell, midiHz(84), 0.1, 0.5, rng), 0.005);           // C6
    mixInto(s, note(Instrument::Bell, midiHz(91), 0.1, 0.6, rng), 0.075);           // G6
    mixInto(s, note(Instrument::Glockenspiel, midiHz(96), 0.1, 0.25, rng), 0.075);  // C7 sparkle
    return finish(s, 0.42, 0.08, 0.14);
}

// A piece goes back: a soft, round, wobbling "boing", low and friendly.
Sound koBoing() {
    Sound s = sweep(
        0.45,
        [](double t) {
            return 210.0 + 110.0 * std::exp(-t / 0.09) +
                   16.0 * std::sin(kTwoPi * 11.0 * t) * std::exp(-t / 0.25);
        },
        [](double t) { return strike(t, 0.01, 0.14); }, {1.0, 0.35, 0.1});
    applyFilter(s, Biquad::lowpass(R, 1400));
    return finish(s, 0.45, 0.1, 0.16);
}

// The monkeyShow floats down on a parachute: wind rushing past the canopy, the cloth fluttering, and a
// soft landing when the drop ends (2 s).
Sound padakWhoosh() {
    Rng rng(21);
    const double len = 2.35;
    auto swell = [](double t) {
        return std::min(1.0, t / 0.35) * (t < 1.95 ? 1.0 : std::exp(-(t - 1.95) / 0.12));
    };
    Sound wind = noiseSweep(
        len, 1.1, [](double t) { return 500.0 + 500.0 * std::sin(kPi * t / 2.0); }, swell, rng);
    Sound rumble = noiseSweep(
        len, 0.7, [](double) { return 180.0; }, swell, rng);
    Sound flutter = noiseSweep(
        len, 2.0, [](double) { return 1400.0; },
        [&](double t) {
            const double flap =
                std::pow(std::fabs(std::sin(kPi * (9.0 * t + 0.8 * std::sin(kTwoPi * 0.7 * t)))), 6.0);
            return swell(t) * flap;
        },
        rng);
    Sound s = blank(len);
    mixInto(s, wind, 0, 0.7);
    mixInto(s, rumble, 0, 0.5);
    mixInto(s, flutter, 0, 0.6);
    applyFilter(s, Biquad::lowpass(R, 5000));
    Sound landing = sweep(
        0.25, [](double t) { return 70.0 + 60.0 * std::exp(-t / 0.03); },
        [](double t) { return strike(t, 0.004, 0.06); }, {1.0, 0.2});
    mixInto(s, landing, 2.0, 0.9);
    return finish(s, len, 0.15, 0.14);
}

// A happy monkeyShow cheer: said quickly, raised a little (much higher and the words are lost; the
// monkey's "ooh ooh" stays at the voice's own pitch), with a bright wobble.
struct Cheer {
    const char* text;
    double speedUp;
};
// Each lasts about a second or more, so the dance that plays while a cheer sounds (its pictures take
// 0.7 s) runs at least once through.
constexpr std::array<Cheer, 8> kCheers = {{
    {NC_("cheer", "Yay! Yay! Yay!"), 1.09},
    {NC_("cheer", "Hooray, hooray!"), 1.04},
    {NC_("cheer", "Well done, well done!"), 1.075},
    {NC_("cheer", "Wow, wow, wow!"), 1.09},
    {NC_("cheer", "Yippee! Yippee!"), 1.096},
    {NC_("cheer", "Super, super!"), 1.081},
    {NC_("cheer", "Great, great job!"), 1.09},
    {NC_("cheer", "Ooh ooh, ah ah!"), 1.0},
}};

Line cheerLine(const Cheer& c, const Language* language) {
    return {language ? language->text("cheer", c.text) : c.text, {0.8}};
}

// The cheers' length as the dance needs it (kEffects), which another language's longer words are sped
// up to fit and its shorter ones padded to.
constexpr double kCheerMin = 0.75, kCheerMax = 1.6;

Sound cheer(int n, const Language* language) {
    static SpokenLinesByLanguage cheers([](const Language* in) {
        std::vector<Line> lines;
        for (const Cheer& c : kCheers) {
            lines.push_back(cheerLine(c, in));
        }
        return lines;
    });
    const Cheer& c = kCheers[size_t(n - 1)];
    Sound voice = cheers(cheerLine(c, language), language);
    applyFilter(voice, Biquad::highpass(voice.rate, 120));
    trimSilence(voice, 0.02f, 0.02);
    // The tail the reverb and fades add, about 0.1 s, stays within the length.
    const double up = language ? std::max(c.speedUp, voice.seconds() / (kCheerMax - 0.15)) : c.speedUp;
    for (int pass = 0; pass < 3; ++pass) {
        applyFilter(voice, Biquad::lowpass(voice.rate, 0.45 * R / up));  // nothing to fold back at R
    }
    Sound s = warp(voice, R, [up](double t) { return up * (1.0 + 0.025 * std::sin(kTwoPi * 7.0 * t)); });
    applyFilter(s, Biquad::peak(R, 3200, 1.0, 4));
    addReverb(s, 0.12, 0.3, 0.15);
    fadeIn(s, 0.002);
    fadeOut(s, 0.05);
    levelSpeech(s, 0.85);  // as loud as the names
    if (language && s.seconds() < kCheerMin) {
        s.s.resize(std::size_t(std::ceil(kCheerMin * R)), 0.0f);
    }
    return s;
}

// Cartoon brakes: a squealing tyre tone that slides down, with scrubbing noise.
Sound brzdaSqueal() {
    Rng rng(31);
    const double len = 0.5;
    auto level = [len](double t) { return std::min(1.0, t / 0.02) * std::min(1.0, (len - t) / 0.12); };
    Sound squeal =
        sweep(len, [](double t) { return (1700.0 - 500.0 * t) * (1.0 + 0.02 * std::sin(kTwoPi * 32.0 * t)); },
              level, {1.0, 0.3, 0.12});
    Sound scrub = noiseSweep(
        len, 1.5, [](double) { return 2500.0; }, level, rng);
    Sound s = blank(len);
    mixInto(s, squeal, 0, 0.5);
    mixInto(s, scrub, 0, 0.35);
    applyFilter(s, Biquad::lowpass(R, 6000));
    return finish(s, len, 0.06, 0.12);
}

// A toy car: a few putts of its little engine and a cheerful "beep-beep".
Sound autoEngineHorn() {
    Rng rng(41);
    const double len = 0.48;
    Sound s = blank(len);
    for (int k = 0; k < 5; ++k) {
        Sound putt = sweep(
            0.06, [](double t) { return 90.0 - 150.0 * t; }, [](double t) { return strike(t, 0.003, 0.015); },
            {1.0, 0.6, 0.4, 0.3, 0.2});
        mixInto(s, putt, 0.035 * k, 0.8);
    }
    for (double at : {0.16, 0.32}) {
        Sound beep = sweep(
            0.13, [](double) { return 440.0; },
            [](double t) { return adsr(t, 0.1, 0.005, 0.02, 0.85, 0.025); },
            {1.0, 0.5, 0.33, 0.25, 0.2, 0.15});
        Sound third = sweep(
            0.13, [](double) { return 554.4; },
            [](double t) { return adsr(t, 0.1, 0.005, 0.02, 0.85, 0.025); },
            {1.0, 0.5, 0.33, 0.25, 0.2, 0.15});
        mixInto(s, beep, at, 0.45);
        mixInto(s, third, at, 0.35);
    }
    applyFilter(s, Biquad::lowpass(R, 3500));
    return finish(s, len, 0.02, 0.15);
}

// Four springy hops, one for each of the monkeyShow's 200 ms jumps, the last one landing.
Sound skokBoings() {
    const double len = 0.8;
    Sound s = blank(len);
    for (int k = 0; k < 4; ++k) {
        const double base = 260.0 + 40.0 * k;
        const bool landing = k == 3;
        Sound boing = sweep(
            0.19,
            [=](double t) {
                const double glide = landing ? -120.0 * t / 0.19 : 380.0 * (1.0 - std::exp(-t / 0.05));
                return (base + glide) * (1.0 + 0.07 * std::sin(kTwoPi * 24.0 * t));
            },
            [](double t) { return strike(t, 0.004, 0.06); }, {1.0, 0.25});
        fadeOut(boing, 0.03);
        mixInto(s, boing, 0.2 * k, landing ? 1.0 : 0.85);
    }
    return finish(s, len, 0.03, 0.16);
}

// A skateboard rolling in and slowing down over the monkeyShow's 1.7 s slide: wheel rumble that follows the
// board's speed and the clack of pavement joints, quicker in the middle of the ride.
Sound skejtRoll() {
    Rng rng(51);
    const double len = 1.7;
    auto speed = [len](double t) {
        const double u = std::clamp(t / len, 0.0, 1.0);
        return u < 0.5 ? 4.0 * u : 4.0 * (1.0 - u);  // derivative of the eased slide, 0..2
    };
    auto level = [&](double t) { return std::min(1.0, t / 0.05) * (0.25 + 0.75 * speed(t) / 2.0); };
    Sound rumble = noiseSweep(
        len, 0.8, [&](double t) { return 260.0 + 200.0 * speed(t); }, level, rng);
    Sound hum = noiseSweep(
        len, 4.0, [&](double t) { return 900.0 + 300.0 * speed(t); }, level, rng);
    Sound s = blank(len);
    mixInto(s, rumble, 0, 0.9);
    mixInto(s, hum, 0, 0.3);
    applyFilter(s, Biquad::lowpass(R, 2500));
    // Joints every twelfth of the way along the eased path.
    auto eased = [](double u) { return u < 0.5 ? 2.0 * u * u : 1.0 - 2.0 * (1.0 - u) * (1.0 - u); };
    int joint = 1;
    for (int i = 0; i < int(len * R); ++i) {
        if (eased(double(i) / (len * R)) * 12.0 >= joint) {
            Sound clack = noiseSweep(
                0.05, 2.0, [](double) { return 1600.0; }, [](double t) { return strike(t, 0.001, 0.006); },
                rng);
            mixInto(s, clack, double(i) / R, 0.9);
            ++joint;
        }
    }
    return finish(s, len, 0.12, 0.14);
}

// Juggling: soft whooshes of the tosses and bright wooden plinks of the catches, a little tune.
Sound zongloPlinks() {
    Rng rng(61);
    const double len = 1.45;
    Sound s = blank(len);
    const double notes[6] = {79, 83, 86, 83, 79, 86};  // G5 B5 D6 B5 G5 D6
    for (int k = 0; k < 6; ++k) {
        const double at = 0.05 + 0.22 * k;
        Sound toss = noiseSweep(
            0.18, 1.5, [](double t) { return 900.0 + 3000.0 * t; },
            [](double t) { return std::sin(kPi * t / 0.18); }, rng);
        mixInto(s, toss, at, 0.12);
        mixInto(s, note(Instrument::Marimba, midiHz(notes[k]), 0.1, 0.7, rng), at + 0.17);
        mixInto(s, note(Instrument::Woodblock, midiHz(notes[k] + 12), 0.05, 0.2, rng), at + 0.17);
    }
    return finish(s, len, 0.1, 0.13);
}

// An effect without words, or one of the cheers (from 1), said in a language.
struct EffectRecipe {
    EffectBounds bounds;
    Sound (*make)() = nullptr;
    int cheer = 0;
};

// Lengths: a cheer is at least 0.75 s, one pass of sequence 2's dance (14 pictures, one every third frame).
constexpr std::array<EffectRecipe, 16> kEffects = {{
    {{"ok.wav", 0.25, 0.5}, okSnap},
    {{"ko.wav", 0.25, 0.6}, koBoing},
    {{"padak.wav", 2.0, 2.6}, padakWhoosh},
    {{"ok1.wav", kCheerMin, kCheerMax}, nullptr, 1},
    {{"ok2.wav", kCheerMin, kCheerMax}, nullptr, 2},
    {{"ok3.wav", kCheerMin, kCheerMax}, nullptr, 3},
    {{"ok4.wav", kCheerMin, kCheerMax}, nullptr, 4},
    {{"ok5.wav", kCheerMin, kCheerMax}, nullptr, 5},
    {{"ok6.wav", kCheerMin, kCheerMax}, nullptr, 6},
    {{"ok7.wav", kCheerMin, kCheerMax}, nullptr, 7},
    {{"ok8.wav", kCheerMin, kCheerMax}, nullptr, 8},
    {{"brzda.wav", 0.35, 0.6}, brzdaSqueal},
    {{"auto.wav", 0.3, 0.55}, autoEngineHorn},
    {{"skok.wav", 0.6, 0.85}, skokBoings},
    {{"skejt.wav", 1.5, 1.8}, skejtRoll},
    {{"zonglovani.wav", 1.0, 1.6}, zongloPlinks},
}};

constexpr std::array<EffectBounds, kEffects.size()> kBounds = [] {
    std::array<EffectBounds, kEffects.size()> out{};
    for (size_t i = 0; i < kEffects.size(); ++i) {
        out[i] = kEffects[i].bounds;
    }
    return out;
}();

const EffectRecipe& recipeOf(std::string_view file) {
    for (const EffectRecipe& e : kEffects) {
        if (e.bounds.file == file) {
            return e;
        }
    }
    throw std::runtime_error("no effect recipe for " + std::string(file));
}

}  // namespace

std::span<const EffectBounds> effectBounds() {
    return kBounds;
}

Sound makeEffect(std::string_view file, const Language* language) {
    const EffectRecipe& e = recipeOf(file);
    return e.cheer > 0 ? cheer(e.cheer, language) : e.make();
}

std::string effectWords(std::string_view file) {
    const EffectRecipe& e = recipeOf(file);
    return e.cheer > 0 ? kCheers[size_t(e.cheer - 1)].text : "";
}

}  // namespace artgen::audio
