/*
 * Drives UI views by hand and checks what they do: no test waits for real time, since each one
 * calls the view's own methods and passes in the time step or duration. One group covers the base
 * view's show, hide and refresh hooks, a second the long press, click and drop callbacks of an
 * item, a third the text a time label builds. Every test hangs its objects under the fixture's
 * root. Expected label texts take their unit words from the string table, so they follow the
 * loaded language.
 */
#include "UITestFixture.h"
#include "tables/StringTable.h"
#include "ui/BaseView.h"
#include "ui/UIBuilder.h"
#include "ui/UITimeLabelView.h"
#include "ui/UIViewBase.h"

namespace mf::test
{
namespace
{

class CountingView : public BaseView
{
public:
    int actives = 0, refreshes = 0;

protected:
    void _OnActive() override { ++actives; }
    void _OnRefresh() override { ++refreshes; }
};

using ViewsTest = UITest;

TEST_F(ViewsTest, RefreshRunsOnlyWhileShownAndShowingAlwaysRunsTheHook)
{
    engine::Object* object = UIBuilder::Object("View", &root().GetObject());
    auto* view = object->AddComponent<CountingView>();
    view->Initialize();
    // Hiding the view explicitly makes the next refresh a hidden one, whatever state Initialize
    // leaves behind.
    view->OnDeactive();
    view->OnRefresh();
    EXPECT_EQ(view->refreshes, 0);
    view->OnActive();
    // Showing a view that is already shown runs the hook again, so the count reaches 2.
    view->OnActive();
    EXPECT_EQ(view->actives, 2);
    view->OnRefresh();
    EXPECT_EQ(view->refreshes, 1);
    view->UnInitialize();
    EXPECT_FALSE(view->IsActive());
}

TEST_F(ViewsTest, LongPressFiresAfterHalfASecondThenEveryTwentiethOfASecond)
{
    engine::Object* object = UIBuilder::Object("Item", &root().GetObject());
    auto* item = object->AddComponent<UIViewBase>();
    item->Initialize();
    item->isEnableDeepPressClickCallback = true;
    std::vector<float> firedAt;
    float now = 0;
    item->OnDeepPressView = [&](UIViewBase*)
    {
        // The clock moves on before each step, so a stamp includes the step that made the callback
        // fire.
        firedAt.push_back(now);
    };
    item->OnPress(true);
    const float dt = 0.01f;
    for (int i = 0; i < 100; ++i)
    {
        now += dt;
        item->StepDeepPress(dt);
    }
    ASSERT_GE(firedAt.size(), 2u);
    // Half a second plus the one step that crosses it gives 0.51. The tolerance is just over one
    // step, because adding 0.01 as a float can shift the crossing by a step.
    EXPECT_NEAR(firedAt[0], 0.51f, 0.011f);
    // A repeat takes 0.05 plus the crossing step, so 0.06. Over one second that makes 1 + 0.49 /
    // 0.06, about 9 calls.
    for (size_t i = 1; i < firedAt.size(); ++i)
        EXPECT_NEAR(firedAt[i] - firedAt[i - 1], 0.06f, 0.011f);
    // About nine more in the remaining half second.
    EXPECT_NEAR(static_cast<double>(firedAt.size()), 9.5, 1.5);

    // A drag stops the counting until the pointer is released and pressed again.
    const size_t before = firedAt.size();
    item->OnDragStart();
    // Half a second of steps would bring about eight more calls if the press still counted.
    for (int i = 0; i < 50; ++i)
        item->StepDeepPress(dt);
    EXPECT_EQ(firedAt.size(), before);
    item->OnPress(false);
    item->StepDeepPress(dt);
    EXPECT_EQ(item->pressCount, 0);
    EXPECT_FALSE(item->isDeepPressing);
}

TEST_F(ViewsTest, PointerEventsReachTheCallbacksWithTheItem)
{
    engine::Object* a = UIBuilder::Object("A", &root().GetObject());
    engine::Object* b = UIBuilder::Object("B", &root().GetObject());
    engine::Object* plain = UIBuilder::Object("Plain", &root().GetObject());
    auto* itemA = a->AddComponent<UIViewBase>();
    auto* itemB = b->AddComponent<UIViewBase>();
    UIViewBase* clicked = nullptr;
    UIViewBase* dropped = nullptr;
    int drops = 0;
    itemA->OnClickView = [&](UIViewBase* v_)
    {
        clicked = v_;
    };
    itemA->OnDropView = [&](UIViewBase*, UIViewBase* d_)
    {
        dropped = d_;
        ++drops;
    };
    EXPECT_FALSE(itemA->WantsDrag()); // drags go on to the list that holds the item
    itemA->OnClick();
    EXPECT_EQ(clicked, itemA);
    // The drop passes the engine object, and the callback gets the item component found on it.
    itemA->OnDrop(*b);
    itemA->OnDrop(*plain); // not a list item: no callback
    EXPECT_EQ(dropped, itemB);
    EXPECT_EQ(drops, 1);
    itemA->UnInitialize();
    // Cleared first, so that a callback still firing after UnInitialize would show up.
    clicked = nullptr;
    itemA->OnClick();
    EXPECT_EQ(clicked, nullptr);
}

struct TimeCase
{
    const char* name;
    int seconds;
    UITimeLabelView::TimeLabelViewType type;
    bool digital;
    const char* next;
    std::string expected; // {d} {h} {m} {s} stand for the unit texts
};

std::string Expand(std::string text_)
{
    const std::pair<const char*, int> units[] = {{"{d}", UITimeLabelView::STRING_DAY},
                                                 {"{h}", UITimeLabelView::STRING_HOUR},
                                                 {"{m}", UITimeLabelView::STRING_MINUTE},
                                                 {"{s}", UITimeLabelView::STRING_SECOND}};
    // Each search starts again from the front until the key is gone; 3 is the length of a key such
    // as {d}.
    for (const auto& [key, id] : units)
        for (size_t at = text_.find(key); at != std::string::npos; at = text_.find(key))
            text_.replace(at, 3, StringTable::Get(id));
    return text_;
}

TEST_F(ViewsTest, TimeLabelTexts)
{
    using T = UITimeLabelView::TimeLabelViewType;
    // The two largest units win and the rest is cut: 98400 seconds is 1 day, 3 hours and 20
    // minutes, shown as days and hours only. In digital form 307 seconds is 05:07 or 00:05:07,
    // depending on the type, and a negative time shows as zero.
    const TimeCase cases[] = {
        {"days and hours", 86400 + 3 * 3600 + 20 * 60, T::UNTIL_DAY, false, "", "1{d} 3{h}"},
        {"days drop the next text", 2 * 86400, T::NONE, false, "left", "2{d} 0{h}"},
        {"hours and minutes", 3 * 3600 + 5 * 60, T::UNTIL_HOUR, false, "", "3{h} 5{m}"},
        {"minutes and seconds", 2 * 60 + 5, T::UNTIL_MIN, false, "", "2{m} 5{s}"},
        {"seconds only", 45, T::UNTIL_HOUR, false, "", "45{s}"},
        {"seconds with next text", 45, T::UNTIL_HOUR, false, "left", "45{s} left"},
        {"digital minutes", 5 * 60 + 7, T::UNTIL_MIN, true, "", "05:07"},
        {"digital hours", 5 * 60 + 7, T::UNTIL_HOUR, true, "", "00:05:07"},
        {"digital negative", -5, T::UNTIL_HOUR, true, "", "00:00:00"},
    };
    engine::Object* object = UIBuilder::Object("Timer", &root().GetObject());
    auto* view = object->AddComponent<UITimeLabelView>();
    toolkit::Label* label = UIBuilder::Label(*object, "", 20, 300, 40);
    view->SetTimeLabelTarget(label);
    // Without loaded unit texts both sides would lose their units and the comparison would prove
    // little.
    ASSERT_FALSE(StringTable::Get(UITimeLabelView::STRING_DAY).empty());
    for (const TimeCase& c : cases)
    {
        view->SetNextText(c.next, true);
        view->SetTimeLabel(std::chrono::seconds(c.seconds), c.type, c.digital);
        EXPECT_EQ(label->text(), Expand(c.expected)) << c.name;
    }
    view->SetPrevText("Ends in", true);
    view->SetNextText("", false);
    view->SetTimeLabel(std::chrono::seconds(65), T::UNTIL_MIN, true);
    EXPECT_EQ(label->text(), "Ends in 01:05");
    // An empty duration leaves the label's last text in place.
    view->SetTimeLabel(std::optional<std::chrono::seconds>(), T::UNTIL_MIN, true);
    EXPECT_EQ(label->text(), "Ends in 01:05");
}

} // namespace
} // namespace mf::test
