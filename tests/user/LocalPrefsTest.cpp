// Local preferences: per-user keys, the bool rule, and the options stored in them.
#include "UserTestSupport.h"
#include "tables/StringTable.h"

namespace mf::test
{
namespace
{

using Key = LocalPrefsManager::Key;

class LocalPrefsTest : public UserFixture
{
};

// A per-user key is the user ID, an underscore and the key name, so the ID in force at the time of
// a call decides which entry it reaches.
TEST_F(LocalPrefsTest, PerUserKeyBeforeSignInStartsWithUnderscoreAndIsNotFoundAfterIt)
{
    LocalPrefsManager& prefs = LocalPrefsManager::instance();
    ASSERT_TRUE(prefs.SaveStringData(Key::IOP_MONEY, "before", true));
    EXPECT_TRUE(prefs.store()->HasKey("_IOP_MONEY"));
    EXPECT_EQ(prefs.LoadStringData(Key::IOP_MONEY, "none", true), "before");

    user().SetUserID("player7");
    EXPECT_EQ(LocalPrefsManager::MakeKey(Key::IOP_MONEY, true), "player7_IOP_MONEY");
    // The lookup now goes to player7_IOP_MONEY. The value saved before sign-in stays under its old
    // key and is not carried over, so the default comes back.
    EXPECT_EQ(prefs.LoadStringData(Key::IOP_MONEY, "none", true), "none");
    // Device-wide keys never carry the prefix.
    EXPECT_EQ(LocalPrefsManager::MakeKey(Key::SOUND, false), "SOUND");
}

TEST_F(LocalPrefsTest, BoolIsTrueOnlyForOne)
{
    LocalPrefsManager& prefs = LocalPrefsManager::instance();
    const struct
    {
        int stored;
        bool expected;
    } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& c : cases)
    {
        prefs.SaveIntData("FLAG", c.stored, false);
        // The default is true here, so a false result can only come from the stored number: 2 and
        // -1 count as false, just like 0.
        EXPECT_EQ(prefs.LoadBoolData("FLAG", true, false), c.expected) << c.stored;
    }
    EXPECT_TRUE(prefs.LoadBoolData("ABSENT", true, false));
    EXPECT_FALSE(prefs.LoadBoolData("ABSENT", false, false));
}

TEST_F(LocalPrefsTest, TypedValuesSurviveARestart)
{
    LocalPrefsManager& prefs = LocalPrefsManager::instance();
    prefs.SaveFloatData(Key::GAME_TIME_SCALE, 2.5f, false);
    prefs.SaveBoolData(Key::REVIEW_REQUEST, true, false);
    prefs.SaveIntData("COUNT", -42, true);
    // The values are read back after the restart with defaults that differ from them, so a lost
    // value cannot pass unnoticed.
    world().Restart();
    EXPECT_FLOAT_EQ(prefs.LoadFloatData(Key::GAME_TIME_SCALE, 1.0f, false), 2.5f);
    EXPECT_TRUE(prefs.LoadBoolData(Key::REVIEW_REQUEST, false, false));
    EXPECT_EQ(prefs.LoadIntData("COUNT", 0, true), -42);
    // A value of another type reads as the default.
    EXPECT_EQ(prefs.LoadIntData(Key::GAME_TIME_SCALE, 7, false), 7);
}

TEST(OptionDefaults, LanguageFollowsTheDevice)
{
    // The four shipped languages are taken as they are; anything else starts in English.
    for (const char* shipped : {"ko", "en", "ja", "es"})
        EXPECT_EQ(OptionManager::DefaultLanguage(shipped), shipped);
    // An empty code and the plain "C" locale count as unknown languages too.
    for (const char* other : {"fr", "zh", "", "C"})
        EXPECT_EQ(OptionManager::DefaultLanguage(other), "en") << other;
}

class OptionManagerTest : public UserFixture
{
protected:
    void SetUp() override
    {
        UserFixture::SetUp();
        OptionManager::Hooks hooks;
        hooks.refreshAllLayers = [this]
        {
            ++refreshes;
        };
        hooks.refreshActiveSound = [this](bool isOn_)
        {
            sounds.push_back(isOn_);
        };
        // The hooks must be in place before Initialize, which already reports the starting sound
        // state through them.
        OptionManager::instance().SetHooks(hooks);
        OptionManager::instance().Initialize();
    }
    void TearDown() override
    {
        // The hooks hold a pointer to this fixture, so the manager is shut down while the fixture
        // still exists.
        OptionManager::instance().UnInitialize();
        UserFixture::TearDown();
    }

    int refreshes = 0;
    std::vector<bool> sounds;
};

TEST_F(OptionManagerTest, LanguageChangeIsStoredAndRefreshesOnlyWhenItDiffers)
{
    OptionManager& options = OptionManager::instance();
    options.ChangeLanguageISO("ja");
    options.ChangeLanguageISO("en");
    options.ChangeLanguageISO("en");
    // Three calls give two refreshes: the second "en" equals the current language and is skipped.
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(StringTable::languageISOCode(), "en");
    EXPECT_EQ(LocalPrefsManager::instance().LoadStringData(Key::LANGUAGE_ISO, "", false), "en");
}

TEST_F(OptionManagerTest, SoundIsAppliedAtStartAndOnEveryChange)
{
    OptionManager& options = OptionManager::instance();
    EXPECT_TRUE(options.isSoundOn());
    options.ChangeActiveSound(false);
    options.ChangeActiveSound(false);
    // The first entry comes from Initialize, the second from switching off. Switching off again
    // changes nothing and is not reported.
    EXPECT_EQ(sounds, (std::vector<bool>{true, false}));

    // Starting again loads the stored choice, so the sound stays off instead of returning to its
    // default of on.
    options.UnInitialize();
    options.Initialize();
    EXPECT_FALSE(options.isSoundOn());
}

TEST_F(OptionManagerTest, CouponIdsAreKeptOnce)
{
    OptionManager& options = OptionManager::instance();
    options.SetCoupon("a");
    options.SetCoupon("b");
    options.SetCoupon("a");
    // The repeated ID is dropped and the order of first use is kept.
    EXPECT_EQ(options.couponList(), (std::vector<std::string>{"a", "b"}));
}

} // namespace
} // namespace mf::test
