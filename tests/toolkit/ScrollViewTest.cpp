/*
 * Drives a scroll view with scripted touches, through its scroll bar and by direct calls, and
 * checks where the content comes to rest; a last test covers progress bars. Scrolling moves the
 * list object itself, so its local y is the scroll position: 0 at the start, growing as the
 * content goes up, with its end at content height minus the 200 of the view. The panel's clip
 * offset must move by the opposite amount, or the visible window would travel with the content.
 * Motion after a release needs frames to run before it can be checked.
 */
#include "toolkit/ScrollView.h"

#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/Layouts.h"
#include "toolkit/Panel.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"

#include <gtest/gtest.h>

namespace toolkittest
{
namespace
{

// A 300x200 view (y from -100 to 100) over rows of 50, the first at the top.
class ScrollViewTest : public UITest
{
protected:
    // Must be called first in a test, since the fields below are filled here. The clip region is
    // given as centre and size. The rows hang from y 100, the top edge of the view, because the
    // grid's pivot is TOP. They are raycast targets so that a press on a row can reach the view,
    // and they are placed at once so that the content has its full height before the first touch.
    void Build(int rows_)
    {
        list = Child("List");
        panel = list->AddComponent<toolkit::Panel>();
        panel->SetClipping(toolkit::Clipping::CLIP);
        panel->SetBaseClipRegion({0, 0, 300, 200});
        view = list->AddComponent<toolkit::ScrollView>();
        engine::Object* content = Child("Rows", list, 0, 100);
        auto* grid = content->AddComponent<toolkit::Grid>();
        grid->SetCellSize({300, 50});
        grid->SetMaxPerLine(1);
        grid->SetPivot(toolkit::Pivot::TOP);
        for (int i = 0; i < rows_; ++i)
            Touchable(Child("Row", content), 300, 50);
        grid->Reposition();
        view->onStoppedMoving().Add([this] { ++stops; });
    }
    float y() const { return list->localPosition().y; }
    // The clip slides against the panel: the visible window stays where it was.
    void ExpectClipFollows() const { EXPECT_FLOAT_EQ(panel->clipOffset().y, -y()); }

    engine::Object* list = nullptr;
    toolkit::Panel* panel = nullptr;
    toolkit::ScrollView* view = nullptr;
    // Counts how often the view reported that it came to rest.
    int stops = 0;
};

TEST_F(ScrollViewTest, ContentFollowsTheFingerThenCoastsAndSlowsToAStop)
{
    Build(30); // 1500 high: room to coast
    // Five moves of 20 units. Inside the scroll range the content follows the finger one to one.
    DragTo(0, 0, 0, 100, 5);
    EXPECT_NEAR(y(), 100, 1e-3);
    ExpectClipFollows();
    Release(0, 100);
    const float atRelease = y();
    Frames(1);
    EXPECT_GT(y(), atRelease + 5); // momentum carries on
    Frames(180);
    // Momentum must reach exactly zero, not just become small, or the list would creep on and
    // never report its stop.
    EXPECT_EQ(view->momentum().Length(), 0);
    // Well short of the end at 1500 - 200 = 1300, so it was slowing down that stopped the list and
    // not the edge.
    EXPECT_GT(y(), 250);
    EXPECT_LT(y(), 600);
    EXPECT_EQ(stops, 1);
    const float rest = y();
    Frames(30);
    EXPECT_EQ(y(), rest);
    ExpectClipFollows();
}

TEST_F(ScrollViewTest, ATouchCatchesACoastingList)
{
    Build(30);
    DragTo(0, 0, 0, 100, 5);
    Release(0, 100);
    Frames(3);
    // Touches the list while it still moves. Press runs a frame itself, so the position read next
    // is the one after the catch, and holding still for ten more frames must not change it.
    Press(0, 0);
    const float caught = y();
    Frames(10);
    EXPECT_EQ(y(), caught);
}

// Pulling the first row down by 100 moves the list by roughly half of that. After the release it
// must return to exactly 0, with nothing left to correct according to ConstrainOffset.
TEST_F(ScrollViewTest, PastTheStartItGivesWayByHalfAndSpringsBackExactly)
{
    Build(10);
    DragTo(0, 0, 0, -100, 5);
    EXPECT_LT(y(), -40);
    EXPECT_GT(y(), -100);
    Release(0, -100);
    Frames(120);
    EXPECT_EQ(y(), 0);
    ExpectClipFollows();
    EXPECT_EQ(view->ConstrainOffset(), toolkit::Vector2(0, 0));
}

TEST_F(ScrollViewTest, AFlingStopsAtTheEndOfTheContent)
{
    Build(10); // 500 high: the end is at 300
    // Dragged to 200 at 50 units a frame, so the momentum would carry the list well past 300 if
    // the end did not hold it.
    DragTo(0, 0, 0, 200, 4);
    Release(0, 200);
    Frames(180);
    EXPECT_NEAR(y(), 300, 1e-3);
    ExpectClipFollows();
}

// The link works both ways: moving the view updates the bar, and setting the bar moves the view.
// No frames are run in between, so both must happen at once.
TEST_F(ScrollViewTest, ScrollBarShowsAndSetsThePosition)
{
    Build(10);
    engine::Object* barObject = Child("Bar", nullptr, 200, 0);
    barObject->AddComponent<toolkit::TextureWidget>()->SetSize(10, 200);
    auto* thumb = Child("Thumb", barObject)->AddComponent<toolkit::TextureWidget>();
    thumb->SetSize(10, 200);
    auto* bar = barObject->AddComponent<toolkit::ScrollBar>();
    bar->SetForeground(thumb);
    view->SetVerticalScrollBar(bar);
    EXPECT_FLOAT_EQ(bar->value(), 0);
    EXPECT_FLOAT_EQ(bar->barSize(), 0.4f); // 200 of 500 visible
    EXPECT_FLOAT_EQ(thumb->height(), 80);
    // The track runs from -100 to 100 and the thumb is 80 high, so at the top its centre is at 100
    // - 40 = 60.
    EXPECT_FLOAT_EQ(thumb->GetObject().localPosition().y, 60); // at the top of the track

    // Half of the scroll range of 300, which also puts the thumb at the middle of its track.
    view->SetDragAmount(0, 0.5f);
    EXPECT_NEAR(y(), 150, 1e-3);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-5);
    EXPECT_NEAR(thumb->GetObject().localPosition().y, 0, 1e-3);

