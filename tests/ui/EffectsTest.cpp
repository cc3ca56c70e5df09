/*
 * Tests the camera-style shake, the fitting of pictures into a box, and the effects that FxManager
 * plays. The shake is stepped by hand and then driven by engine frames, to show that its timing
 * ignores the time scale. The effect tests register their own layer with UIManager, and FxManager
 * finds it there and hangs its objects below it. Those tests follow an effect from creation to
 * removal, and also cover the sound option and a layer that has gone.
 */
#include "UITestFixture.h"
#include "app/FxManager.h"
#include "app/ImageAdjustment.h"
#include "app/OptionManager.h"
#include "app/Shaker.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/fx/ParticleSystem.h"
#include "tables/ResourceTables.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextRasterizer.h"
#include "ui/UIBuilder.h"
#include "ui/UIManager.h"
#include "ui/UIPanelExtension.h"

namespace mf::test
{
namespace
{

using EffectsTest = UITest;

// The shake lasts 0.5 s and reaches at most 5 units, shrinking in a straight line. The final
// position is compared exactly, because a small leftover would add up over repeated shakes.
TEST_F(EffectsTest, ShakeFadesOutAndRestsExactlyWhereItStarted)
{
    engine::Object* object = UIBuilder::Object("Shaken", &root().GetObject(), {10, 20, 0});
    auto* shaker = object->AddComponent<Shaker>();
    shaker->Shake();
    const engine::Vector3 rest{10, 20, 0};
    float previousReach = 5.0f;
    for (int i = 1; i < 25; ++i)
    {
        shaker->Step(0.02f);
        const float offset = engine::Vector3::Distance(object->localPosition(), rest);
        // The largest offset allowed at this step: 4.8 after the first step (0.02 s) and 0.2 after
        // the 24th (0.48 s). The 25th step reaches 0.5 s and ends the shake.
        const float reach = (1.0f - 0.02f * i / 0.5f) * 5.0f;
        EXPECT_LE(offset, reach + 1e-3f);
        EXPECT_LE(reach, previousReach);
        previousReach = reach;
    }
    shaker->Step(0.02f);
    EXPECT_FALSE(shaker->isShaking());
    EXPECT_EQ(object->localPosition(), rest);

    // Real time drives it: the battle speed does not stretch the shake.
    engine().GetTime().SetTimeScale(0.1f);
    // At a scale of 0.1, 32 frames are about 0.53 s of real time but only 0.05 s of scaled time,
    // so a shake on scaled time would still be running.
    shaker->Shake();
    Frames(32); // 32 frames of 1/60 s are more than half a second
    EXPECT_FALSE(shaker->isShaking());
    EXPECT_EQ(object->localPosition(), rest);
}

TEST_F(EffectsTest, PicturesFitTheirBoxKeepingTheirShape)
{
    struct Case
    {
        int w, h;
        toolkit::Vector2 expected;
    };
    engine::Object* object = UIBuilder::Object("Picture", &root().GetObject());
    auto* widget = object->AddComponent<toolkit::TextureWidget>();
    widget->SetSize(100, 100);
    ImageAdjustment fit;
    // Without Initialize there is no box and no picture, and the result is a default size plus a
    // logged error.
    EXPECT_EQ(fit.GetResize(nullptr), toolkit::Vector2());
    EXPECT_TRUE(log.HasError("CharacterImageAdjustment::Resize characterTexture is null."));
    fit.Initialize(widget);
    // The tighter side decides the scale: 200x100 is halved to 100x50 in the 100x100 box. A
    // picture smaller than the box is enlarged, so 50x50 becomes 100x100.
    for (const Case& c : {Case{200, 100, {100, 50}}, Case{100, 200, {50, 100}}, Case{50, 50, {100, 100}}})
    {
        toolkit::SizedTexture picture(c.w, c.h);
        const toolkit::Vector2 size = fit.GetResize(&picture);
        EXPECT_FLOAT_EQ(size.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(size.y, c.expected.y) << c.w << "x" << c.h;
    }
    EXPECT_EQ(fit.GetResize(nullptr), toolkit::Vector2());
}

// The lobby's effect layer, as the lobby screens will make it.
class FxLayer : public UILayerAbstract, public IFxView
{
public:
    UILayerType GetLayerType() const override { return UILayerType::LOBBY_FX; }
    // Effects are created as children of this object, which the parent check in the first effect
    // test relies on.
    engine::Object* GetTransform() override { return &GetObject(); }
};

// Puts an FxLayer into UIManager under LOBBY_FX before each test, which is where FxManager looks
// for its view.
class FxManagerTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        engine::Object* object = UIBuilder::Object("FxLayer", &root().GetObject());
        object->AddComponent<UIPanelExtension>();
        layer = object->AddComponent<FxLayer>();
        UIManager::instance().AddLayer(layer, false);
    }
    FxLayer* layer = nullptr;
};

TEST_F(FxManagerTest, EffectsHangUnderTheEffectLayerAndGoAfterTheirParticles)
{
    FxManager& fx = FxManager::instance();
    engine::Object* hit = fx.PlayFx(engine::Vector3{40, 30, 0}, FxTable::ID::HIT_FX, true);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(UIManager::instance().IsActiveLayer(UILayerType::LOBBY_FX)); // shown on demand
    EXPECT_EQ(hit->parent(), &layer->GetObject());
    EXPECT_FLOAT_EQ(hit->localScale().x, 0.8f); // the row's scale
    EXPECT_NEAR(hit->position().x, 40.0f, 1e-3f);

    // The handle turns false once the object is destroyed. The raw pointer hit would dangle by
    // then, so it must not be used after the second run of frames.
    engine::Handle<engine::Object> alive(hit);
    auto* particles = hit->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    // The row's 0.4 s pass, then the last particles finish their lives before the object goes.
    Frames(30);
    EXPECT_TRUE(alive);
    EXPECT_FALSE(particles->isEmitting());
    Frames(60);
    EXPECT_FALSE(alive);

    // Three ways to get no effect: an id without a row, a null anchor object, and effects switched
    // off altogether. Each returns null, so callers must check the result.
    EXPECT_EQ(fx.PlayFx(engine::Vector3{}, 123456, true), nullptr);
    EXPECT_EQ(fx.PlayFx(static_cast<const engine::Object*>(nullptr), FxTable::ID::HIT_FX, true), nullptr);
    fx.SetShowFX(false);
    EXPECT_EQ(fx.PlayFx(engine::Vector3{}, FxTable::ID::HIT_FX, false), nullptr);
}

TEST_F(FxManagerTest, SoundOffSilencesTheEffectsPlayer)
{
    // An effect template with a sound of its own.
    engine().GetAssets().RegisterTemplate("Prefabs/Fx/Hit",
                                          [](engine::Object* parent_)
                                          {
                                              engine::Object* object = engine::Object::Create("Fx", parent_);
                                              object->AddComponent<engine::ParticleSystem>();
                                              auto* player = object->AddComponent<engine::AudioPlayer>();
                                              player->SetPlayOnStart(true);
                                              player->SetClip(
                                                  engine::Engine::Current().GetAudio()->LoadClip("x"));
                                              return object;
                                          });
    // The option is applied to each effect as it is played, so the same template gives a disabled
    // player now and an enabled one after the switch.
    OptionManager::instance().ChangeActiveSound(false);
    engine::Object* quiet = FxManager::instance().PlayFx(engine::Vector3{}, FxTable::ID::HIT_FX, false);
    ASSERT_NE(quiet, nullptr);
    EXPECT_FALSE(quiet->GetComponent<engine::AudioPlayer>()->enabled());
    OptionManager::instance().ChangeActiveSound(true);
    engine::Object* loud = FxManager::instance().PlayFx(engine::Vector3{}, FxTable::ID::HIT_FX, false);
    EXPECT_TRUE(loud->GetComponent<engine::AudioPlayer>()->enabled());
}

TEST_F(FxManagerTest, ForgottenLayerIsLookedUpAgain)
{
    FxManager& fx = FxManager::instance();
    EXPECT_EQ(fx.fxView(), layer);
    // Reset drops the remembered layer. Without it FxManager could keep a pointer to the layer
    // that DestroyLayer removes on the next line.
    fx.Reset();
    UIManager::instance().DestroyLayer();
    EXPECT_EQ(fx.fxView(), nullptr);
    // With no layer to hang from, the effect is still created, as an object without a parent.
    engine::Object* free = fx.PlayFx(engine::Vector3{}, FxTable::ID::HEAL_FX, false);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->parent(), nullptr);
}

} // namespace
} // namespace mf::test
