/*
 * Tests a scrolling list that shows many entries with a small pool of item objects. MakeList
 * builds a clipped scroll view, and Init hands the list three callbacks: one creates an item, one
 * reports the entry count and one fills an item with an entry. The tests then scroll, refresh or
 * jump, and read back which entries the active items show. The count lives in the fixture, so a
 * test can change it after Init and call Refresh.
 */
#include "UITestFixture.h"
#include "toolkit/ScrollView.h"
#include "ui/UIBuilder.h"
#include "ui/UIPanelExtension.h"
#include "ui/UIReuseScrollView.h"
#include "ui/UIViewLabel.h"

#include <set>

namespace mf::test
{
namespace
{

class ReuseScrollViewTest : public UITest
{
protected:
    // A list view of the given clip size; items are 100x100 (the padding adds to that).
    UIReuseScrollView* MakeList(float width_, float height_, toolkit::Movement movement_,
                                float itemWidth_ = 100)
    {
        engine::Object* object = UIBuilder::Object("List", &root().GetObject());
        auto* panel = object->AddComponent<UIPanelExtension>();
        panel->SetClipping(toolkit::Clipping::CLIP);
        panel->SetBaseClipRegion({0, 0, width_, height_});
        object->AddComponent<toolkit::ScrollView>()->SetMovement(movement_);
        // Init reads this width when it builds the item callback, so MakeList has to be called
        // first. A list built by hand uses the default of 100.
        _itemWidth = itemWidth_;
        return object->AddComponent<UIReuseScrollView>();
    }
    void Init(UIReuseScrollView* list_)
    {
        // Copied into a local so that the callback keeps this list's width even if MakeList later
        // stores another.
        const float width = _itemWidth;
        list_->Init(
            [width](engine::Object* parent_)
            {
                engine::Object* item = UIBuilder::Object("Item", parent_);
                UIBuilder::Rect(*item, width, 100, {255, 255, 255, 255});
                item->AddComponent<UIViewLabel>();
                return item;
            },
            [this]() { return count; },
            [this](int index_, UIViewBase* item_)
            {
                // The fill callback stamps the entry on the item itself, which ShownEntries later
                // compares with the list's own record.
                item_->dataIndex = index_;
                ++fills;
            });
    }
    // Entries on active items, and a check that no item shows an entry past the count.
    std::set<int> ShownEntries(UIReuseScrollView* list_)
    {
        std::set<int> shown;
        for (UIViewinfo* info : list_->GetViewInfoArray())
            if (info->viewObject->activeSelf())
            {
                EXPECT_LT(info->dataIndex, count);
                // Fails when an item was moved to another entry but not filled again.
                EXPECT_EQ(info->viewBase->dataIndex, info->dataIndex);
                shown.insert(info->dataIndex);
            }
        return shown;
    }
    // A positive dy_ moves the content up, towards higher entries; a negative one goes back to the
    // top.
    void ScrollBy(UIReuseScrollView* list_, float dy_)
    {
        list_->GetComponent<toolkit::ScrollView>()->MoveRelative({0, dy_});
    }
    int count = 0;
    int fills = 0;
    float _itemWidth = 100;
};

TEST_F(ReuseScrollViewTest, PoolCoversTheViewPlusTheMargin)
{
    struct Case
    {
        float itemWidth;
        int expectedPool;
    };
    // 600 high with 100-high items: 6 rows fit, 8 in the pool; three 100-wide columns in a 300-wide view.
    for (const Case& c : {Case{300, 8}, Case{100, 24}})
    {
        // Pool size is rows times columns: (6 + 2) x 1 = 8 for 300-wide items and (6 + 2) x 3 = 24
        // for 100-wide ones.
        UIReuseScrollView* list = MakeList(300, 600, toolkit::Movement::VERTICAL, c.itemWidth);
        count = 1000;
        Init(list);
        ASSERT_TRUE(list->isInit());
        EXPECT_EQ(list->MAX_SHOW_COUNT, c.expectedPool);
        EXPECT_EQ(static_cast<int>(list->GetViewInfoArray().size()), c.expectedPool);
        engine::Object::DestroyImmediate(&list->GetObject());
    }
}

TEST_F(ReuseScrollViewTest, ScrollingThroughAThousandEntriesReusesThePool)
{
    UIReuseScrollView* list = MakeList(100, 600, toolkit::Movement::VERTICAL);
    count = 1000;
    Init(list);
    const size_t children = list->GetObject().childCount();
    EXPECT_EQ(children, 8u);
    std::set<int> seen;
    // Down to the end in steps of a third of a row, then back up to the top.
    for (int step = 0; step < 3100; ++step)
    {
        ScrollBy(list, 33.3f);
        const std::set<int> shown = ShownEntries(list);
        seen.insert(shown.begin(), shown.end());
    }
    EXPECT_EQ(list->GetObject().childCount(), children);
    // Each step is shorter than a row, so every entry must turn up in some step; a total below
    // 1000 would mean recycling skipped some.
    EXPECT_EQ(static_cast<int>(seen.size()), 1000);
    EXPECT_EQ(*ShownEntries(list).rbegin(), 999);

    // Every visible row shows the entry that belongs at its place.
    const float top = list->initPos.y;
    // At the end the rows lie almost 100,000 units down, where neighbouring floats are about 0.008
    // apart. The tolerance of 0.01 therefore leaves no room for drift built up over the steps.
    for (UIViewinfo* info : list->GetViewInfoArray())
        EXPECT_NEAR(info->viewTrans->localPosition().y, top - 100.0f * info->dataIndex, 0.01f);

    for (int step = 0; step < 3100; ++step)
        ScrollBy(list, -33.3f);
    EXPECT_EQ(*ShownEntries(list).begin(), 0);
    EXPECT_EQ(list->GetObject().childCount(), children);
}

TEST_F(ReuseScrollViewTest, ScrollingDownOneRowMovesTheTopRowToTheBottom)
{
    UIReuseScrollView* list = MakeList(100, 600, toolkit::Movement::VERTICAL);
    count = 50;
    Init(list);
    UIViewinfo* first = list->GetViewInfoArray().front();
    engine::Object* topItem = first->viewObject;
    // The top row leaves the pool block above the view only after the margin row has scrolled by.
    ScrollBy(list, 201);
    EXPECT_EQ(list->GetViewInfoArray().back()->viewObject, topItem);
    EXPECT_EQ(list->GetViewInfoArray().back()->dataIndex, 8);
    // viewID is the item's place in the pool, 0 to 7, and is renumbered when an item moves;
    // dataIndex is the entry it shows.
    EXPECT_EQ(list->GetViewInfoArray().back()->viewBase->viewID, 7);
    EXPECT_EQ(topItem->name(), "8");
}

TEST_F(ReuseScrollViewTest, FewerEntriesThanThePool)
{
    UIReuseScrollView* list = MakeList(100, 600, toolkit::Movement::VERTICAL);
    count = 3;
    Init(list);
    EXPECT_EQ(ShownEntries(list), (std::set<int>{0, 1, 2}));
    int inactive = 0;
    for (UIViewinfo* info : list->GetViewInfoArray())
        inactive += info->viewObject->activeSelf() ? 0 : 1;
    // The pool still has its full 8 items, and the 5 without an entry are switched off.
    EXPECT_EQ(inactive, 5);
    // Everything fits: nothing to scroll.
    EXPECT_FALSE(list->GetComponent<toolkit::ScrollView>()->enabled());
}

TEST_F(ReuseScrollViewTest, RefreshAfterRemovingEntriesSpringsBackToTheEnd)
{
    UIReuseScrollView* list = MakeList(100, 600, toolkit::Movement::VERTICAL);
    count = 30;
    Init(list);
    // Scroll to the very end: content length 3000, view 600.
    for (int i = 0; i < 24; ++i)
        ScrollBy(list, 100);
    EXPECT_EQ(*ShownEntries(list).rbegin(), 29);
    // With 20 entries the content is 2000 long and the furthest valid offset is 1400, so the view
    // now stands 1000 units past it.
    count = 20;
    list->Refresh();
    // The way back is a spring that needs time; 240 frames give it four seconds to settle.
    Frames(240);
    auto* panel = list->GetComponent<toolkit::Panel>();
    const toolkit::ClipRegion clip = panel->FinalClipRegion();
    // The content's end (20 rows below the leading edge) meets the view's lower edge.
    EXPECT_NEAR(list->initBound - 2000.0f, clip.y - clip.h * 0.5f, 0.5f);
    EXPECT_EQ(*ShownEntries(list).rbegin(), 19);
}

TEST_F(ReuseScrollViewTest, SetUpFailuresLeaveAnEmptyList)
{
    // Rows or columns can be laid out only along a single axis, so free movement is refused before
    // any item is created.
    UIReuseScrollView* list = MakeList(300, 600, toolkit::Movement::UNRESTRICTED);
    count = 10;
    Init(list);
    EXPECT_FALSE(list->isInit());
    EXPECT_TRUE(list->GetViewInfoArray().empty());
    EXPECT_TRUE(log.HasError("movement axis is not supported"));

    UIReuseScrollView* noTemplate = MakeList(300, 600, toolkit::Movement::VERTICAL);
    noTemplate->Init(
        nullptr, [] { return 1; }, [](int, UIViewBase*) {});
    EXPECT_FALSE(noTemplate->isInit());
    EXPECT_TRUE(log.HasError("view template is null"));
    noTemplate->Reset(); // does nothing before a successful set-up
    noTemplate->Refresh();
    // An empty pool has no last entry, which is reported as -1.
    EXPECT_EQ(noTemplate->LAST_INDEX(), -1);
    EXPECT_TRUE(log.HasError("Wrong viewInfos In ReuseScrollview"));
}

// The clip is 500 wide with 100-wide items, so 5 columns fit and the same margin of 2 gives a pool
// of 7.
TEST_F(ReuseScrollViewTest, HorizontalListRecyclesAlongX)
{
    engine::Object* object = UIBuilder::Object("List", &root().GetObject());
    auto* panel = object->AddComponent<UIPanelExtension>();
    panel->SetClipping(toolkit::Clipping::CLIP);
    panel->SetBaseClipRegion({0, 0, 500, 100});
    object->AddComponent<toolkit::ScrollView>()->SetMovement(toolkit::Movement::HORIZONTAL);
    auto* list = object->AddComponent<UIReuseScrollView>();
    count = 200;
    Init(list);
    EXPECT_EQ(list->MAX_SHOW_COUNT, 7);
    std::set<int> seen;
    for (int step = 0; step < 700; ++step)
    {
        // Higher entries lie to the right, so the content moves left. 700 steps cover 23,310
        // units, more than the 19,500 that can be scrolled.
        list->GetComponent<toolkit::ScrollView>()->MoveRelative({-33.3f, 0});
        const std::set<int> shown = ShownEntries(list);
        seen.insert(shown.begin(), shown.end());
    }
    EXPECT_EQ(static_cast<int>(seen.size()), 200);
    EXPECT_EQ(object->childCount(), 7u);
}

TEST_F(ReuseScrollViewTest, JumpToAnEntryShowsIt)
{
    UIReuseScrollView* list = MakeList(100, 600, toolkit::Movement::VERTICAL);
    count = 100;
    Init(list);
    // The immediate jump needs no frames: the items already show the new place when the call
    // returns.
    list->OnMove_ImmediateItemPos(50);
    EXPECT_TRUE(ShownEntries(list).contains(50));
    int arrived = 0;
    list->moveItemPosCallback = [&arrived]()
    {
        ++arrived;
    };
    list->OnMove_ItemPos(10);
    // The animated move takes several frames, and its callback must come once on arrival, not once
    // per frame.
    Frames(300);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(ShownEntries(list).contains(10));
    // No frames run between this call and the check, so the callback has to come from inside the
    // call.
    list->OnMove_ItemPos(500); // past the end: the callback at once
    EXPECT_EQ(arrived, 2);
    // Called without an index, the jump goes to the first entry.
    list->OnMove_ImmediateItemPos();
    EXPECT_TRUE(ShownEntries(list).contains(0));
}

} // namespace
} // namespace mf::test
