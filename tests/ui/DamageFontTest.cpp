/*
 * Plays floating numbers on a DamageFont and checks the digit sprites, the timed effects,
 * replaying and the widget depths. Time moves only through explicit Step calls, so each check
 * falls at a known moment. Some tests use the default font, while others build a bare one, switch
 * on an effect and call SetUp themselves before Play. The fixture counts stop callbacks, which
 * lets a test tell one stop from several.
 */
#include "ui/DamageFont.h"

#include "UITestFixture.h"
#include "ui/UIBuilder.h"
#include "ui/UIData.h"

#include <climits>

namespace mf::test
{
namespace
{

class DamageFontTest : public UITest
{
protected:
    DamageFont* MakeFont()
    {
        DamageFont* font = DamageFont::CreateDefault(&root().GetObject());
        font->delegateOnStop = [this](DamageFont*)
        {
            ++stops;
        };
        return font;
    }
    // Keeps two results apart: "-" means the sprite's object is inactive, while an empty string
    // means it is active but has no sprite name.
    static std::string Shown(toolkit::Sprite* sprite_)
    {
        return sprite_->GetObject().activeSelf() ? sprite_->spriteName() : "-";
    }
    int stops = 0;
};

TEST_F(DamageFontTest, DigitSprites)
{
    struct Case
    {
        int value;
        DamageFontType type;
        const char* hundreds;
        const char* tens;
        const char* ones;
        bool dodge;
    };
    // Leading places are hidden but zeros inside the number are shown: 40 hides the hundreds, 700
    // shows both zeros. For 1234 the hundreds sprite is active with an empty name, and -5 does the
    // same to the ones sprite. AVOID shows the dodge widget and no digits.
    const Case cases[] = {
        {7, DamageFontType::ATTACK, "-", "-", "ImageFont_Damage_7", false},
        {345, DamageFontType::CRITICAL, "ImageFont_CRI_3", "ImageFont_CRI_4", "ImageFont_CRI_5", false},
        {40, DamageFontType::HEAL, "-", "ImageFont_HEAL_4", "ImageFont_HEAL_0", false},
        {700, DamageFontType::ATTACK, "ImageFont_Damage_7", "ImageFont_Damage_0", "ImageFont_Damage_0",
         false},
        {1234, DamageFontType::ATTACK, "", "ImageFont_Damage_3", "ImageFont_Damage_4", false},
        {-5, DamageFontType::ATTACK, "-", "-", "", false},
        {55, DamageFontType::AVOID, "-", "-", "-", true},
    };
    // One font plays all the cases in turn, so every Play must also undo the last one. After 345,
    // for example, playing 40 has to hide the hundreds sprite again.
    DamageFont* font = MakeFont();
    for (const Case& c : cases)
    {
        font->Play(c.value, {0, 0, 0}, nullptr, c.type, true);
        EXPECT_EQ(Shown(font->firstDigitSprite()), c.hundreds) << c.value;
        EXPECT_EQ(Shown(font->secondDigitSprite()), c.tens) << c.value;
        EXPECT_EQ(Shown(font->thirdDigitSprite()), c.ones) << c.value;
        EXPECT_EQ(font->dodgeWidget()->GetObject().activeSelf(), c.dodge) << c.value;
    }
    // Anything but a single digit has no sprite name, and neither do the types AVOID and NONE,
    // even for a valid digit.
    EXPECT_EQ(UIData::GetDigitSpriteName(10, DamageFontType::ATTACK), "");
    EXPECT_EQ(UIData::GetDigitSpriteName(3, DamageFontType::AVOID), "");
    EXPECT_EQ(UIData::GetDigitSpriteName(3, DamageFontType::NONE), "");
}

TEST_F(DamageFontTest, AlphaEntryFadesInItsWindowAndTheNumberStopsOnce)
{
    engine::Object* object = UIBuilder::Object("Number", &root().GetObject());
    auto* group = object->AddComponent<toolkit::Widget>();
    auto* font = object->AddComponent<DamageFont>();
    font->alpha = true;
    DamageFont::AlphaInfo fade;
    fade.startTime = 0.5f;
    fade.duationTime = 0.5f;
    // The flag and the entry are filled in before SetUp, which checks the entries and works out
    // the lifetime from them. Here 0.5 s start plus 0.5 s duration raises the lifetime from 0 to
    // 1.0 s.
    font->_alphaInfo = {fade};
    font->lifeTime = 0;
    font->delegateOnStop = [this](DamageFont*)
    {
        ++stops;
    };
    font->SetUp();
    ASSERT_TRUE(font->init);
    EXPECT_FLOAT_EQ(font->lifeTime, 1.0f); // raised to the end of the entry
    font->Play(12, {0, 0, 0}, nullptr, DamageFontType::ATTACK, true);
    const float dt = 0.0625f; // exact in binary, so the window edges fall on frames
    // Steps add up to 7 x 0.0625 = 0.4375 s, then 12 steps make 0.75 s and 16 make exactly 1.0 s.
    for (int i = 0; i < 7; ++i)
        font->Step(dt);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f); // 0.4375 s: before the window
    for (int i = 0; i < 5; ++i)
        font->Step(dt);
    EXPECT_GT(group->alpha(), 0.25f); // 0.75 s: part way down
    EXPECT_LT(group->alpha(), 0.6f);
    for (int i = 0; i < 4; ++i)
        font->Step(dt);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f); // 1.0 s
    // Reaching the lifetime exactly does not stop the number yet; the stop comes in a later step.
    EXPECT_EQ(stops, 0);
    font->Step(dt);
    font->Step(dt);
    EXPECT_EQ(stops, 1); // once, however long it is left running
}