    bar->SetValue(1); // the player drags the bar to the end
    EXPECT_NEAR(y(), 300, 1e-3);
    ExpectClipFollows();

    view->ResetPosition();
    EXPECT_NEAR(y(), 0, 1e-3);
    EXPECT_NEAR(bar->value(), 0, 1e-5);
}

TEST_F(ScrollViewTest, ContentThatFitsSitsAtTheTopAndNeedNotDrag)
{
    // 100 units of rows in a view of 200. A drag is still accepted by default and springs back;
    // the flag switches that off.
    Build(2);
    EXPECT_FALSE(view->shouldMoveVertically());
    EXPECT_TRUE(view->WantsDrag());
    view->SetDisableDragIfFits(true);
    EXPECT_FALSE(view->WantsDrag());
    view->SetDisableDragIfFits(false);
    DragTo(0, 0, 0, 80, 4);
    Release(0, 80);
    Frames(120);
    EXPECT_EQ(y(), 0);
}

// A purely vertical drag must move the list on neither axis, as its sideways part is zero.
TEST_F(ScrollViewTest, HorizontalViewsIgnoreVerticalMovement)
{
    Build(10);
    view->SetMovement(toolkit::Movement::HORIZONTAL);
    DragTo(0, 0, 0, 100, 5);
    Release(0, 100);
    Frames(60);
    EXPECT_EQ(y(), 0);
    EXPECT_EQ(list->localPosition().x, 0);
}

TEST_F(UITest, ProgressBarResizesItsForegroundOrFillsItsSprite)
{
    engine::Object* barObject = Child("Bar");
    auto* fill = Child("Fill", barObject)->AddComponent<toolkit::TextureWidget>();
    fill->SetSize(200, 20);
    auto* bar = barObject->AddComponent<toolkit::ProgressBar>();
    bar->SetForeground(fill);
    // Starts outside the 0 to 1 range of a bar, so a callback that never came would show.
    float reported = -1;
    bar->onChange().Add([&](float v_) { reported = v_; });
    // A quarter of the fill's original width of 200.
    bar->SetValue(0.25f);
    EXPECT_FLOAT_EQ(fill->width(), 50);
    EXPECT_FLOAT_EQ(reported, 0.25f);
    bar->SetValue(7);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    // Five steps allow 0, 0.25, 0.5, 0.75 and 1, so 0.3 goes to the nearest, 0.25. The 7 above was
    // limited to 1.
    bar->SetNumberOfSteps(5);
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);

    // For a filled sprite the bar changes the fill amount instead of the width.
    auto* gauge = Child("Gauge")->AddComponent<toolkit::Sprite>();
    gauge->SetType(toolkit::SpriteType::FILLED);
    auto* gaugeBar = gauge->GetObject().AddComponent<toolkit::ProgressBar>();
    gaugeBar->SetForeground(gauge);
    gaugeBar->SetValue(0.6f);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(gauge->width(), 100); // a filled sprite keeps its size
}

} // namespace
} // namespace toolkittest
