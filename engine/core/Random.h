#pragma once
// The one shared random generator, seedable so that a battle can be replayed; and a second one for
// draws that only change the picture.

#include <cstdint>
#include <random>

namespace engine
{

// Uniform in [min_, max_) from generator_; min_ when the range is empty.
template <class Generator> float UniformRange(Generator& generator_, float min_, float max_)
{
    if (!(max_ > min_))
        return min_;
    std::uniform_real_distribution<float> dist(min_, max_);
    return dist(generator_);
}

class Random
{
public:
    static void Seed(uint64_t seed_) { _Generator().seed(seed_); }

    // Any 64-bit value: a seed for what comes next (a battle's own seed).
    static uint64_t Next64() { return _Generator()(); }

    // Uniform in [min_, max_), upper bound excluded; min_ when the range is empty.
    static int Range(int min_, int max_)
    {
        if (max_ <= min_)
            return min_;
        std::uniform_int_distribution<int> dist(min_, max_ - 1);
        return dist(_Generator());
    }

    // Uniform in [min_, max_).
    static float Range(float min_, float max_) { return UniformRange(_Generator(), min_, max_); }

private:
    static std::mt19937_64& _Generator()
    {
        static std::mt19937_64 generator{std::random_device{}()};
        return generator;
    }
};

// Particles, shakes and damage numbers draw from their own generator: how many frames a machine
// shows must never move the battle's seeded draws, or a replay would play out differently.
class EffectRandom
{
public:
    // For pictures that must come out the same each run (screenshots).
    static void Seed(uint64_t seed_) { _Generator().seed(static_cast<std::mt19937::result_type>(seed_)); }
    static float Range(float min_, float max_) { return UniformRange(_Generator(), min_, max_); }

private:
    static std::mt19937& _Generator()
    {
        static std::mt19937 generator{std::random_device{}()};
        return generator;
    }
};

} // namespace engine
