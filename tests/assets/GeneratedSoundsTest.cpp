// The generated sounds as the game reads them: the WAV format the mixer expects, music that is long
// enough and loops without a click, and clips of even loudness.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace
{

const std::filesystem::path SOUNDS = std::filesystem::path(MF_RESOURCE_DIR) / "Sounds";

// The header fields the tests compare and the samples as 16-bit values.
struct Wav
{
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
};

// Reads four bytes, lowest first. The top byte is widened to unsigned before the shift, because a
// value of 128 or more shifted by 24 would not fit in an int.
uint32_t Le32(const unsigned char* p_)
{
    return p_[0] | (p_[1] << 8) | (p_[2] << 16) | (uint32_t{p_[3]} << 24);
}

// Accepts only the plain layout with a 44-byte header: "fmt " at byte 12 and "data" at byte 36,
// with no other chunk between or after. Both size fields must match the file, so a file of 1000
// bytes has to state 992 for RIFF and 956 for the data. On false, wav_ is left as it was.
bool ReadWav(const std::filesystem::path& file_, Wav& wav_)
{
    std::ifstream in(file_, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0 || Le32(bytes.data() + 4) + 8 != bytes.size() ||
        std::memcmp(bytes.data() + 12, "fmt ", 4) != 0 || std::memcmp(bytes.data() + 36, "data", 4) != 0 ||
        Le32(bytes.data() + 40) + 44 != bytes.size())
        return false;
    wav_.format = static_cast<uint16_t>(bytes[20] | (bytes[21] << 8));
    wav_.channels = static_cast<uint16_t>(bytes[22] | (bytes[23] << 8));
    wav_.rate = Le32(bytes.data() + 24);
    wav_.bits = static_cast<uint16_t>(bytes[34] | (bytes[35] << 8));
    wav_.samples.resize((bytes.size() - 44) / 2);
    // The bytes are copied as they lie in the file, which gives the right values on a
    // little-endian machine.
    std::memcpy(wav_.samples.data(), bytes.data() + 44, wav_.samples.size() * 2);
    return true;
}

// RMS of the loudest 400 ms, in dB below full scale.
double ShortTermDb(const std::vector<int16_t>& s_)
{
    // 8820 samples are 0.4 s at 22050 per second. A shorter clip is measured over its whole
    // length.
    const size_t window = std::min<size_t>(s_.size(), 8820);
    double sum = 0, best = 0;
    for (size_t i = 0; i < s_.size(); ++i)
    {
        sum += double(s_[i]) * s_[i];
        // Once the window is full, the sample that leaves it is subtracted, so the sum covers the
        // latest 8820 samples without being added up again at each step.
        if (i >= window)
            sum -= double(s_[i - window]) * s_[i - window];
        best = std::max(best, sum);
    }
    // A steady level of 32768 would give 0 dB, and half of that about -6 dB.
    return 20 * std::log10(std::sqrt(best / window) / 32768.0);
}

std::vector<std::filesystem::path> AllClips()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SOUNDS))
        if (entry.path().extension() == ".wav")
            files.push_back(entry.path());
    // Directory order is not specified. Sorting lets the loudness test match its levels by index
    // with a second call of this function.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(GeneratedSounds, AreMono16BitPcmAtTheGameRateAndNeverClip)
{
    const auto clips = AllClips();
    // The exact count has to be changed along with the set of sounds. It also keeps the loop below
    // from passing on an empty folder.
    ASSERT_EQ(clips.size(), 17u);
    for (const auto& file : clips)
    {
        Wav wav;
        ASSERT_TRUE(ReadWav(file, wav)) << file;
        EXPECT_EQ(wav.format, 1) << file;
        EXPECT_EQ(wav.channels, 1) << file;
        EXPECT_EQ(wav.bits, 16) << file;
        EXPECT_EQ(wav.rate, 22050u) << file;
        const auto [low, high] = std::minmax_element(wav.samples.begin(), wav.samples.end());
        // The limit of 32000 lies a little inside the 16-bit range, so a clip that touches full
        // scale fails.
        EXPECT_GT(*low, -32000) << file;
        EXPECT_LT(*high, 32000) << file;
    }
}

TEST(GeneratedSounds, LoopsAreLongEnoughAndJoinWithoutAClick)
{
    const std::pair<const char*, double> loops[] = {
        {"Bgm/Lobby_Tune.wav", 60}, {"Bgm/Battle_Loop.wav", 60}, {"Sfx/Footsteps_Sand.wav", 0.5}};
    for (const auto& [name, minimum] : loops)
    {
        Wav wav;
        ASSERT_TRUE(ReadWav(SOUNDS / name, wav)) << name;
        EXPECT_GE(wav.samples.size() / 22050.0, minimum) << name;
        // The jump from the last sample back to the first is no bigger than the steps inside the clip.
        std::vector<int> steps;
        for (size_t i = 1; i < wav.samples.size(); ++i)
            steps.push_back(std::abs(wav.samples[i] - wav.samples[i - 1]));
        // Puts the step at the 99th percentile in its sorted place without sorting the rest; with
        // 1000 steps that is index 990. Using this and not the largest step keeps a few sharp
        // attacks from hiding a bad join.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const int p99 = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(wav.samples.front() - wav.samples.back()), p99) << name;
    }
}

TEST(GeneratedSounds, HaveEvenLoudness)
{
    std::vector<double> levels;
    for (const auto& file : AllClips())
    {
        Wav wav;
        ASSERT_TRUE(ReadWav(file, wav)) << file;
        levels.push_back(ShortTermDb(wav.samples));
    }
    std::vector<double> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    // The middle of the sorted levels is the reference: with 17 clips, the ninth. Each clip may
    // lie up to 6 dB to either side of it.
    const double median = sorted[sorted.size() / 2];
    EXPECT_GT(median, -24.0);
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_NEAR(levels[i], median, 6.0) << AllClips()[i];
}

} // namespace