// SetUp turns off an effect that has no entries, and with no effect left the font stays
// uninitialised. Play and even a 5 s step then leave its clock at zero.
TEST_F(DamageFontTest, EnabledEffectWithoutEntriesNeverStarts)
{
    engine::Object* object = UIBuilder::Object("Number", &root().GetObject());
    auto* font = object->AddComponent<DamageFont>();
    font->move = true; // and no entries
    font->SetUp();
    EXPECT_FALSE(font->init);
    EXPECT_FALSE(font->move);
    font->Play(3, {}, nullptr, DamageFontType::ATTACK, true);
    font->Step(5.0f);
    EXPECT_EQ(font->currentTime, 0.0f);
}

TEST_F(DamageFontTest, ReplayStartsOverAndMovesFromTheStart)
{
    DamageFont* font = MakeFont();
    font->Play(10, {100, 50, 0}, nullptr, DamageFontType::ATTACK, true);
    for (int i = 0; i < 10; ++i)
        font->Step(0.05f);
    EXPECT_GT(font->GetObject().localPosition().y, 50.0f);
    // The new start differs in both x and y, so any offset left from the first half second of
    // movement would break the exact comparison.
    font->Play(20, {-100, 0, 0}, nullptr, DamageFontType::ATTACK, true);
    EXPECT_EQ(font->currentTime, 0.0f);
    EXPECT_EQ(font->GetObject().localPosition(), engine::Vector3(-100, 0, 0));
}

TEST_F(DamageFontTest, DepthsAreConsecutiveAndRestartNearTheLimit)
{
    DamageFont* font = MakeFont();
    const auto widgets = font->GetObject().GetComponentsInChildren<toolkit::Widget>(true);
    int next = 0;
    // Depths are handed out from 300 upwards in the order of the widget list, and next returns the
    // first free depth for whoever comes after.
    font->SetDepth(300, next);
    EXPECT_EQ(next, 300 + static_cast<int>(widgets.size()));
    EXPECT_EQ(widgets.front()->depth(), 300);
    EXPECT_EQ(widgets.back()->depth(), next - 1);
    // Counting up from here would overflow int after three widgets, so numbering starts again at 0
    // and next becomes the widget count.
    font->SetDepth(INT_MAX - 2, next);
    EXPECT_EQ(widgets.front()->depth(), 0);
    EXPECT_EQ(next, static_cast<int>(widgets.size()));
}

} // namespace
} // namespace mf::test
