// The shop: the catalogue, what a purchase costs and gives, random boxes at the edges of their chances,
// purchases that cannot pay, once-only items across a restart, and the purchase record.
#include "ShopQuestWorld.h"
#include "app/Debug.h"
#include "app/LocalPrefsManager.h"
#include "tables/RewardTables.h"

#include <boost/json/object.hpp>
#include <optional>

namespace mf::test
{
namespace
{

// What the buy callback reported; the result stays empty until the callback has run.
struct Purchase
{
    std::optional<BuyResultType> result;
    std::string message;
};

class ShopTest : public ShopQuestFixture
{
protected:
    void SetUp() override
    {
        // The lobby entry reads the saved records, so it comes before any test buys. The delegate
        // then collects each logged purchase as an item id and a result, in order.
        ShopQuestFixture::SetUp();
        world().EnterLobby();
        shop().delegateBuyItemLog = [this](int id_, BuyResultType result_)
        {
            logs.emplace_back(id_, result_);
        };
    }

    // Buys and waits for the answer; the message is the result popup's text, read in the handler.
    Purchase Buy(int shopID_)
    {
        Purchase purchase;
        // The handler writes into a local by reference, which works because Pump runs the purchase
        // before this method returns.
        shop().BuyItemProcess(shop().GetShopData(shopID_),
                              [&purchase](ShopData*, BuyResultType result_)
                              {
                                  purchase.result = result_;
                                  // The text has to be built here: the shop empties its reward
                                  // once the handler returns, and the reward lines of the message
                                  // would be gone with it.
                                  purchase.message = ShopManager::instance().GetBuyResultMessage(result_);
                              });
        EXPECT_FALSE(purchase.result) << "the purchase runs in the next frame";
        world().Pump();
        return purchase;
    }

    // Sets the balance to an exact amount by adding the difference, which may be negative: going
    // from 70 to 20 adds -50.
    void Gems(int gems_) { user().money().AddGem(gems_ - user().money().gem()); }

    std::vector<std::pair<int, BuyResultType>> logs;
};

TEST_F(ShopTest, TheCatalogueKeepsTableOrderPerCategory)
{
    const ShopCategoryData* cards = shop().GetCategoryData(ShopCategoryType::CARD);
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->shopList->size(), 2u);
    EXPECT_EQ((*cards->shopList)[0]->info->id(), 1101);
    EXPECT_EQ((*cards->shopList)[1]->info->id(), 1102);
    EXPECT_EQ(cards->GetData(1102), shop().GetShopData(1102));
    // Item 1201 exists, but as a CARD_PIECE; a category's lookup finds only its own items.
    EXPECT_EQ(cards->GetData(1201), nullptr);
    EXPECT_EQ(shop().GetCategoryData(ShopCategoryType::NONE), nullptr);
    EXPECT_EQ(shop().totalShopDataDic().Count(), 8u);
    EXPECT_EQ(shop().GetCategoryData(ShopCategoryType::PACKAGE)->GetName(), "Package");

