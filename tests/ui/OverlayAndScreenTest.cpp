/*
 * Checks the screen fader, the scaling for tall screens and the toolkit gallery by running frames
 * of 1/60 s and reading the state of the layers and widgets. The fader tests reset UIManager for
 * the lobby and then fetch the fader layer from it. They follow the alpha of its background over
 * time and show that a request made during a fade is dropped.
 */
#include "UITestFixture.h"
#include "demo/ToolkitGallery.h"
#include "engine/core/Object.h"
#include "ui/UIBuilder.h"
#include "ui/UILayerScreenFader.h"
#include "ui/UIManager.h"
#include "ui/UIPanelExtension.h"
#include "ui/UIReuseScrollView.h"
#include "ui/UIWidgetExtension.h"

namespace mf::test
{
namespace
{

class ScreenFaderTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        UIManager::instance().Reset(SceneType::LOBBY, &root(), &root(), nullptr);
        fader = UIManager::instance().GetLayerAs<UILayerScreenFader>(UILayerType::SCREEN_FADER);
        // A fatal failure in SetUp keeps the test body from running, so no test uses a null fader.
        ASSERT_NE(fader, nullptr);
    }
    bool up() const { return UIManager::instance().IsActiveLayer(UILayerType::SCREEN_FADER); }
    UILayerScreenFader* fader = nullptr;
};

TEST_F(ScreenFaderTest, FadeOutEndsFullyCoveredAndStays)
{
    UILayerScreenFader::Show(UILayerScreenFader::Type::SHOW);
    EXPECT_FLOAT_EQ(fader->bgSprite()->alpha(), 0.0f);
    Frames(8); // 0.13 s
    EXPECT_GT(fader->bgSprite()->alpha(), 0.0f);
    EXPECT_LT(fader->bgSprite()->alpha(), 1.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(fader->bgSprite()->alpha(), 1.0f); // exactly on the target
    // Two more seconds pass without the layer going away: SHOW leaves the screen covered until
    // something else clears it.
    Frames(120);
    EXPECT_TRUE(up());
    // A second request while the fader is up is dropped.
    UILayerScreenFader::Show(UILayerScreenFader::Type::HIDE);
    EXPECT_EQ(UILayerScreenFader::type(), UILayerScreenFader::Type::SHOW);
}

TEST_F(ScreenFaderTest, RevealWaitsASecondThenClearsAndHidesOnce)
{
    int hides = 0;
    UILayerScreenFader::Show(UILayerScreenFader::Type::HIDE);
    // Counts a finish only if the layer is already down when the callback runs, so a total of 1
    // proves both the single finish and that order.
    fader->tweenAlpha()->onFinished().Add([&hides, this]() { hides += up() ? 0 : 1; });
    EXPECT_FLOAT_EQ(fader->bgSprite()->alpha(), 1.0f);
    Frames(58); // just under 1 s: still covered
    EXPECT_FLOAT_EQ(fader->bgSprite()->alpha(), 1.0f);
    UILayerScreenFader::Show(UILayerScreenFader::Type::SHOW); // dropped: a fade is running
    EXPECT_EQ(UILayerScreenFader::type(), UILayerScreenFader::Type::HIDE);
    // 58 + 20 frames are 1.3 s, just past the one-second wait and the quarter-second fade.
    Frames(20); // past 1.25 s
    EXPECT_FALSE(up());
    EXPECT_FLOAT_EQ(fader->bgSprite()->alpha(), 0.0f);
    EXPECT_EQ(hides, 1);
    Frames(60);
    EXPECT_EQ(hides, 1);
}

TEST_F(UITest, TallScreensScaleWidgetsAndClipRegions)
{
    struct Case
    {
        int w, h;
        float larger, smaller;
    };
    // Only screens taller than 16:9 are scaled. For 2048x1536 the factor is (16/9) / (4/3) =
    // 1.3333, or its inverse 0.75 for the smaller variant; the wider 2560x1080 keeps 1.
    for (const Case& c : {Case{1920, 1080, 1, 1}, Case{2048, 1536, 1.33333f, 0.75f}, Case{2560, 1080, 1, 1}})
    {
        EXPECT_NEAR(UIWidgetExtension::ScaleFor(c.w, c.h, true), c.larger, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(UIWidgetExtension::ScaleFor(c.w, c.h, false), c.smaller, 1e-4f) << c.w << "x" << c.h;
    }
    engine::Object* object = UIBuilder::Object("Clip", &root().GetObject());
    auto* panel = object->AddComponent<UIPanelExtension>();
    panel->SetEnableClipAndFixedScreenResolutionSize(true);
    root().SetScreenSize(2048, 1536);
    Frames(1);
    // The width stays at 1280 and the height follows the screen's shape: 1280 x 1536 / 2048 = 960.
    EXPECT_FLOAT_EQ(panel->baseClipRegion().w, 1280.0f);
    EXPECT_FLOAT_EQ(panel->baseClipRegion().h, 960.0f);
    auto* widget = object->AddComponent<UIWidgetExtension>();
    widget->SetApplyToLager(true);
    Frames(1);
    EXPECT_NEAR(object->localScale().x, 1.33333f, 1e-4f);
}

TEST_F(UITest, GalleryRunsWithASmallPoolForItsThousandEntries)
{
    engine::Object* gallery = BuildToolkitGallery();
    ASSERT_NE(gallery, nullptr);
    Frames(60);
    EXPECT_TRUE(UIManager::instance().IsActiveLayer(UILayerType::MESSAGE_POPUP));
    auto* list = gallery->GetComponentInChildren<UIReuseScrollView>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetDataCount(), 1000);
    EXPECT_LE(list->MAX_SHOW_COUNT, 8);
    // The list's children are its pooled items alone, so a thousand entries add no further
    // objects.
    EXPECT_EQ(static_cast<int>(list->GetObject().childCount()), list->MAX_SHOW_COUNT);
}

} // namespace
} // namespace mf::test
