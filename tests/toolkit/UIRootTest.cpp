/*
 * Checks how the UI root maps its 1280x720 design onto a screen and what ends up in the draw list.
 * The design has its origin at the centre with y up, while draw items use screen pixels from the
 * top-left with y down. So a design point (x, y) lands at half the width + x * scale and half the
 * height - y * scale. The draw list tests build a small tree, ask the root for the list and
 * compare order, rectangles, tints and clips; after a change they build it again.
 */
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/Sprite.h"

#include <gtest/gtest.h>

namespace toolkittest
{
namespace
{

using toolkit::FitMode;
using toolkit::UIRoot;

// A screen size and fit mode, with the scale they must give and the part of the design space that
// is then visible: the screen size divided by the scale.
struct ScreenCase
{
    int width, height;
    FitMode mode;
    float scale;
    float visibleWidth, visibleHeight;
};

class UIRootScaleTest : public UITest, public ::testing::WithParamInterface<ScreenCase>
{
};

TEST_P(UIRootScaleTest, MapsTheDesignOntoTheScreenKeepingItsAspect)
{
    const ScreenCase c = GetParam();
    root->SetFitMode(c.mode);
    root->SetScreenSize(c.width, c.height);
    EXPECT_FLOAT_EQ(root->scale(), c.scale);
    EXPECT_NEAR(root->visibleSize().x, c.visibleWidth, 1e-3);
    EXPECT_NEAR(root->visibleSize().y, c.visibleHeight, 1e-3);

    // The design's origin is the screen's centre, y up; corners of the design land inside the screen.
    const auto centre = root->DesignToScreen({0, 0});
    EXPECT_FLOAT_EQ(centre.x, c.width / 2.0f);
    EXPECT_FLOAT_EQ(centre.y, c.height / 2.0f);
    // A corner of the design is taken to the screen and back, which catches a wrong sign on either
    // axis that the centre point would not show.
    const auto topLeft = root->DesignToScreen({-640, 360});
    const auto back = root->ScreenToDesign(topLeft);
    EXPECT_NEAR(back.x, -640, 1e-3);
    EXPECT_NEAR(back.y, 360, 1e-3);
    // The other modes may push the corner off the screen: with FIT_WIDTH at 2560x1080 the scale is
    // 2 and the top edge lies at 540 - 720 = -180.
    if (c.mode == FitMode::FIT_INSIDE)
    {
        EXPECT_GE(topLeft.x, -1e-3);
        EXPECT_GE(topLeft.y, -1e-3);
    }
}

// FIT_INSIDE takes the smaller of the two ratios. For 2048x1536 they are 1.6 and 2.13, so 1.6 is
// used and 1536 / 1.6 = 960 units of height show. For 2560x1080 they are 2 and 1.5, so the height
// decides and the extra room is at the sides.
INSTANTIATE_TEST_SUITE_P(
    Screens, UIRootScaleTest,
    ::testing::Values(ScreenCase{1280, 720, FitMode::FIT_INSIDE, 1, 1280, 720},
                      ScreenCase{1920, 1080, FitMode::FIT_INSIDE, 1.5f, 1280, 720},
                      // 4:3: the width decides, the height shows more
                      ScreenCase{2048, 1536, FitMode::FIT_INSIDE, 1.6f, 1280, 960},
                      ScreenCase{2048, 1536, FitMode::FIT_HEIGHT, 1536 / 720.0f, 960, 720},
                      ScreenCase{2560, 1080, FitMode::FIT_INSIDE, 1.5f, 2560 / 1.5f, 720},
                      ScreenCase{2560, 1080, FitMode::FIT_WIDTH, 2, 1280, 540}));

TEST_F(UITest, DrawListIsInPanelDepthThenWidgetDepthOrder)
{
    // Tree order: a high-depth panel first, then a low one; widget depths reversed inside each.
    engine::Object* top = Child("Top");
    top->AddComponent<toolkit::Panel>()->SetDepth(5);
    engine::Object* low = Child("Low");
    low->AddComponent<toolkit::Panel>()->SetDepth(1);
    // The tag is stored in the red channel, so that a box can be recognised in the draw list by
    // its tint.
    auto add = [&](engine::Object* parent_, int depth_, uint8_t tag_)
    {
        auto* box = Child("Box", parent_)->AddComponent<toolkit::TextureWidget>();
        box->SetDepth(depth_);
        box->SetColor({tag_, 0, 0, 255});
    };
    add(top, 9, 1);
    add(top, 2, 2);
    add(low, 7, 3);
    add(low, 3, 4);
    const auto& items = root->BuildDrawList().items();
    ASSERT_EQ(items.size(), 4u);
    // Panel depth outweighs widget depth: both boxes of the low panel (depths 7 and 3) come before
    // those of the high one, even the box of depth 2. Later items are drawn over earlier ones.
    const uint8_t expected[] = {4, 3, 2, 1};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(items[i].tint.r, expected[i]) << i;
}

TEST_F(UITest, DrawListPlacesWidgetsInScreenPixelsWithInheritedAlphaAndClip)
{
    root->SetScreenSize(1920, 1080); // scale 1.5
    engine::Object* clipped = Child("Clipped", nullptr, 100, 50);
    auto* panel = clipped->AddComponent<toolkit::Panel>();
    panel->SetClipping(toolkit::Clipping::CLIP);
    panel->SetBaseClipRegion({0, 0, 200, 100});
    panel->SetAlpha(0.5f);
    // On the same object as the panel, so the box below inherits both alphas: 255 x 0.5 x 0.5 =
    // 63.75, rounded to 64.
    auto* group = clipped->AddComponent<toolkit::Widget>();
    group->SetAlpha(0.5f);
    auto* box = Child("Box", clipped, 10, 0)->AddComponent<toolkit::TextureWidget>();
    box->SetSize(40, 20);

    const toolkit::DrawList& list = root->BuildDrawList();
    ASSERT_EQ(list.items().size(), 1u);
    const toolkit::DrawItem& item = list.items()[0];
    // Centre (110, 50) design -> (960 + 165, 540 - 75) pixels; size 60x30.
    EXPECT_FLOAT_EQ(item.dst.x, 1125 - 30);
    EXPECT_FLOAT_EQ(item.dst.y, 465 - 15);
    EXPECT_FLOAT_EQ(item.dst.w, 60);
    EXPECT_FLOAT_EQ(item.dst.h, 30);
    EXPECT_EQ(item.tint.a, 64); // 0.5 panel x 0.5 parent widget
    // Checked before it is used as an index, since an item without a clip would have none to look
    // up.
    ASSERT_GE(item.clip, 0);
    const engine::RectF clip = list.clips()[static_cast<size_t>(item.clip)];
    // The clip is centred on its panel, 100 units or 150 pixels right of the screen's centre, and
    // its left edge is half of its 300 pixels further left.
    EXPECT_FLOAT_EQ(clip.x, 960 + 150 - 150);
    EXPECT_FLOAT_EQ(clip.w, 300);
    EXPECT_FLOAT_EQ(clip.h, 150);
}

// The window spans y -50 to 50 and rows are 50 high. The row at 70 starts at 45 and so is kept for
// its lowest 5 units, while the one at 160 starts at 135 and is dropped.
TEST_F(UITest, WidgetsClippedAwayWhollyAreNotDrawn)
{
    engine::Object* list = Child("List");
    auto* panel = list->AddComponent<toolkit::Panel>();
    panel->SetClipping(toolkit::Clipping::CLIP);
    panel->SetBaseClipRegion({0, 0, 100, 100});
    for (float y : {0.0f, 70.0f, 160.0f, -500.0f}) // inside, partly inside, outside, far outside
        Child("Row", list, 0, y)->AddComponent<toolkit::TextureWidget>()->SetSize(100, 50);
    EXPECT_EQ(root->BuildDrawList().items().size(), 2u);
    // The window now spans 100 to 200. The row at 70 ends at 95, just below it, and the row at 160
    // covers 135 to 185.
    panel->SetClipOffset({0, 150}); // scrolled: now only the third row shows
    const auto& items = root->BuildDrawList().items();
    ASSERT_EQ(items.size(), 1u);
    // Half the screen height, minus the row's centre, minus half its height: the top edge in
    // pixels at scale 1.
    EXPECT_FLOAT_EQ(items[0].dst.y, 360 - 160 - 25);
}

// The cosine of 60 degrees is 0.5, so 100 becomes 50 while the height is unchanged. At 120 degrees
// the cosine is -0.5, and its size is used so that the width stays positive.
TEST_F(UITest, TurningAboutTheVerticalAxisNarrowsByTheCosine)
{
    engine::Object* card = Child("Card");
    card->AddComponent<toolkit::TextureWidget>()->SetSize(100, 140);
    card->SetLocalRotation({0, 60, 0});
    const auto& items = root->BuildDrawList().items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].dst.w, 50, 1e-3);
    EXPECT_NEAR(items[0].dst.h, 140, 1e-3);
    EXPECT_FLOAT_EQ(items[0].angle, 0);
    card->SetLocalRotation({0, 120, 0}); // past edge-on: narrowed, not turned upside down
    const auto& turned = root->BuildDrawList().items();
    EXPECT_NEAR(turned[0].dst.w, 50, 1e-3);
    EXPECT_NEAR(turned[0].angle, 0, 1e-3);
}

// Being inactive also covers the objects below, so the child is not drawn although it was never
// switched off itself. A widget with alpha 0 is left out of the list rather than added with an
// invisible tint.
TEST_F(UITest, InactiveObjectsAndTransparentWidgetsDrawNothing)
{
    engine::Object* hidden = Child("Hidden");
    hidden->AddComponent<toolkit::TextureWidget>();
    Child("Under", hidden)->AddComponent<toolkit::TextureWidget>();
    hidden->SetActive(false);
    Child("Clear")->AddComponent<toolkit::TextureWidget>()->SetAlpha(0);
    EXPECT_TRUE(root->BuildDrawList().items().empty());
}

} // namespace
} // namespace toolkittest
