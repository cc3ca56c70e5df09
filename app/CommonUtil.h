#pragma once
// In-place shuffle over the shared generator, so a seeded run replays the same order.

#include "engine/core/Random.h"

#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace mf
{

class CommonUtil
{
public:
    // Each index i in order swaps with a uniform index over the whole range, not only those after i:
    // decks and search orders depend on this exact sequence of draws.
    template <class T> static void Shufle(std::span<T> array_)
    {
        const int count = static_cast<int>(array_.size());
        for (int i = 0; i < count; ++i)
        {
            const int j = engine::Random::Range(0, count);
            using std::swap;
            swap(array_[static_cast<size_t>(i)], array_[static_cast<size_t>(j)]);
        }
    }

    template <class T> static void Shufle(std::vector<T>& list_) { Shufle(std::span<T>(list_)); }
    template <class T> static void Shufle(std::vector<T>* list_)
    {
        if (list_ != nullptr)
            Shufle(*list_);
    }
    template <class T, size_t N> static void Shufle(std::array<T, N>& array_)
    {
        Shufle(std::span<T>(array_));
    }
    template <class T, size_t N> static void Shufle(T (&array_)[N]) { Shufle(std::span<T>(array_)); }
};

} // namespace mf
