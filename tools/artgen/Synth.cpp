/*
 * Turns notes into samples: Play adds each note to a buffer of doubles, Normalize scales the
 * finished mix to a target loudness, and Pcm converts it to 16-bit values. They belong in that
 * order, since Normalize measures what is there. Notes share the buffer and the noise state, so
 * one more noisy note changes the noise of those after it, but the same seed and the same calls
 * give the same result.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace artgen
{
namespace
{

struct Envelope
{
    double attack, release;
};

Envelope EnvelopeOf(Voice voice_)
{
    switch (voice_)
    {
    case Voice::SOFT:
    case Voice::TRIANGLE:
        return {0.02, 0.25};
    case Voice::BRASS:
        return {0.05, 0.2};
    case Voice::NOISE:
        return {0.03, 0.08};
    case Voice::BELL:
        return {0.002, 1.2};
    case Voice::PLUCK:
        return {0.002, 0.5};
    default:
        return {0.001, 0.05};
    }
}

} // namespace

// Equal temperament around A at 440 Hz: note 69 gives 440, 81 gives 880 and 57 gives 220.
double MidiHertz(int note_)
{
    return 440.0 * std::pow(2.0, (note_ - 69) / 12.0);
}

// Setting the lowest bit keeps the state from zero, which xorshift would never leave.
Synth::Synth(double length_, bool loop_, uint32_t seed_)
    : _samples(static_cast<size_t>(std::lround(length_ * SAMPLE_RATE)), 0.0), _loop(loop_), _state(seed_ | 1u)
{
}

double Synth::_Noise()
{
    // xorshift32: white noise in [-1, 1) that depends on the seed only.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return (_state / 4294967296.0) * 2.0 - 1.0;
}

void Synth::Play(const NoteEvent& note_)
{
    const Envelope env = EnvelopeOf(note_.voice);
    const double total = note_.length + env.release;
    const auto count = static_cast<size_t>(total * SAMPLE_RATE);
    const auto start = static_cast<long>(std::lround(note_.start * SAMPLE_RATE));
    const auto size = static_cast<long>(_samples.size());
    if (size == 0)
        return;
    // Plucked strings: a delay line of noise, averaged as it goes round.
    std::vector<double> line;
    size_t lineAt = 0;
    if (note_.voice == Voice::PLUCK)
    {
        // The delay length sets the pitch: 22050 / 196 Hz gives 112 samples. Being fixed, it
        // ignores the slide; the minimum of 2 leaves two cells to average.
        line.resize(std::max<size_t>(2, static_cast<size_t>(SAMPLE_RATE / note_.hertz)));
        for (double& v : line)
            v = _Noise();
    }
    double phase = 0, phase2 = 0, low = 0, band = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // A zero length would divide by zero, so it counts as finished and plays at hertz * slide.
        const double progress = note_.length > 0 ? std::min(1.0, t / note_.length) : 1.0;
        const double hz = note_.hertz * std::pow(note_.slide, progress);
        double amp = t < env.attack ? t / env.attack : 1.0;
        // The time constant is 0.3 of the release, so the tail is down to about 3.6 % when the
        // loop ends.
        if (t > note_.length)
            amp *= std::exp(-(t - note_.length) / (env.release * 0.3));
        double v = 0;
        phase += hz / SAMPLE_RATE;
        // Only the fraction is kept. Adding up the phase step by step lets the pitch slide without
        // jumps in the wave.
        phase -= std::floor(phase);
        switch (note_.voice)
        {
        case Voice::SOFT:
            v = std::sin(2 * M_PI * phase) * 0.85 + std::sin(4 * M_PI * phase) * 0.15;
            break;
        case Voice::TRIANGLE:
            v = (phase < 0.5 ? phase * 4 - 1 : 3 - phase * 4) * 0.9;
            break;
        case Voice::BELL:
            phase2 += hz * 2.76 / SAMPLE_RATE;
            phase2 -= std::floor(phase2);
            v = (std::sin(2 * M_PI * phase) + 0.4 * std::sin(2 * M_PI * phase2) * std::exp(-t * 6)) *
                std::exp(-t * 2.5);
            break;
        case Voice::PLUCK:
        {
            const size_t next = (lineAt + 1) % line.size();
            v = line[lineAt];
            line[lineAt] = 0.5 * (line[lineAt] + line[next]) * 0.996;
            lineAt = next;
            break;
        }
        case Voice::WOOD:
            v = (std::sin(2 * M_PI * phase) + 0.3 * std::sin(2 * M_PI * phase * 3.9)) * std::exp(-t * 30);
            break;
        case Voice::KICK:
            v = std::sin(2 * M_PI * phase) * std::exp(-t * 14);
            break;
        case Voice::SNARE:
            v = (0.7 * _Noise() + 0.4 * std::sin(2 * M_PI * phase)) * std::exp(-t * 22);
            break;
        case Voice::HAT:
        {
            const double n = _Noise();
            low += (n - low) * 0.5;
            v = (n - low) * std::exp(-t * 60);
            break;
        }
        case Voice::NOISE:
        {
            // State-variable filter sweeping from hertz towards hertz * slide.
            const double f = std::min(0.9, 2 * std::sin(M_PI * hz / SAMPLE_RATE));
            const double n = _Noise();
            low += f * band;
            band += f * (n - low - 0.7 * band);
            v = band * 1.4;
            break;
        }
        case Voice::BRASS:
        {
            const double saw = phase * 2 - 1;
            // The low-pass opens from 0.08 to 0.33 over the first 0.125 s, so the tone brightens
            // as it swells.
            low += (saw - low) * std::min(1.0, 0.08 + 0.25 * std::min(1.0, t * 8));
            v = low;
            break;
        }
        }
        long at = start + static_cast<long>(i);
        if (at >= size)
        {
            if (!_loop)
                break;
            // The tail wraps to the start, where the next round would carry it: sample 22100 of a
            // clip 22050 long lands on 50.
            at %= size;
        }
        _samples[static_cast<size_t>(at)] += v * amp * note_.volume;
    }
}

// RMS of the loudest 0.4 s, or of the whole clip if it is shorter, so silence around a long clip's
// sound does not lower its level.
double ShortTermRms(const std::vector<double>& samples_)
{
    const size_t window = std::min(samples_.size(), static_cast<size_t>(SAMPLE_RATE * 0.4));
    if (window == 0)
        return 0;
    double sum = 0;
    for (size_t i = 0; i < window; ++i)
        sum += samples_[i] * samples_[i];
    double best = sum;
    for (size_t i = window; i < samples_.size(); ++i)
    {
        sum += samples_[i] * samples_[i] - samples_[i - window] * samples_[i - window];
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(0.0, best) / static_cast<double>(window));
}

void Synth::Normalize(double targetRms_)
{
    const double rms = ShortTermRms(_samples);
    // Silence stays as it is; there is no level to divide by.
    if (rms <= 0)
        return;
    const double gain = targetRms_ / rms;
    for (double& v : _samples)
    {
        v *= gain;
        // Soft knee above 0.7 keeps peaks under full scale without a hard clip.
        const double a = std::abs(v);
        // An input of 1.0 gives about 0.92, and the limit is 0.98.
        if (a > 0.7)
            v = std::copysign(0.7 + 0.28 * std::tanh((a - 0.7) / 0.28), v);
    }
}

std::vector<int16_t> Synth::Pcm() const
{
    std::vector<int16_t> out(_samples.size());
    // Without Normalize the summed notes can lie beyond 1, so the clamp keeps the cast in range;
    // 1.0 becomes 32000.
    std::transform(_samples.begin(), _samples.end(), out.begin(),
                   [](double v)
                   { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32000.0)); });
    return out;
}

} // namespace artgen
