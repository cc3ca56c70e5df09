/*
 * Checks two audio devices against the same small files: one that only records its calls, and one
 * that plays through a mixer. The fixture writes a real WAV tone and a text file with an audio
 * extension to a temporary folder, and collects log messages in a string. The first test compares
 * the recorded calls, in order, with a table. The second drives the mixer on a driver that needs
 * no sound hardware and finally looks for playback errors in the log.
 */
#include "TempFolder.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace
{

using engine::AudioCallKind;

// A short mono 16-bit WAV tone: something every mixer build decodes.
void WriteTone(const std::string& path_, int milliseconds_)
{
    const uint32_t rate = 22050;
    // Whole samples only: 100 ms at 22050 Hz gives 2205 samples, and at two bytes each 4410 bytes
    // of data.
    const uint32_t samples = rate * static_cast<uint32_t>(milliseconds_) / 1000;
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path_, std::ios::binary);
    // Copies the value's bytes in memory order, which matches the little-endian fields of a WAV
    // file on a little-endian machine.
    const auto u32 = [&](uint32_t v)
    {
        out.write(reinterpret_cast<const char*>(&v), 4);
    };
    const auto u16 = [&](uint16_t v)
    {
        out.write(reinterpret_cast<const char*>(&v), 2);
    };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 36 bytes of remaining headers plus the data,
    // 36 + 4410 = 4446 for 100 ms.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // The 16-byte format block: PCM, one channel, sample rate, bytes per second, bytes per sample
    // frame, bits per sample. The rate fields must agree with the samples written below.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // A peak of 8000 stays well inside the 16-bit range. The value goes through int16_t first so
    // that negative samples keep their bit pattern when written as unsigned.
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
}

class AudioTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(_folder.Path().empty());
        _clipPath = _folder.File("tap.wav");
        WriteTone(_clipPath, 100);
        // The name promises audio but the content does not decode, so a loader that trusts the
        // extension is caught.
        testutil::WriteFile(_folder.File("noise.ogg"), "this is not audio");
        // The sink holds a pointer to this fixture, so TearDown must remove it before the fixture
        // is destroyed.
        engine::Log::SetSink([this](engine::LogLevel, const std::string& m_) { _log += m_ + "\n"; });
    }
    void TearDown() override { engine::Log::SetSink(nullptr); }

    testutil::TempFolder _folder;
    std::string _clipPath;
    std::string _log;
};

TEST_F(AudioTest, TheNullDeviceRecordsWhatWouldBePlayed)
{
    engine::NullAudioDevice audio;
    auto clip = audio.LoadClip(_clipPath);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Path(), _clipPath);
    EXPECT_EQ(audio.LoadClip(_folder.File("missing.wav")), nullptr);
    EXPECT_NE(_log.find("missing.wav"), std::string::npos);

    // Set before the music starts, which is why the PLAY_MUSIC row below expects 0.5.
    audio.SetMusicVolume(0.5f);
    audio.PlayMusic(clip, true);
    audio.PlayEffect(clip);
    audio.PlayEffect(clip, 0.25f);
    audio.PlayLoopEffect(clip, 2.0f); // clamped to full volume
    EXPECT_EQ(audio.MusicPath(), _clipPath);
    EXPECT_EQ(audio.LoopEffectPath(), _clipPath);
    audio.StopLoopEffect();
    audio.StopMusic();
    audio.SetVolume(std::numeric_limits<float>::quiet_NaN()); // reads as silence

    struct Expected
    {
        AudioCallKind kind;
        bool hasClip;
        float volume;
        bool loop;
    };
    // One row per call above, in call order. The second row is the failed load: it is recorded
    // too, but without a clip.
    const Expected expected[] = {
        {AudioCallKind::LOAD_CLIP, true, 1.0f, false},
        {AudioCallKind::LOAD_CLIP, false, 1.0f, false},
        {AudioCallKind::SET_MUSIC_VOLUME, false, 0.5f, false},
        {AudioCallKind::PLAY_MUSIC, true, 0.5f, true},
        {AudioCallKind::PLAY_EFFECT, true, 1.0f, false},
        {AudioCallKind::PLAY_EFFECT, true, 0.25f, false},
        {AudioCallKind::PLAY_LOOP_EFFECT, true, 1.0f, true},
        {AudioCallKind::STOP_LOOP_EFFECT, false, 1.0f, false},
        {AudioCallKind::STOP_MUSIC, false, 1.0f, false},
        {AudioCallKind::SET_VOLUME, false, 0.0f, false},
    };
    const auto& calls = audio.Calls();
    // Must stop the test on a mismatch, because the loop indexes both lists by the number of
    // recorded calls.
    ASSERT_EQ(calls.size(), std::size(expected));
    for (size_t i = 0; i < calls.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].kind, expected[i].kind);
        if (expected[i].kind != AudioCallKind::LOAD_CLIP)
        {
            EXPECT_EQ(!calls[i].clipPath.empty(), expected[i].hasClip);
        }
        EXPECT_FLOAT_EQ(calls[i].volume, expected[i].volume);
        EXPECT_EQ(calls[i].loop, expected[i].loop);
    }
    // Stopping clears the current paths, while the recorded calls stay.
    EXPECT_TRUE(audio.MusicPath().empty());
    EXPECT_TRUE(audio.LoopEffectPath().empty());
    EXPECT_EQ(audio.MasterVolume(), 0.0f);
}

TEST_F(AudioTest, TheMixerPlaysOverlappingEffectsOneLoopAndMusic)
{
    // Must be set before the device opens. The final 0 keeps a driver that the environment has
    // already chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto audio = engine::MixerAudioDevice::Open(256, error);
    ASSERT_NE(audio, nullptr) << error;
    auto clip = audio->LoadClip(_clipPath);
    ASSERT_NE(clip, nullptr) << _log;
    // Three ways for a load to fail: content that does not decode, a file that is missing, and a
    // folder instead of a file. Each returns null.
    EXPECT_EQ(audio->LoadClip(_folder.File("noise.ogg")), nullptr);
    EXPECT_EQ(audio->LoadClip(_folder.File("missing.wav")), nullptr);
    EXPECT_EQ(audio->LoadClip(_folder.Path()), nullptr);

    // More effects than channels: the oldest give way, nothing fails.
    for (int i = 0; i < 3 * engine::MixerAudioDevice::CHANNELS; ++i)
        audio->PlayEffect(clip, 0.5f);
    audio->PlayLoopEffect(clip);
    // Started while the first loop is still on, as only one loop effect plays at a time.
    audio->PlayLoopEffect(clip, 0.3f);
    audio->PlayMusic(clip, true);
    audio->SetMusicVolume(0.0f);
    audio->SetVolume(0.5f);
    // A null clip has to be accepted quietly, both here and for music; the log check at the end
    // covers these calls.
    audio->PlayEffect(nullptr);
    audio->PlayMusic(nullptr, false);
    audio->StopLoopEffect();
    audio->StopMusic();
    clip.reset(); // clips the mixer still holds stay valid until it lets go
    audio.reset();
    // Only this phrase is searched for, because the refused loads above may have logged messages
    // of their own.
    EXPECT_EQ(_log.find("cannot play"), std::string::npos) << _log;
}

} // namespace
