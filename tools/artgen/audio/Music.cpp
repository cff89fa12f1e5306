// Background tracks: a seeded composer (8-bar blocks over simple progressions, motifs that repeat and
// answer, cadences on the tonic) and an arranger (lead, accompaniment pattern, bass line, percussion,
// reverb) with one style per set. Rendering is circular, so each track is one period of its loop.
#include "audio/Music.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "audio/Dsp.h"
#include "audio/Instruments.h"

namespace artgen::audio {

namespace {

enum class Accomp { Arpeggio, Waltz, Offbeat, Pad, Roll, Block };
enum class BassLine { RootFifth, Waltz, Walking, Whole, Bouncy };
enum class Beat { None, Shaker, Tick, Train, HandDrums, Soft };

struct Style {
    int key;  // MIDI note of the melody's tonic
    double bpm;
    int beats;   // per bar
    int blocks;  // 8-bar blocks
    Instrument lead;
    Instrument accomp;
    Accomp pattern;
    Instrument bass;
    BassLine bassLine;
    Beat beat;
    double swing;  // how late off-beat eighths fall, in beats
    double reverb;
    double leadGain, accompGain, bassGain, beatGain;
    int density;  // 0 calm .. 2 busy melody rhythms
    std::uint64_t seed;
};

// One per set, in set order.
constexpr std::array<Style, kTrackCount> kStyles = {{
    // 1 toys: a music box with its own arpeggios.
    {72, 100, 4, 2, Instrument::MusicBox, Instrument::MusicBox, Accomp::Arpeggio, Instrument::PluckBass,
     BassLine::Whole, Beat::None, 0.0, 0.3, 1.0, 0.35, 0.35, 0.0, 1, 101},
    // 2 toys 2: a bouncing xylophone over a swung bass and woodblock.
    {72, 126, 4, 3, Instrument::Xylophone, Instrument::Marimba, Accomp::Offbeat, Instrument::PluckBass,
     BassLine::Bouncy, Beat::Tick, 0.12, 0.2, 1.0, 0.45, 0.6, 0.35, 2, 202},
    // 3 fairy tale: a celesta waltz over a harp.
    {72, 138, 3, 4, Instrument::Celesta, Instrument::Harp, Accomp::Waltz, Instrument::PluckBass,
     BassLine::Waltz, Beat::None, 0.0, 0.35, 1.0, 0.4, 0.55, 0.0, 1, 303},
    // 4 jewellery: a sparkling glockenspiel over harp arpeggios and a soft pad.
    {79, 96, 4, 2, Instrument::Glockenspiel, Instrument::Harp, Accomp::Arpeggio, Instrument::Pad,
     BassLine::Whole, Beat::None, 0.0, 0.4, 0.8, 0.4, 0.3, 0.0, 1, 404},
    // 5 playground: a bouncy marimba with shaker.
    {72, 132, 4, 3, Instrument::Marimba, Instrument::Marimba, Accomp::Offbeat, Instrument::PluckBass,
     BassLine::Bouncy, Beat::Shaker, 0.1, 0.2, 1.0, 0.4, 0.6, 0.3, 2, 505},
    // 6 vehicles: a chugging engine rhythm under a xylophone tune.
    {67, 120, 4, 3, Instrument::Xylophone, Instrument::Pizzicato, Accomp::Block, Instrument::PluckBass,
     BassLine::Walking, Beat::Train, 0.0, 0.15, 1.0, 0.4, 0.6, 0.5, 1, 606},
    // 7 travel: a breezy flute over harp and shaker.
    {72, 108, 4, 3, Instrument::Flute, Instrument::Harp, Accomp::Arpeggio, Instrument::Bass, BassLine::Whole,
     Beat::Shaker, 0.0, 0.3, 0.8, 0.35, 0.4, 0.15, 1, 707},
    // 8 pets: playful pizzicato, swung.
    {72, 120, 4, 3, Instrument::Pizzicato, Instrument::Pizzicato, Accomp::Offbeat, Instrument::PluckBass,
     BassLine::RootFifth, Beat::Tick, 0.14, 0.2, 1.0, 0.45, 0.65, 0.3, 2, 808},
    // 9 farm: a banjo rolling over a boom-chick bass.
    {67, 132, 4, 3, Instrument::Banjo, Instrument::Banjo, Accomp::Roll, Instrument::PluckBass,
     BassLine::RootFifth, Beat::Shaker, 0.0, 0.15, 1.0, 0.3, 0.6, 0.2, 2, 909},
    // 10 sea: gentle rolling pads with a slow celesta.
    {72, 84, 3, 3, Instrument::Celesta, Instrument::Pad, Accomp::Pad, Instrument::Bass, BassLine::Whole,
     Beat::None, 0.0, 0.55, 0.8, 0.45, 0.3, 0.0, 0, 1010},
    // 11 safari: marimba and hand drums.
    {72, 112, 4, 3, Instrument::Marimba, Instrument::Pizzicato, Accomp::Offbeat, Instrument::PluckBass,
     BassLine::RootFifth, Beat::HandDrums, 0.0, 0.2, 1.0, 0.35, 0.6, 0.5, 1, 1111},
}};

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

// MIDI note of a scale degree above the tonic (7 = the octave; negative below).
double degreeMidi(int key, int degree) {
    const int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int within = degree - oct * 7;
    return key + 12 * oct + kMajor[within];
}

// Chords by their root's scale degree: I = 0, ii = 1, IV = 3, V = 4, vi = 5. Every block ends V, I.
constexpr int kProgressions[4][8] = {
    {0, 5, 3, 4, 0, 3, 4, 0},
    {3, 0, 3, 4, 5, 3, 4, 0},
    {0, 3, 0, 4, 0, 3, 4, 0},
    {0, 0, 3, 0, 4, 4, 4, 0},
};

struct Note {
    double beat;    // start, in beats from the track's beginning
    double length;  // in beats
    int degree;
};

bool isChordTone(int degree, int root) {
    const int d = ((degree - root) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

int nearestChordTone(int from, int root, Rng& rng) {
    for (int step = 0; step < 4; ++step) {
        const bool upFirst = rng.uniform() < 0.5;
        for (int sign : {upFirst ? 1 : -1, upFirst ? -1 : 1}) {
            if (isChordTone(from + sign * step, root)) {
                return from + sign * step;
            }
        }
    }
    return root;
}

// Rhythms of one bar, in beats; calm ones first.
const std::vector<std::vector<double>>& rhythms(int beats) {
    static const std::vector<std::vector<double>> four = {{2, 1, 1},
                                                          {1, 1, 2},
                                                          {1, 1, 1, 1},
                                                          {1.5, 0.5, 1, 1},
                                                          {1, 0.5, 0.5, 1, 1},
                                                          {0.5, 0.5, 1, 0.5, 0.5, 1},
                                                          {0.5, 0.5, 0.5, 0.5, 1, 1}};
    static const std::vector<std::vector<double>> three = {{2, 1},        {1, 2},           {1, 1, 1},
                                                           {1.5, 0.5, 1}, {1, 0.5, 0.5, 1}, {0.5, 0.5, 1, 1}};
    return beats == 3 ? three : four;
}

std::vector<double> pickRhythm(int beats, int density, Rng& rng) {
    const auto& all = rhythms(beats);
    const int lo = density == 0 ? 0 : density == 1 ? 1 : 2;
    const int hi = density == 0 ? 2 : density == 1 ? int(all.size()) - 2 : int(all.size());
    return all[size_t(lo + rng.below(hi - lo))];
}

// Pitches for one bar's rhythm over chord `root`: chord tones on strong beats, mostly steps between.
std::vector<Note> melodyBar(const std::vector<double>& rhythm, double barStart, int beats, int root,
                            int& prev, Rng& rng) {
    std::vector<Note> out;
    double at = 0;
    for (double len : rhythm) {
        const bool strong = std::fmod(at, beats == 3 ? 3.0 : 2.0) == 0.0;
        int d;
        if (strong) {
            d = nearestChordTone(prev + (rng.uniform() < 0.5 ? 1 : -1) * rng.below(2), root, rng);
        } else {
            const double r = rng.uniform();
            const int step = r < 0.6 ? 1 : r < 0.85 ? 2 : 0;
            int dir = rng.uniform() < 0.5 ? 1 : -1;
            if (prev > 7) {
                dir = -1;
            } else if (prev < 0) {
                dir = 1;
            }
            d = prev + dir * step;
        }
        d = std::clamp(d, -2, 9);
        out.push_back({barStart + at, len, d});
        prev = d;
        at += len;
    }
    return out;
}

// One 8-bar block of melody over `prog`: bars 1-2 a motif, 3-4 its answer on the same rhythm, 5-6 the
// motif again (strong notes fitted to the chords), 7 a cadence onto the dominant, 8 the tonic held.
std::vector<Note> melodyBlock(const int* prog, int beats, int density, Rng& rng) {
    const auto r1 = pickRhythm(beats, density, rng), r2 = pickRhythm(beats, density, rng);
    int prev = 2 + rng.below(3);
    std::vector<Note> out;
    auto add = [&](std::vector<Note> bar) { out.insert(out.end(), bar.begin(), bar.end()); };
    add(melodyBar(r1, 0 * beats, beats, prog[0], prev, rng));
    add(melodyBar(r2, 1 * beats, beats, prog[1], prev, rng));
    add(melodyBar(r1, 2 * beats, beats, prog[2], prev, rng));
    add(melodyBar(r2, 3 * beats, beats, prog[3], prev, rng));
    const size_t motif = out.size();
    for (size_t i = 0; i < motif; ++i) {
        if (out[i].beat >= 2 * beats) {
            break;
        }
        Note n = out[i];
        n.beat += 4 * beats;
        const int root = prog[4 + int(n.beat - 4 * beats) / beats];
        if (std::fmod(n.beat, 2.0) == 0.0 && !isChordTone(n.degree, root)) {
            n.degree = nearestChordTone(n.degree, root, rng);
        }
        out.push_back(n);
    }
    prev = out.back().degree;
    add(melodyBar(pickRhythm(beats, std::min(density, 1), rng), 6 * beats, beats, prog[6], prev, rng));
    out.back().degree = rng.uniform() < 0.5 ? 1 : 4;  // lead into the tonic
    out.push_back({7.0 * beats, beats - 1.0, out.back().degree > 3 ? 7 : 0});
    return out;
}

struct Mix {
    std::vector<float> buf;
    int rate;
    double beatSeconds;
    double swing;
    Rng rng;
    double when(double beat) const {
        const double frac = beat - std::floor(beat);
        return (beat + (std::fabs(frac - 0.5) < 1e-9 ? swing : 0.0)) * beatSeconds;
    }
    void play(Instrument i, double midi, double beat, double lengthBeats, double vel) {
        const double v = vel * (0.9 + 0.2 * rng.uniform());
        const auto n = renderNote(i, rate, midiHz(midi), lengthBeats * beatSeconds * 0.92, v, rng);
        mixWrapped(buf, n, long(std::lround(when(beat) * rate)));
    }
};

void chordNotes(int key, int root, int (&out)[3]) {
    for (int k = 0; k < 3; ++k) {
        out[k] = int(degreeMidi(key - 12, root + 2 * k));
    }
}

void accompanyBar(Mix& m, const Style& st, int root, double bar) {
    int c[3];
    chordNotes(st.key, root, c);
    const double g = st.accompGain;
    const int b = st.beats;
    switch (st.pattern) {
        case Accomp::Arpeggio: {
            const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
            for (int k = 0; k < 2 * b; ++k) {
                const int idx = order[k % 8];
                m.play(st.accomp, c[idx] + (k % 4 == 2 ? 12 : 0), bar + 0.5 * k, 0.5,
                       g * (k % 2 == 0 ? 1.0 : 0.8));
            }
            break;
        }
        case Accomp::Waltz:
            for (int beat = 1; beat < b; ++beat) {
                for (int k = 0; k < 3; ++k) {
                    m.play(st.accomp, c[k], bar + beat, 0.6, g * 0.6);
                }
            }
            break;
        case Accomp::Offbeat:
            for (int beat = 0; beat < b; ++beat) {
                for (int k = 0; k < 3; ++k) {
                    m.play(st.accomp, c[k], bar + beat + 0.5, 0.3, g * 0.55);
                }
            }
            break;
        case Accomp::Pad:
            for (int k = 0; k < 3; ++k) {
                m.play(st.accomp, c[k], bar, b, g * 0.6);
            }
            break;
        case Accomp::Roll: {
            const int order[8] = {0, 2, 0, 1, 2, 0, 1, 2};  // a forward roll over the chord
            for (int k = 0; k < 2 * b; ++k) {
                m.play(st.accomp, c[order[k % 8]] + 12, bar + 0.5 * k, 0.5, g * (k % 3 == 0 ? 1.0 : 0.75));
            }
            break;
        }
        case Accomp::Block:
            for (int beat = 0; beat < b; beat += 2) {
                for (int k = 0; k < 3; ++k) {
                    m.play(st.accomp, c[k], bar + beat + 1, 0.5, g * 0.6);
                }
            }
            break;
    }
}

void bassBar(Mix& m, const Style& st, int root, int nextRoot, double bar) {
    const double r = degreeMidi(st.key - 24, root);
    const double fifth = degreeMidi(st.key - 24, root + 4);
    const double g = st.bassGain;
    const int b = st.beats;
    switch (st.bassLine) {
        case BassLine::RootFifth:
            m.play(st.bass, r, bar, 1.0, g);
            if (b == 4) {
                m.play(st.bass, fifth - 12, bar + 2, 1.0, g * 0.85);
            }
            break;
        case BassLine::Waltz:
            m.play(st.bass, r, bar, 1.0, g);
            break;
        case BassLine::Walking: {
            const double steps[4] = {r, degreeMidi(st.key - 24, root + 2), fifth,
                                     degreeMidi(st.key - 24, nextRoot) + (nextRoot > root ? -1 : 1)};
            for (int k = 0; k < b; ++k) {
                m.play(st.bass, steps[k % 4], bar + k, 0.9, g * (k == 0 ? 1.0 : 0.8));
            }
            break;
        }
        case BassLine::Whole:
            m.play(st.bass, r, bar, b, g);
            break;
        case BassLine::Bouncy:
            for (int k = 0; k < b; ++k) {
                m.play(st.bass, k % 2 == 0 ? r : fifth - 12, bar + k, 0.45, g * (k == 0 ? 1.0 : 0.8));
            }
            break;
    }
}

void beatBar(Mix& m, const Style& st, double bar) {
    const double g = st.beatGain;
    const int b = st.beats;
    switch (st.beat) {
        case Beat::None:
            break;
        case Beat::Shaker:
            for (int k = 0; k < 2 * b; ++k) {
                m.play(Instrument::Shaker, 0, bar + 0.5 * k, 0.25, g * (k % 2 == 1 ? 0.9 : 0.5));
            }
            break;
        case Beat::Tick:
            for (int k = 1; k < b; k += 2) {
                m.play(Instrument::Woodblock, 84, bar + k, 0.25, g);
            }
            break;
        case Beat::Train:
            for (int k = 0; k < 2 * b; ++k) {
                m.play(Instrument::Chug, 0, bar + 0.5 * k, 0.25,
                       g * (k % 4 == 0   ? 1.0
                            : k % 2 == 0 ? 0.7
                                         : 0.45));
            }
            for (int k = 0; k < b; k += 2) {
                m.play(Instrument::Kick, 60, bar + k, 0.5, g * 0.9);
            }
            break;
        case Beat::HandDrums: {
            // Low on 1 and the "and" of 2, high slaps between, a quiet shaker on top.
            const double low[2] = {0.0, 1.5};
            const double high[4] = {1.0, 2.5, 3.0, 3.5};
            for (double at : low) {
                m.play(Instrument::HandDrumLow, 38, bar + at, 0.5, g);
            }
            for (double at : high) {
                m.play(Instrument::HandDrumHigh, 52, bar + at, 0.25, g * 0.7);
            }
            for (int k = 0; k < 2 * b; ++k) {
                m.play(Instrument::Shaker, 0, bar + 0.5 * k, 0.25, g * 0.25);
            }
            break;
        }
        case Beat::Soft:
            m.play(Instrument::Kick, 55, bar, 0.5, g);
            break;
    }
}

// Runs a filter or reverb over the loop twice and keeps the second pass: its output is then the
// steady state of a signal that repeats, with the tail of the end already flowing into the start.
template <class Process>
std::vector<float> circular(const std::vector<float>& in, Process process) {
    std::vector<float> out(in.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < in.size(); ++i) {
            out[i] = process(in[i]);
        }
    }
    return out;
}

}  // namespace

Sound renderTrack(int n) {
    if (n < 1 || n > kTrackCount) {
        throw std::invalid_argument("no track " + std::to_string(n));
    }
    const Style& st = kStyles[size_t(n - 1)];
    Rng rng(st.seed);
    const int bars = st.blocks * 8;
    const double beatSeconds = 60.0 / st.bpm;
    Mix m{std::vector<float>(size_t(std::lround(bars * st.beats * beatSeconds * kMusicRate)), 0.0f),
          kMusicRate, beatSeconds, st.swing, Rng(st.seed * 7 + 1)};

    // Block plan: A, B, A and, for four blocks, A, A, B, A. A block's melody is written once and
    // repeated, the repeat carrying a harmony a third below.
    const int progA = st.beats == 3 ? 3 : int(rng.below(3));
    const int progB = (progA + 1 + rng.below(2)) % 3;
    const std::vector<Note> tunes[2] = {melodyBlock(kProgressions[progA], st.beats, st.density, rng),
                                        melodyBlock(kProgressions[progB], st.beats, st.density, rng)};
    std::vector<int> plan = st.blocks == 2   ? std::vector<int>{0, 1}
                            : st.blocks == 3 ? std::vector<int>{0, 1, 0}
                                             : std::vector<int>{0, 0, 1, 0};
    int timesA = 0;
    for (size_t blk = 0; blk < plan.size(); ++blk) {
        const int which = plan[blk];
        const int* prog = kProgressions[which == 0 ? progA : progB];
        const double start = double(blk) * 8 * st.beats;
        const bool harmony = which == 0 && timesA++ > 0;
        for (const Note& note : tunes[which]) {
            const double midi = degreeMidi(st.key, note.degree);
            m.play(st.lead, midi, start + note.beat, note.length, st.leadGain);
            if (harmony) {
                m.play(st.lead, degreeMidi(st.key, note.degree - 2), start + note.beat, note.length,
                       st.leadGain * 0.4);
            }
        }
        for (int bar = 0; bar < 8; ++bar) {
            const double b0 = start + bar * st.beats;
            accompanyBar(m, st, prog[bar], b0);
            bassBar(m, st, prog[bar], prog[(bar + 1) % 8], b0);
            beatBar(m, st, b0);
        }
    }

    Reverb reverb(kMusicRate, 0.6, 0.4);
    const std::vector<float> wet = circular(m.buf, [&](float x) { return reverb(x); });
    Sound out{kMusicRate, std::vector<float>(m.buf.size())};
    for (size_t i = 0; i < out.s.size(); ++i) {
        out.s[i] = float(m.buf[i] + st.reverb * wet[i]);
    }
    Biquad rumble = Biquad::highpass(kMusicRate, 40.0);
    out.s = circular(out.s, [&](float x) { return rumble(x); });
    // Level: bring the body of the mix up, round off the few plucked transients that stand out, and
    // leave room under full scale for the encoder's small overshoots.
    normaliseLoudness(out, 0.13, 1.4);
    softLimit(out, 0.6);
    normalisePeak(out, std::min(0.78, peakOf(out)));
    return out;
}

}  // namespace artgen::audio
