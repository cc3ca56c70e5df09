/*
 * Drives the sound singleton against the null audio device and reads results back from the calls
 * that device records. SetUp loads the clips and then clears the calls, so what a test finds in
 * the list comes from its own steps. The option, the manager and the device keep their state
 * between steps, so the order of plays and switches inside a test decides each expected volume.
 */
#include "app/SoundManager.h"

#include "UITestFixture.h"
#include "app/OptionManager.h"
#include "tables/ResourceTables.h"

namespace mf::test
{
namespace
{

class SoundManagerTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        sound().Initialize();
        audio().ClearCalls();
    }
    static SoundManager& sound() { return SoundManager::instance(); }
    // The last effect call's volume, or -1.
    float LastEffectVolume(engine::AudioCallKind kind_)
    {
        // Searching from the newest call back gives the latest volume when a kind was played more
        // than once. The -1 cannot be mistaken for a muted effect, which is recorded with volume
        // 0.
        for (auto it = audio().Calls().rbegin(); it != audio().Calls().rend(); ++it)
            if (it->kind == kind_)
                return it->volume;
        return -1;
    }
    void SetSound(bool on_)
    {
        // The option is written before the refresh so that the refresh works from the new value.
        OptionManager::instance().ChangeActiveSound(on_);
        sound().RefreshActiveSound();
    }
};

TEST_F(SoundManagerTest, PreloadsEffectRowsOnly)
{
    EXPECT_TRUE(sound().HasClip(SoundTable::ID::YES));
    EXPECT_TRUE(sound().HasClip(SoundTable::ID::LEVEL_UP));
    EXPECT_FALSE(sound().HasClip(SoundTable::ID::LOBBY_BGM));
    // Music asked for as an effect is not there.
    sound().PlaySound(SoundTable::ID::LOBBY_BGM);
    EXPECT_TRUE(log.HasError("SoundManager::PlaySound sound is invalid. sound id : 3901"));
    EXPECT_EQ(LastEffectVolume(engine::AudioCallKind::PLAY_EFFECT), -1);
    // The players survive scene loads.
    ASSERT_NE(sound().bgmPlayer(), nullptr);
    EXPECT_EQ(sound().bgmPlayer()->GetObject().name(), "bgmAudio");
}

TEST_F(SoundManagerTest, MusicPlaysAtItsTableVolumeAndLoops)
{
    sound().PlayBgmSound(SoundTable::ID::LOBBY_BGM);
    EXPECT_NE(audio().MusicPath().find("Lobby_Tune"), std::string::npos);
    EXPECT_FLOAT_EQ(audio().MusicVolume(), 0.5f);
    EXPECT_TRUE(audio().Calls().back().loop);
    sound().PlayBgmSound(SoundTable::ID::INGAME_BGM);
    EXPECT_NE(audio().MusicPath().find("Battle_Loop"), std::string::npos);
    sound().PlayBgmSound(12345);
    EXPECT_TRUE(log.HasError("SoundManager::PlayBgmSound soundInfo is null. sound id : 12345"));
    EXPECT_TRUE(audio().MusicPath().empty()); // the music stops before the lookup
}

TEST_F(SoundManagerTest, SoundOptionSwitchesByVolume)
{
    sound().PlayBgmSound(SoundTable::ID::LOBBY_BGM);
    sound().PlayLoopSound(SoundTable::ID::MOVING);
    // Read before muting, to compare with later. The lookup filters by kind, so the PLAY_EFFECT
    // call made while muted does not hide this one.
    const float loopVolume = LastEffectVolume(engine::AudioCallKind::PLAY_LOOP_EFFECT);
    EXPECT_FLOAT_EQ(loopVolume, 0.5f);

    SetSound(false);
    EXPECT_FLOAT_EQ(audio().MusicVolume(), 0.0f); // silenced at once
    sound().PlaySound(SoundTable::ID::YES);
    EXPECT_FLOAT_EQ(LastEffectVolume(engine::AudioCallKind::PLAY_EFFECT), 0.0f);
    // The running loop keeps its volume until started again.
    EXPECT_FLOAT_EQ(LastEffectVolume(engine::AudioCallKind::PLAY_LOOP_EFFECT), loopVolume);

    SetSound(true);
    EXPECT_FLOAT_EQ(audio().MusicVolume(), 1.0f); // not the track's 0.5 until the next PlayBgmSound
    // Played again because a volume belongs to its call: the muted YES stays recorded at 0, and
    // only a new call can show 0.8.
    sound().PlaySound(SoundTable::ID::YES);
    EXPECT_FLOAT_EQ(LastEffectVolume(engine::AudioCallKind::PLAY_EFFECT), 0.8f);
}

TEST_F(SoundManagerTest, LoopSoundReplacesTheOnePlaying)
{
    sound().PlayLoopSound(SoundTable::ID::MOVING);
    // No stop is called in between, so the second start alone has to displace the MOVING loop.
    sound().PlayLoopSound(SoundTable::ID::MERGE);
    EXPECT_NE(audio().LoopEffectPath().find("Merge_Sparkle"), std::string::npos);
    sound().StopLoopSound();
    EXPECT_TRUE(audio().LoopEffectPath().empty());
    sound().PlayLoopSound(999);
    EXPECT_TRUE(log.HasError("SoundManager::PlayLoopSound sound is invalid. sound id : 999"));
}

TEST_F(SoundManagerTest, UnInitializeIsAnExactInverse)
{
    sound().UnInitialize();
    EXPECT_FALSE(sound().HasClip(SoundTable::ID::YES));
    EXPECT_EQ(sound().bgmPlayer(), nullptr);
    EXPECT_FLOAT_EQ(sound().sfxVolume(), 1.0f);
    sound().PlaySound(SoundTable::ID::YES); // logged, nothing played
    // SetUp cleared the list, so -1 means that no effect call at all reached the device.
    EXPECT_EQ(LastEffectVolume(engine::AudioCallKind::PLAY_EFFECT), -1);
    sound().Initialize();
    EXPECT_TRUE(sound().HasClip(SoundTable::ID::YES));
}

} // namespace
} // namespace mf::test