    ShopData* box = shop().GetShopData(1101);
    EXPECT_EQ(box->GetPrice(), "60");
    EXPECT_EQ(box->GetPriceName(), "Gem");
    EXPECT_EQ(box->GetPriceSpriteIconName(), "Icon_Menu_Gem");
    // An item without table info answers with empty texts, so it can be shown without a check
    // first.
    ShopData empty;
    EXPECT_EQ(empty.GetPrice(), "");
    EXPECT_EQ(empty.GetPriceName(), "");
}

TEST_F(ShopTest, PriceAndCategoryDisplayIDs)
{
    struct Case
    {
        PriceType price;
        int nameID;
        const char* icon;
    };
    // The name of the cash price depends on the build, unlike its icon. NONE stands for no price
    // and gives -1 and an empty icon name.
    for (const Case& c : {Case{PriceType::CASH, Debug::isDebugBuild ? 900056 : 900057, "Icon_Cash"},
                          Case{PriceType::GEM, 900053, "Icon_Menu_Gem"},
                          Case{PriceType::GOLD, 900052, "Icon_Menu_Coin"}, Case{PriceType::NONE, -1, ""}})
    {
        EXPECT_EQ(PriceUtil::GetNameID(c.price), c.nameID);
        EXPECT_EQ(PriceUtil::GetIconSpriteName(c.price), c.icon);
    }
    EXPECT_EQ(ShopCategoryUtil::GetNameID(ShopCategoryType::PACKAGE), 900201);
    EXPECT_EQ(ShopCategoryUtil::GetNameID(ShopCategoryType::GOLD), 900205);
    EXPECT_EQ(ShopCategoryUtil::GetNameID(ShopCategoryType::NONE), -1);
    EXPECT_EQ(ShopCategoryUtil::GetIconSpriteName(ShopCategoryType::CARD_PIECE), "Icon_ShopTab_Piece");
    EXPECT_EQ(ShopManager::GetPriceTypeToItemType(PriceType::GEM), ItemType::GEM);
    EXPECT_EQ(ShopManager::GetPriceTypeToItemType(PriceType::GOLD), ItemType::GOLD);
    // Cash is not something the user holds, so it maps to no item type.
    EXPECT_EQ(ShopManager::GetPriceTypeToItemType(PriceType::CASH), ItemType::NONE);
}

TEST_F(ShopTest, RandomBoxesAtTheEdgesOfTheirChances)
{
    struct Case
    {
        int shopID;
        int roll;
        int rewardID; // -1: nothing
    };
    // Both sides of each window's border are rolled. Box 910 gives 101 for 0 to 29 and 102 from 30
    // on; box 911 gives 103 for 0 to 49, its empty entry covers 50 to 69, and 70 to 99 lie past
    // its last entry.
    const Case cases[] = {
        {1101, 0, 101}, {1101, 29, 101}, {1101, 30, 102}, {1101, 99, 102}, // (30, A) (70, B)
        {1102, 0, 103}, {1102, 49, 103}, {1102, 50, -1},  {1102, 69, -1},  // (50, A) (20, nothing)
        {1102, 70, -1}, {1102, 99, -1},                                    // the list runs out
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "item " << c.shopID << " roll " << c.roll);
        const int price = shop().GetShopData(c.shopID)->info->priceValue();
        // Exactly the price is set again for each case, so a balance of 0 afterwards proves that
        // it was charged once.
        Gems(price);
        // All the cases share one world and its mail box, so only the change since this point says
        // what the current draw gave.
        const int before101 = Mail(101), before102 = Mail(102), before103 = Mail(103);
        // A fixed roll replaces the random one, which makes the draw of the next purchase certain.
        RandomBoxRoll::SetRollSource([&c]() { return c.roll; });
        const Purchase purchase = Buy(c.shopID);
        EXPECT_EQ(purchase.result, BuyResultType::SUCCESS) << "a box that gives nothing is still a purchase";
        EXPECT_EQ(user().money().gem(), 0) << "the price is taken either way";
        EXPECT_EQ(Mail(101) - before101, c.rewardID == 101 ? 1 : 0);
        EXPECT_EQ(Mail(102) - before102, c.rewardID == 102 ? 1 : 0);
        EXPECT_EQ(Mail(103) - before103, c.rewardID == 103 ? 1 : 0);
        if (c.rewardID == -1)
        {
            EXPECT_EQ(purchase.message, "Purchased.") << "nothing to check in the mail";
        }
    }
}

TEST_F(ShopTest, ABoxShowsTheOddsItIsDrawnWith)
{
    using Odds = RandomBoxRoll::Odds;
    EXPECT_EQ(shop().GetShopData(1101)->GetRandomBoxOdds(), (std::vector<Odds>{{30, 101}, {70, 102}}));
    // The entry that gives nothing has 20, and the 30 that no entry covers are added to it, so the
    // player sees one line of 50.
    EXPECT_EQ(shop().GetShopData(1102)->GetRandomBoxOdds(), (std::vector<Odds>{{50, 103}, {50, -1}}));
    // An item with a reward list and no random box has no odds to show.
    EXPECT_TRUE(shop().GetShopData(1201)->GetRandomBoxOdds().empty());

    // Every roll picks what the odds say, entries past a cumulative 100 included.
    const RandomBoxTableInfo* box = TableManager::instance().randomBoxTable()->GetInfo(911);
    // Counting all 100 rolls gives percentages directly: 103 wins 0 to 49, and the other 50 rolls
    // give nothing.
    std::map<int, int> picked;
    for (int r = 0; r < RandomBoxRoll::ROLL_RANGE; ++r)
        ++picked[RandomBoxRoll::Pick(*box, r)];
    EXPECT_EQ(picked, (std::map<int, int>{{-1, 50}, {103, 50}}));
}

TEST_F(ShopTest, ExactlyThePriceLeavesZero)
{
    // The balance equals the price, the lowest amount that must still be accepted.
    Gems(60);
    RandomBoxRoll::SetRollSource([]() { return 0; });
    EXPECT_EQ(Buy(1101).result, BuyResultType::SUCCESS);
    EXPECT_EQ(user().money().gem(), 0);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0], std::make_pair(1101, BuyResultType::SUCCESS));
}

