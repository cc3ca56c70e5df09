/*
 * Drives a button with scripted pointer events and checks its state, its colour and the number of
 * clicks. The fixture puts a coloured widget and the button on one object, and each test moves,
 * presses and releases at points measured from the centre. Further tests cover callbacks that
 * remove themselves, a scroll view taking over a press, and the order in which an event trigger
 * reports.
 */
#include "toolkit/Button.h"

#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/Panel.h"
#include "toolkit/ScrollView.h"
#include "toolkit/Sprite.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace toolkittest
{
namespace
{

using toolkit::ButtonState;

// The red channel differs in each colour, so comparing r alone tells which state is shown.
constexpr engine::Color NORMAL{10, 10, 10, 255};
constexpr engine::Color HOVER{20, 20, 20, 255};
constexpr engine::Color PRESSED{30, 30, 30, 255};
constexpr engine::Color DISABLED{40, 40, 40, 255};

class ButtonTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        engine::Object* object = Child("Button");
        look = object->AddComponent<toolkit::TextureWidget>();
        look->SetSize(200, 80);
        // The button is given no normal colour. The tests expect this one back, so it is set
        // before the button is added.
        look->SetColor(NORMAL);
        button = object->AddComponent<toolkit::Button>();
        button->SetStateColor(ButtonState::HOVER, HOVER);
        button->SetStateColor(ButtonState::PRESSED, PRESSED);
        button->SetStateColor(ButtonState::DISABLED, DISABLED);
        button->onClick().Add([this] { ++clicks; });
    }

    toolkit::TextureWidget* look = nullptr;
    toolkit::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ShowsEachStateInTheFrameOfTheTouchAndClicksOnRelease)
{
    Move(0, 0); // a mouse moving over it
    EXPECT_EQ(button->state(), ButtonState::HOVER);
    EXPECT_EQ(look->color().r, HOVER.r);
    Press(10, 0);
    EXPECT_EQ(button->state(), ButtonState::PRESSED);
    EXPECT_EQ(look->color().r, PRESSED.r);
    EXPECT_EQ(clicks, 0);
    Release(10, 0);
    EXPECT_EQ(clicks, 1);
    // The pointer is still over the button after the release, so only PRESSED is ruled out here;
    // NORMAL is expected once it has moved away.
    EXPECT_NE(button->state(), ButtonState::PRESSED);
    Move(500, 300);
    EXPECT_EQ(button->state(), ButtonState::NORMAL);
    EXPECT_EQ(look->color().r, NORMAL.r);
}

TEST_F(ButtonTest, ReleasingAwayFromTheButtonDoesNotClick)
{
    Press(0, 0);
    // The button is 200 wide and ends at x = 100, so 400 is well outside.
    Release(400, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->state(), ButtonState::NORMAL);
}

TEST_F(ButtonTest, ADisabledButtonNeitherPressesNorClicks)
{
    button->SetIsEnabled(false);
    EXPECT_EQ(look->color().r, DISABLED.r);
    Tap(0, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->state(), ButtonState::DISABLED);
    button->SetIsEnabled(true);
    EXPECT_EQ(look->color().r, NORMAL.r);
    Tap(0, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ClickCallbacksCanBeRemovedAndMayRemoveThemselves)
{
    int once = 0;
    // Declared ahead of Add because the callback captures it by reference and needs the value Add
    // returns. It removes itself during the first click, so once stays at 1, while the fixture's
    // own callback counts both taps.
    int id = 0;
    id = button->onClick().Add(
        [&]
        {
            ++once;
            button->onClick().Remove(id);
        });
    Tap(0, 0);
    Tap(0, 0);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ADragInsideAScrollViewScrollsInsteadOfClicking)
{
    engine::Object* list = Child("List", nullptr, 0, 0);
    auto* panel = list->AddComponent<toolkit::Panel>();
    panel->SetClipping(toolkit::Clipping::CLIP);
    panel->SetBaseClipRegion({0, 0, 300, 200});
    auto* view = list->AddComponent<toolkit::ScrollView>();
    button->GetObject().SetParent(list);
    // Gives the list content below the clip region: this widget spans y -350 to -250, while the
    // region ends at -100.
    Child("Tall", list, 0, -300)->AddComponent<toolkit::Widget>()->SetSize(100, 100);

    DragTo(0, 0, 0, 60, 4);
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(button->state(), ButtonState::NORMAL); // the press was handed over
    Release(0, 60);
    EXPECT_EQ(clicks, 0);
    // Only more than half of the 60 dragged is required, not an exact distance.
    EXPECT_GT(list->localPosition().y, 30);
}

TEST_F(UITest, EventTriggerReportsEveryPointerEventInOrder)
{
    engine::Object* object = Child("Trigger");
    Touchable(object, 100, 100);
    auto* trigger = object->AddComponent<toolkit::EventTrigger>();
    std::vector<std::string> events;
    trigger->onPress.Add([&] { events.push_back("press"); });
    trigger->onRelease.Add([&] { events.push_back("release"); });
    trigger->onClick.Add([&] { events.push_back("click"); });
    Tap(0, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "click"}));

    events.clear();
    toolkit::Vector2 moved;
    trigger->onDragStart.Add([&] { events.push_back("dragStart"); });
    trigger->onDrag.Add([&](toolkit::Vector2 d_) { moved += d_; });
    trigger->onDragEnd.Add([&] { events.push_back("dragEnd"); });
    DragTo(0, 0, 40, -30, 3);
    Release(40, -30);
    // A drag ends before its release is reported, and no click follows.
    EXPECT_EQ(events, (std::vector<std::string>{"press", "dragStart", "dragEnd", "release"}));
    // The drag steps add up to the whole way from press to release, so no movement is lost at the
    // start of the drag.
    EXPECT_NEAR(moved.x, 40, 1e-3);
    EXPECT_NEAR(moved.y, -30, 1e-3);
}

} // namespace
} // namespace toolkittest
