/*
 * Drags a card from its home towards a slot and checks where it ends up. Each test moves the
 * pointer in steps with DragTo, looks at the card in mid-drag, then releases and checks parent,
 * position and the callback counters. The card either moves into the slot or returns to its old
 * place, and both outcomes report the end of the drag.
 */
#include "toolkit/DragDrop.h"

#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/Panel.h"

#include <gtest/gtest.h>

namespace toolkittest
{
namespace
{

class DragDropTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        home = Child("Hand", nullptr, -300, 0);
        // Siblings on both sides give the card index 1, so a return to the wrong place among the
        // children would show.
        Child("Before", home);
        itemObject = Child("Card", home);
        Child("After", home);
        Touchable(itemObject, 80, 80, 5);
        item = itemObject->AddComponent<toolkit::DragDropItem>();
        item->onDragEnd().Add(
            [this](toolkit::DropTarget* t_)
            {
                // Runs for every finished drag; t_ is null when no target was under the release.
                ++ends;
                endedOn = t_;
            });
        slotObject = Child("Slot", nullptr, 200, 0);
        Touchable(slotObject, 120, 120, 1);
        slot = slotObject->AddComponent<toolkit::DropTarget>();
        slot->onDrop().Add([this](toolkit::DragDropItem&) { ++drops; });
    }

    engine::Object* home = nullptr;
    engine::Object* itemObject = nullptr;
    engine::Object* slotObject = nullptr;
    toolkit::DragDropItem* item = nullptr;
    toolkit::DropTarget* slot = nullptr;
    int ends = 0;
    int drops = 0;
    toolkit::DropTarget* endedOn = nullptr;
};

TEST_F(DragDropTest, DroppedOnATargetTheItemMovesThere)
{
    DragTo(-300, 0, 210, 10, 6);
    EXPECT_TRUE(item->isDragging());
    EXPECT_NEAR(itemObject->position().x, 210, 1e-3); // follows the finger
    EXPECT_TRUE(slot->isHovered());
    Release(210, 10);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endedOn, slot);
    EXPECT_EQ(itemObject->parent(), slotObject);
    // Released 10 off the slot's centre in both directions, the card still lands exactly on it.
    EXPECT_EQ(itemObject->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_FALSE(slot->isHovered());
    // Touchable again where it landed.
    EXPECT_EQ(&toolkit::UIInput::Instance().HitTest(Screen(200, 0))->GetObject(), itemObject);
}

TEST_F(DragDropTest, DroppedElsewhereOrRefusedItGoesBackToItsPlace)
{
    DragTo(-300, 0, 0, 200, 4);
    Release(0, 200);
    EXPECT_EQ(drops, 0);
    EXPECT_EQ(endedOn, nullptr);
    EXPECT_EQ(itemObject->parent(), home);
    EXPECT_EQ(itemObject->siblingIndex(), 1u);
    EXPECT_EQ(itemObject->localPosition(), engine::Vector3(0, 0, 0));

    // A refusing target counts as no target: onDrop stays silent, yet the drag still ends, which
    // makes two with the one above.
    slot->SetCanAccept([](toolkit::DragDropItem&) { return false; });
    DragTo(-300, 0, 200, 0, 4);
    Release(200, 0);
    EXPECT_EQ(drops, 0);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(itemObject->parent(), home);
}

TEST_F(DragDropTest, ADragLayerKeepsTheItemOnTopWhileDragged)
{
    engine::Object* layer = Child("DragLayer");
    layer->AddComponent<toolkit::Panel>()->SetDepth(100);
    item->SetDragLayer(layer);
    DragTo(-300, 0, -200, 50, 3);
    // The card changes parent for the drag, but its world position keeps following the pointer.
    EXPECT_EQ(itemObject->parent(), layer);
    EXPECT_NEAR(itemObject->position().x, -200, 1e-3);
    EXPECT_NEAR(itemObject->position().y, 50, 1e-3);
    Release(-200, 50);
    EXPECT_EQ(itemObject->parent(), home);
}

TEST_F(DragDropTest, AShortTouchIsNotADrag)
{
    Press(-300, 0);
    // About 5.8 units from the press. No drag starts, so no drag end is reported either.
    Move(-295, 3); // inside the threshold
    Release(-295, 3);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(itemObject->localPosition(), engine::Vector3(0, 0, 0));
}

} // namespace
} // namespace toolkittest
