// Lobby: a calm tune in C major over soft pads, a marimba arpeggio and a bell melody.
// Battle: a livelier A minor loop with drums, a plucked bass, a pluck lead and horn stabs.
// Melodies are picked from the chord tones by a fixed rule, so the tune is the same on every run.

#include "Music.h"

#include <array>
#include <cstddef>

namespace artgen
{
namespace
{

struct Chord
{
    int root;                 // midi
    std::array<int, 3> tones; // semitones above the root
};

// Steps through a cycle of melody shapes: which chord tone (0..2, 3 = octave) each beat takes.
constexpr int SHAPES[4][8] = {
    {0, 1, 2, 1, 3, 2, 1, -1},
    {2, 1, 0, 1, 2, 3, 2, -1},
    {0, 2, 3, 2, 1, 0, 1, -1},
    {3, 2, 1, 2, 0, 1, 0, -1},
};

int Tone(const Chord& chord_, int index_, int octave_)
{
    return index_ == 3 ? chord_.root + 12 + octave_
                       : chord_.root + chord_.tones[static_cast<size_t>(index_)] + octave_;
}

} // namespace

void ComposeLobby(Synth& synth_)
{
    constexpr double beat = 60.0 / 90.0;
    const Chord chords[4] = {{60, {0, 4, 7}}, {57, {0, 3, 7}}, {53, {0, 4, 7}}, {55, {0, 4, 7}}}; // C Am F G
    for (int bar = 0; bar < 24; ++bar)
    {
        const Chord& chord = chords[bar % 4];
        const double t0 = bar * 4 * beat;
        const int section = bar / 8; // three sections of eight bars: A, B (melody higher), A'
        // Pad: the chord held the whole bar, quiet.
        for (int tone : chord.tones)
            synth_.Play({t0, 4 * beat - 0.2, MidiHertz(chord.root - 12 + tone), 0.06, Voice::SOFT});
        synth_.Play({t0, 2 * beat, MidiHertz(chord.root - 24), 0.16, Voice::SOFT});
        synth_.Play({t0 + 2 * beat, 2 * beat - 0.1, MidiHertz(chord.root - 17), 0.12, Voice::SOFT});
        // Marimba arpeggio on the eighths.
        for (int e = 0; e < 8; ++e)
        {
            const int index = (e * 2 + bar) % 4;
            synth_.Play({t0 + e * beat / 2, 0.05, MidiHertz(Tone(chord, index, 0)), e % 2 ? 0.12 : 0.18,
                         Voice::WOOD});
        }
        // Bell melody, in half-bar phrases with a rest at each phrase's end.
        const int* shape = SHAPES[(bar + section) % 4];
        for (int n = 0; n < 8; ++n)
        {
            if (shape[n] < 0 || (section == 1 && n % 4 == 3))
                continue;
            const int octave = section == 1 ? 24 : 12;
            synth_.Play(
                {t0 + n * beat / 2, beat * 0.4, MidiHertz(Tone(chord, shape[n], octave)), 0.14, Voice::BELL});
        }
    }
}

void ComposeBattle(Synth& synth_)
{
    constexpr double beat = 60.0 / 126.0;
    const Chord chords[4] = {{57, {0, 3, 7}}, {53, {0, 4, 7}}, {48, {0, 4, 7}}, {55, {0, 4, 7}}}; // Am F C G
    for (int bar = 0; bar < 32; ++bar)
    {
        const Chord& chord = chords[bar % 4];
        const double t0 = bar * 4 * beat;
        const int section = bar / 8;
        // Drums: kick on 1 and 3 (and the "and" of 4 in the busier sections), snare on 2 and 4, hats.
        for (int b = 0; b < 4; ++b)
        {
            if (b % 2 == 0)
                synth_.Play({t0 + b * beat, 0.12, 110, 0.55, Voice::KICK, 0.4});
            else
                synth_.Play({t0 + b * beat, 0.1, 190, 0.3, Voice::SNARE});
        }
        if (section % 2 == 1)
            synth_.Play({t0 + 3.5 * beat, 0.12, 110, 0.45, Voice::KICK, 0.4});
        for (int e = 0; e < 8; ++e)
            synth_.Play({t0 + e * beat / 2, 0.02, 8000, e % 2 ? 0.12 : 0.07, Voice::HAT});
        // Bass: root eighths with a fifth on the last one.
        for (int e = 0; e < 8; ++e)
            synth_.Play({t0 + e * beat / 2, beat * 0.4, MidiHertz(chord.root - 24 + (e == 7 ? 7 : 0)), 0.32,
                         Voice::PLUCK});
        // Horn stabs on the chord at the bar's start in the second and fourth sections.
        if (section == 1 || section == 3)
            for (int tone : chord.tones)
                synth_.Play({t0, beat * 0.8, MidiHertz(chord.root + tone - 12), 0.09, Voice::BRASS});
        // Lead: sixteenth-note pairs from the shapes, quiet in the first section.
        if (section == 0 && bar % 2 == 0)
            continue;
        const int* shape = SHAPES[(bar * 3 + section) % 4];
        for (int n = 0; n < 8; ++n)
        {
            if (shape[n] < 0)
                continue;
            synth_.Play(
                {t0 + n * beat / 2, beat * 0.3, MidiHertz(Tone(chord, shape[n], 12)), 0.2, Voice::PLUCK});
        }
    }
}

} // namespace artgen