TEST_F(ShopTest, APurchaseThatCannotPayChangesNothing)
{
    // One gem short of the price of 60.
    Gems(59);
    // The new balance has to be written before the record is read; otherwise its own late save
    // would look like a change made by the refused purchase.
    world().Pump();
    const std::string savedMoney =
        LocalPrefsManager::instance().LoadStringData(LocalPrefsManager::Key::IOP_MONEY, "", true);
    const Purchase purchase = Buy(1101);
    EXPECT_EQ(purchase.result, BuyResultType::FAIL_NOT_ENOUGH_AMOUNT);
    EXPECT_EQ(purchase.message, "Not enough.");
    EXPECT_EQ(user().money().gem(), 59);
    EXPECT_TRUE(user().mail().IsEmpty());
    EXPECT_FALSE(shop().GetShopData(1101)->purchase);
    // The stored record is compared as a whole, so a refusal may not alter the saved money either.
    EXPECT_EQ(LocalPrefsManager::instance().LoadStringData(LocalPrefsManager::Key::IOP_MONEY, "", true),
              savedMoney);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].second, BuyResultType::FAIL_NOT_ENOUGH_AMOUNT);

    user().money().AddGold(299);
    EXPECT_EQ(Buy(1201).result, BuyResultType::FAIL_NOT_ENOUGH_AMOUNT) << "gold is checked the same way";
    EXPECT_EQ(user().money().gold(), 299);
}

TEST_F(ShopTest, ARewardListAddsOneMailPerEntry)
{
    user().money().AddGold(300);
    const Purchase purchase = Buy(1201);
    EXPECT_EQ(purchase.result, BuyResultType::SUCCESS);
    // The list is 101, 102, 101. The repeated id raises the count of one mail to 2 instead of
    // being dropped as a duplicate.
    EXPECT_EQ(Mail(101), 2);
    EXPECT_EQ(Mail(102), 1);
    EXPECT_EQ(user().money().gold(), 0);
    EXPECT_EQ(user().money().gem(), 0) << "what the item gives waits in the mail box";
    // Searching backwards from position 0 can only match at the start, so this checks the
    // message's opening line.
    EXPECT_EQ(purchase.message.rfind("Purchased. Check your mail.\n", 0), 0u) << purchase.message;
    // The opening line's own break is one of the three; the reward lines account for the other
    // two.
    EXPECT_EQ(std::count(purchase.message.begin(), purchase.message.end(), '\n'), 3) << purchase.message;
    EXPECT_TRUE(shop().reward.rewardDataList().empty()) << "the reward is emptied after the answer";
}

TEST_F(ShopTest, AnItemThatGivesNothingStillSells)
{
    // Item 1501 has neither a reward list nor a random box, yet its price of 20 is taken.
    Gems(20);
    EXPECT_EQ(Buy(1501).result, BuyResultType::SUCCESS);
    EXPECT_EQ(user().money().gem(), 0);
    EXPECT_TRUE(user().mail().IsEmpty());
}

TEST_F(ShopTest, AOnceOnlyItemSellsOnceAcrossARestart)
{
    // 120 less 50 leaves 70, which would pay for a second one. The refusal therefore comes from
    // the once-only rule and not from the balance.
    Gems(120);
    EXPECT_EQ(Buy(1401).result, BuyResultType::SUCCESS);
    const Purchase second = Buy(1401);
    EXPECT_EQ(second.result, BuyResultType::FAIL_ALREADY_PURCHASED);
    EXPECT_EQ(second.message, "Already bought.");
    EXPECT_EQ(user().money().gem(), 70);
    EXPECT_EQ(logs.size(), 1u) << "a refused second purchase writes no log";

    world().Restart();
    // The restarted shop can know this only from the saved purchase record, which the lobby entry
    // reads back.
    EXPECT_TRUE(shop().GetShopData(1401)->purchase);
    EXPECT_EQ(user().money().gem(), 70);
    EXPECT_EQ(Mail(101), 1);
    EXPECT_EQ(Buy(1401).result, BuyResultType::FAIL_ALREADY_PURCHASED);
    EXPECT_EQ(user().money().gem(), 70);
}

