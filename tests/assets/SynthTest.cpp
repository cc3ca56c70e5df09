#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace
{

double PeakOf(const std::vector<double>& s_, size_t from_, size_t to_)
{
    double peak = 0;
    for (size_t i = from_; i < to_; ++i)
        peak = std::max(peak, std::abs(s_[i]));
    return peak;
}

TEST(Synth, ALoopWrapsANoteTailRoundToItsStart)
{
    // A bell struck 50 ms before the end rings on for a second: in a loop that ring must continue
    // at the start, in a one-shot it is cut.
    for (bool loop : {true, false})
    {
        artgen::Synth synth(1.0, loop, 7);
        synth.Play({0.95, 0.05, 880, 0.5, artgen::Voice::BELL});
        const double startPeak = PeakOf(synth.samples(), 0, 2205);
        if (loop)
            EXPECT_GT(startPeak, 0.05);
        else
            EXPECT_EQ(startPeak, 0.0);
    }
}

TEST(Synth, NormalizeBringsClipsToTheSameShortTermLoudness)
{
    artgen::Synth quiet(1.0, false, 1), loud(1.0, false, 2);
    quiet.Play({0, 0.5, 440, 0.05, artgen::Voice::SOFT});
    loud.Play({0, 0.5, 440, 0.9, artgen::Voice::SOFT});
    quiet.Normalize(0.2);
    loud.Normalize(0.2);
    EXPECT_NEAR(artgen::ShortTermRms(quiet.samples()), 0.2, 0.02);
    EXPECT_NEAR(artgen::ShortTermRms(loud.samples()), 0.2, 0.02);
    // Peaks are kept under full scale by the soft knee.
    EXPECT_LT(PeakOf(loud.samples(), 0, loud.samples().size()), 1.0);
}

TEST(Synth, TheSameSeedGivesTheSameNoise)
{
    artgen::Synth a(0.2, false, 5), b(0.2, false, 5), c(0.2, false, 6);
    for (artgen::Synth* s : {&a, &b, &c})
        s->Play({0, 0.1, 2000, 0.8, artgen::Voice::NOISE, 2.0});
    EXPECT_EQ(a.Pcm(), b.Pcm());
    EXPECT_NE(a.Pcm(), c.Pcm());
}

} // namespace
