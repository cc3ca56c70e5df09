/*
 * Builds the demo gallery under the fixture's root object and checks its layout and its input
 * without a window. The layout test resizes the screen, runs a few frames, then counts the draw
 * items and compares the printed size of each active label with its box. The input test aims taps
 * and drags at the widgets' own positions and reads the state they leave, so its steps build on
 * one another.
 */
#include "demo/WidgetGallery.h"

#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/Button.h"
#include "toolkit/DragDrop.h"
#include "toolkit/InputField.h"
#include "toolkit/Label.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollView.h"
#include "toolkit/Tweens.h"

#include <gtest/gtest.h>

namespace toolkittest
{
namespace
{

TEST_F(UITest, GalleryRunsHeadlessAtEveryScreenSizeAndNoTextOverflows)
{
    const mf::WidgetGallery g = mf::BuildWidgetGallery(*rootObject);
    for (auto [w, h] : {std::pair{1280, 720}, {1920, 1080}, {2048, 1536}})
    {
        root->SetScreenSize(w, h);
        Frames(5);
        EXPECT_GT(root->BuildDrawList().items().size(), 40u) << w;
        for (toolkit::Label* label : rootObject->GetComponentsInChildren<toolkit::Label>())
        {
            const toolkit::Vector2 printed = label->printedSize();
            // The slack of 0.01 absorbs float rounding, so only a real overflow fails.
            EXPECT_LE(printed.x, label->width() + 0.01f) << label->text() << " at " << w;
            EXPECT_LE(printed.y, label->height() + 0.01f) << label->text() << " at " << w;
        }
    }
    EXPECT_TRUE(g.tween->enabled()); // the ping-pong keeps running
    EXPECT_NE(g.tween->GetObject().localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(UITest, GalleryWidgetsAnswerTouches)
{
    const mf::WidgetGallery g = mf::BuildWidgetGallery(*rootObject);
    Frames(1);
    int clicks = 0;
    g.button->onClick().Add([&] { ++clicks; });
    const engine::Vector3 at = g.button->GetObject().position();
    Tap(at.x, at.y);
    EXPECT_EQ(clicks, 1);

    const engine::Vector3 field = g.field->GetObject().position();
    Tap(field.x, field.y);
    EXPECT_TRUE(g.field->isSelected());

    const engine::Vector3 from = g.dragItem->GetObject().position();
    const engine::Vector3 to = g.dropTarget->GetObject().position();
    DragTo(from.x, from.y, to.x, to.y, 5);
    Release(to.x, to.y);
    EXPECT_EQ(g.dragItem->lastTarget(), g.dropTarget);
    // The earlier tap selected the field; pressing elsewhere for the drag took the selection away.
    EXPECT_FALSE(g.field->isSelected());

    DragTo(0, 0, 0, 200, 5); // the list scrolls
    Release(0, 200);
    Frames(60);
    EXPECT_GT(g.scrollView->GetObject().localPosition().y, 100);
    EXPECT_GT(g.scrollBar->value(), 0);
}

} // namespace
} // namespace toolkittest
