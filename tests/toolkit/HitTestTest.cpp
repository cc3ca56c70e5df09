/*
 * Checks which widget a screen point belongs to when several overlap. The tests build small trees
 * of panels and touchable widgets, then ask for the widget at points chosen to lie inside some and
 * outside others. They cover depth order, clipping, rotation and scale, and stacked roots; the
 * last one taps for real to see which object receives the press.
 */
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/Button.h"
#include "toolkit/Panel.h"

#include <gtest/gtest.h>

namespace toolkittest
{
namespace
{

using toolkit::UIInput;

class HitTest : public UITest
{
protected:
    toolkit::Widget* At(float x_, float y_) { return UIInput::Instance().HitTest(Screen(x_, y_)); }
    // Call this after changing the tree and before the next At, so the answer does not rest on
    // earlier hits.
    void Fresh() { UIInput::Instance().InvalidateHits(); }
};

TEST_F(HitTest, TheTopmostWidgetGetsTheTouch)
{
    // Panel depth beats widget depth; inside a panel the widget depth decides; ties go to tree order.
    engine::Object* front = Child("Front");
    front->AddComponent<toolkit::Panel>()->SetDepth(2);
    engine::Object* back = Child("Back");
    back->AddComponent<toolkit::Panel>()->SetDepth(1);
    // Depth 99 is the highest here but lies in the rear panel. At x = 80 all four widgets overlap;
    // at 20 only FrontHigh drops out, since it starts at 60; at -80 only this one is left.
    toolkit::Widget* backHigh = Touchable(Child("BackHigh", back), 200, 200, 99);
    toolkit::Widget* frontLow = Touchable(Child("FrontLow", front, 50, 0), 100, 100, 0);
    toolkit::Widget* frontHigh = Touchable(Child("FrontHigh", front, 80, 0), 40, 40, 5);
    toolkit::Widget* sibling = Touchable(Child("Sibling", front, 50, 0), 100, 100, 0);

    Fresh();
    EXPECT_EQ(At(80, 0), frontHigh);
    EXPECT_EQ(At(20, 0), sibling); // same depths as FrontLow, later in the tree
    EXPECT_EQ(At(-80, 0), backHigh);
    EXPECT_EQ(At(300, 0), nullptr);

    // A widget that is no raycast target lets the touch through to the one beneath it.
    sibling->SetRaycastTarget(false);
    Fresh();
    EXPECT_EQ(At(20, 0), frontLow);
}

TEST_F(HitTest, ClippedPartsAndInactiveObjectsTakeNoTouch)
{
    engine::Object* list = Child("List");
    auto* panel = list->AddComponent<toolkit::Panel>();
    panel->SetDepth(3);
    panel->SetClipping(toolkit::Clipping::CLIP);
    panel->SetBaseClipRegion({0, 0, 100, 100});
    // The item reaches x = 150, but the clip region ends at 50, so 120 falls through to the widget
    // behind.
    toolkit::Widget* item = Touchable(Child("Item", list), 300, 40);
    toolkit::Widget* under = Touchable(Child("Under"), 400, 400);

    Fresh();
    EXPECT_EQ(At(40, 0), item);
    EXPECT_EQ(At(120, 0), under); // the item reaches here but is clipped away
    item->GetObject().SetActive(false);
    Fresh();
    EXPECT_EQ(At(40, 0), under);
}

TEST_F(HitTest, RotatedAndScaledWidgetsAreHitWhereTheyAreDrawn)
{
    engine::Object* bar = Child("Bar");
    toolkit::Widget* w = Touchable(bar, 200, 20);
    bar->SetLocalRotation({0, 0, 90}); // now 20 wide, 200 high
    Fresh();
    EXPECT_EQ(At(0, 90), w);
    EXPECT_EQ(At(90, 0), nullptr);
    bar->SetLocalRotation({});
    // Half of 200 leaves 100, with its edge at x = 50: 45 hits and 55 misses.
    bar->SetLocalScale({0.5f, 1, 1});
    Fresh();
    EXPECT_EQ(At(45, 0), w);
    EXPECT_EQ(At(55, 0), nullptr);
}

TEST_F(HitTest, HigherRootsGetTouchesFirstAtEveryResolution)
{
    for (auto [w, h] : {std::pair{1280, 720}, {1920, 1080}, {2048, 1536}})
    {
        root->SetScreenSize(w, h);
        engine::Object* topRootObject = engine::Object::Create("TopRoot");
        auto* topRoot = topRootObject->AddComponent<toolkit::UIRoot>();
        topRoot->SetSortOrder(1);
        topRoot->SetScreenSize(w, h);
        // Depth 50 against 0 would win within one root, but the other root's sort order comes
        // first. The upper widget ends at 25 and this one at 50, so (40, 40) finds this one and
        // (0, 60) finds neither.
        toolkit::Widget* below = Touchable(Child("Below"), 100, 100, 50);
        toolkit::Widget* above = Touchable(engine::Object::Create("Above", topRootObject), 50, 50, 0);
        Fresh();
        EXPECT_EQ(At(0, 0), above) << w;
        EXPECT_EQ(At(40, 40), below) << w;
        EXPECT_EQ(At(0, 60), nullptr) << w;
        // Both are removed in each round, or the next screen size would be tested with leftovers
        // on top.
        engine::Object::DestroyImmediate(topRootObject);
        engine::Object::DestroyImmediate(&below->GetObject());
    }
}

TEST_F(HitTest, PressesGoToTheNearestListenerAboveTheTouchedWidget)
{
    engine::Object* buttonObject = Child("Button");
    Touchable(buttonObject, 200, 100);
    auto* button = buttonObject->AddComponent<toolkit::Button>();
    int clicks = 0;
    button->onClick().Add([&] { ++clicks; });
    Touchable(Child("Icon", buttonObject, 50, 0), 40, 40, 1); // has no listener of its own
    Tap(50, 0);
    EXPECT_EQ(clicks, 1);
    // The selection is the object that listens, not the icon that was touched.
    EXPECT_EQ(UIInput::Instance().selected(), buttonObject);
}

} // namespace
} // namespace toolkittest
