// Rewards, random boxes and their draw, the shop's rows.

#include "tables/RewardTables.h"

#include "TableFixture.h"

#include <climits>
#include <gmock/gmock.h>

namespace mf::test
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using RewardTables = TableFixture;

// The draw itself is RandomBoxRoll's (tests/shop).
TEST_F(RewardTables, BoxEntriesMoveUpAndARepeatedBoxIsSkipped)
{
    // Box 2 fills only the columns Value2 and Value5, and the last row repeats ID 1 with another
    // pair, so the checks below can tell which row was kept.
    TableManager& manager = Load({{"TableInfo", Catalogue({{"RANDOM_BOX", "Box"}})},
                                  {"Box", R"([{"ID":1,"Value1":[30,101],"Value2":[70,102]},
                         {"ID":2,"Value2":[40,201],"Value5":[20,-1]},
                         {"ID":1,"Value1":[100,999]}])"}});
    const RandomBoxTable* boxes = manager.randomBoxTable();
    ASSERT_NE(boxes, nullptr);
    EXPECT_THAT(Messages(), IsEmpty()); // a repeated box id is skipped silently

    const RandomBoxTableInfo* box = boxes->GetInfo(1);
    ASSERT_NE(box, nullptr);
    // Two entries, not three: the pair [100,999] of the repeated row is not merged into the first
    // row's list.
    ASSERT_EQ(box->valuesList().size(), 2u);
    EXPECT_THAT(*box->valuesList()[0], ElementsAre(30, 101));

    const RandomBoxTableInfo* partial = boxes->GetInfo(2);
    ASSERT_EQ(partial->valuesList().size(), 2u);
    // Empty columns leave no gap: Value2 becomes entry 0 and Value5 entry 1, so an entry's index
    // is not its column number.
    EXPECT_THAT(*partial->valuesList()[0], ElementsAre(40, 201));
    EXPECT_THAT(*partial->valuesList()[1], ElementsAre(20, -1));

    // The row is read again after this call, so the table has to empty each row's list while the
    // row object itself stays alive.
    manager.randomBoxTable()->UnInitialize();
    EXPECT_THAT(partial->valuesList(), IsEmpty());
}

TEST_F(RewardTables, RewardAndShopRows)
{
    TableManager& manager =
        Load({{"TableInfo", Catalogue({{"REWARD", "Reward"}, {"SHOP", "Shop"}})},
              {"Reward", R"([{"ID":1,"ItemType":"GOLD","Count":50},{"ID":1,"ItemType":"GEM","Count":9},
                            {"ID":2,"ItemType":"card_piece","GroupID":3,"Count":"5"}])"},
              {"Shop", R"([{"ID":10,"CategoryType":"GEM","PriceType":"CASH","RewardIDs":[1,2]},
                          {"ID":11,"CategoryType":"PACKAGE","PriceValue":20,"BuyCountType":"ONCE"}])"}});
    ASSERT_NE(manager.rewardTable(), nullptr);
    // The second row with ID 1 (GEM, 9) does not replace the first (GOLD, 50).
    EXPECT_EQ(manager.rewardTable()->GetInfo(1)->itemType(), ItemType::GOLD);
    EXPECT_EQ(manager.rewardTable()->GetInfo(1)->count(), 50);
    // Enum texts match in either case, and the count written as the text "5" is read as the number
    // 5.
    EXPECT_EQ(manager.rewardTable()->GetInfo(2)->itemType(), ItemType::CARD_PIECE);
    EXPECT_EQ(manager.rewardTable()->GetInfo(2)->count(), 5);
    EXPECT_EQ(manager.rewardTable()->GetInfo(2)->content(), -1);

    const ShopTableInfo* gems = manager.shopTable()->GetInfo(10);
    ASSERT_NE(gems, nullptr);
    // Row 10 gives no PriceValue: a missing price reads as the largest int, not as 0, so it cannot
    // pass for a free item.
    EXPECT_EQ(gems->priceValue(), INT_MAX);
    EXPECT_EQ(gems->randomBoxID(), -1);
    EXPECT_EQ(gems->GetRewardIDsLength(), 2);
    EXPECT_EQ(gems->GetRewardID(1), 2);
    // Indexes start at 0, so with two rewards index 2 is one past the end and answers -1.
    EXPECT_EQ(gems->GetRewardID(2), -1);
    EXPECT_EQ(gems->buyCountType(), ShopBuyCountType::NONE);
    const ShopTableInfo* pack = manager.shopTable()->GetInfo(11);
    EXPECT_EQ(pack->categoryType(), ShopCategoryType::PACKAGE);
    EXPECT_EQ(pack->priceType(), PriceType::NONE);
    EXPECT_EQ(pack->GetRewardIDsLength(), 0);
    EXPECT_EQ(fmt::format("{}", pack->categoryType()), "PACKAGE");
}

} // namespace
} // namespace mf::test