TEST_F(ShopTest, AQuickSecondPurchaseDoesNotPushTheFirstOutOfTheRecord)
{
    // The once-only purchase's record is written after the next purchase was asked for.
    Gems(70);
    // The 70 gems cover both items exactly, 50 for item 1401 and 20 for item 1501, so both can
    // succeed only if each is charged once.
    std::vector<BuyResultType> results;
    auto handler = [&results](ShopData*, BuyResultType result_)
    {
        results.push_back(result_);
    };
    // Both are requested before any frame runs, so the second is already waiting while the first
    // one's record is still unwritten.
    shop().BuyItemProcess(shop().GetShopData(1401), handler);
    shop().BuyItemProcess(shop().GetShopData(1501), handler);
    world().Pump();
    ASSERT_EQ(results, (std::vector<BuyResultType>{BuyResultType::SUCCESS, BuyResultType::SUCCESS}));
    EXPECT_TRUE(shop().GetParam().empty()) << "once written, an unlimited purchase carries nothing";
    // The flag in memory would be set even if its record had been lost; only a restart shows that
    // it was saved.
    world().Restart();
    EXPECT_TRUE(shop().GetShopData(1401)->purchase);
}

// There is no store: a development build grants a cash item as a test purchase, the shipped game
// never gives it away.
TEST_F(ShopTest, ACashItemIsATestPurchaseOnlyInADevelopmentBuild)
{
    EXPECT_EQ(shop().GetShopData(1002)->GetPrice(), "");
    // The build decides which half runs. The shipped game refuses the item, gives no mail and sets
    // no flag, and the restart shows that no purchase was recorded.
    if constexpr (!Debug::isDebugBuild)
    {
        EXPECT_EQ(Buy(1002).result, BuyResultType::FAIL_UNAVAILABLE);
        EXPECT_EQ(Mail(104), 0);
        EXPECT_FALSE(shop().GetShopData(1002)->purchase);
        world().Restart();
        EXPECT_FALSE(shop().GetShopData(1002)->purchase);
        return;
    }
    EXPECT_EQ(Buy(1002).result, BuyResultType::SUCCESS);
    EXPECT_EQ(Mail(104), 1);
    EXPECT_TRUE(shop().GetShopData(1002)->purchase);
    world().Restart();
    EXPECT_TRUE(shop().GetShopData(1002)->purchase);
    // A test purchase is held to the once-only rule like a paid one, also after its flag was read
    // back from the record.
    EXPECT_EQ(Buy(1002).result, BuyResultType::FAIL_ALREADY_PURCHASED);
    EXPECT_EQ(Mail(104), 1);
}

TEST_F(ShopTest, AMissingItemFails)
{
    Purchase purchase;
    // A null item is answered through the handler like any other failure, and it leaves no
    // purchase log.
    shop().BuyItemProcess(nullptr,
                          [&purchase](ShopData*, BuyResultType result_) { purchase.result = result_; });
    world().Pump();
    EXPECT_EQ(purchase.result, BuyResultType::FAIL);
    EXPECT_TRUE(logs.empty());

    // An item that is no longer in the catalogue when the purchase runs is not sold.
    Gems(100);
    shop().BuyItemProcess(shop().GetShopData(1401),
                          [&purchase](ShopData*, BuyResultType result_) { purchase.result = result_; });
    // The purchase runs in the next frame, so rebuilding the catalogue here leaves the request
    // holding an item from the old one. It must fail without taking the 50 gems.
    shop().Initialize();
    world().Pump();
    EXPECT_EQ(purchase.result, BuyResultType::FAIL);
    EXPECT_EQ(user().money().gem(), 100);
}

TEST_F(ShopTest, ThePurchaseRecordCarriesOnlyAOnceOnlyItemBeingBought)
{
    // No purchase is under way yet, so there is nothing to write.
    EXPECT_TRUE(shop().GetParam().empty());
    shop().currentBuyShopData = shop().GetShopData(1201);
    EXPECT_TRUE(shop().GetParam().empty()) << "an unlimited item writes no columns";
    ShopData* once = shop().GetShopData(1401);
    // The item is marked as bought before the record is built, because the column carries the flag
    // as it stands at that moment.
    once->OnPurchase();
    shop().currentBuyShopData = once;
    const boost::json::object param = shop().GetParam();
    ASSERT_EQ(param.size(), 1u);
    // The column name is made from the item id, which gives each once-only item its own column and
    // keeps a later save from overwriting another item's.
    const boost::json::object& column = param.at("package_1401").as_object();
    EXPECT_EQ(column.at("packageID").as_int64(), 1401);
    EXPECT_TRUE(column.at("packagePurchase").as_bool());

    // Saved flags of unknown items are skipped; a null record is ignored.
    shop().ResetFromServer(std::vector<IOPShopData>{{9999, true}, {1102, true}});
    shop().ResetFromServer(nullptr);
    // The flag is restored by id even though 1102 is an unlimited item, and the null record that
    // followed did not clear it.
    EXPECT_TRUE(shop().GetShopData(1102)->purchase);
    // Skipping the unknown id also means that no item is created for it.
    EXPECT_EQ(shop().GetShopData(9999), nullptr);
}

} // namespace
} // namespace mf::test
