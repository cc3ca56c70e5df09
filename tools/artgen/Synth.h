#pragma once
// A small synthesiser for the game's sounds: a few voices (soft sine and triangle tones, glassy
// bells, plucked strings, drums and filtered noise) mixed into a buffer. A looping buffer wraps each
// voice's tail around to its start, so the loop point is continuous. Everything is computed from
// the recipe alone (the noise comes from a seeded generator): the same recipe gives the same bytes.

#include <cstdint>
#include <vector>

namespace artgen
{

constexpr int SAMPLE_RATE = 22050;

enum class Voice : uint8_t
{
    SOFT, // sine with a touch of octave: pads, gentle tones
    TRIANGLE,
    BELL,  // two inharmonic partials: chimes and glass
    PLUCK, // plucked string
    WOOD,  // short knock: taps and marimba
    KICK,
    SNARE,
    HAT,
    NOISE, // noise through a swept low-pass: whooshes, sand, paper
    BRASS, // soft sawtooth through a low-pass: horns
};

struct NoteEvent
{
    double start;  // seconds
    double length; // seconds the note is held; the release follows
    double hertz;  // start pitch (for NOISE: the filter's start cut-off)
    double volume; // 0..1
    Voice voice;
    double slide = 1.0; // pitch (or cut-off) multiplier reached by the end of the note
};

double MidiHertz(int note_);

class Synth
{
public:
    // length_ in seconds; a looping buffer wraps tails around to the start.
    Synth(double length_, bool loop_, uint32_t seed_);

    void Play(const NoteEvent& note_);
    // Scales the buffer to a short-term loudness (RMS of its loudest 400 ms) and softly limits peaks.
    void Normalize(double targetRms_);
    std::vector<int16_t> Pcm() const;
    const std::vector<double>& samples() const { return _samples; }

private:
    double _Noise();

    std::vector<double> _samples;
    bool _loop;
    uint32_t _state;
};

// Short-term loudness: RMS of the loudest 400 ms window (the whole clip when shorter).
double ShortTermRms(const std::vector<double>& samples_);

} // namespace artgen
