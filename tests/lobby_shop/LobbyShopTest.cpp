/*
 * Plays the shop menu as a player would: showing the layer, pressing tabs, opening the popup for
 * an item and answering it. What is checked afterwards is spread over the layers, the open
 * message, the user's money and the mailbox, since bought rewards arrive as mail. Purchases run
 * over several frames, so the tests step frames between the answer and the checks. The last two
 * tests cover the text that lists a random box's chances, once in the popup and once from a
 * hand-made list.
 */
#include "LobbyShopFixture.h"
#include "app/Debug.h"
#include "lobby/UILobbyShopCollectionView.h"
#include "lobby/UILobbyShopItemView.h"
#include "lobby/UILobbyShopPopupMainView.h"
#include "shop/ShopManager.h"
#include "tables/RewardTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "tables/TextSource.h"
#include "toolkit/Label.h"
#include "ui/UIManager.h"

#include <vector>

namespace mf::test
{

namespace
{

// Comparing ids in list order checks content and order together, and a mismatch prints as plain
// numbers.
std::vector<int> IDsOf(const std::vector<ShopData*>& list_)
{
    std::vector<int> ids;
    for (const ShopData* data : list_)
        ids.push_back(data->info->id());
    return ids;
}

// The item view the list shows for a shop id, or null.
UILobbyShopItemView* ItemViewOf(UILobbyShopCollectionView& collection_, int shopID_)
{
    // Inactive views and views with no shop data are passed over before the id is read, so a null
    // shopData is not followed.
    for (UIViewinfo* info : collection_.shopScrollView()->GetViewInfoArray())
        if (auto* view = dynamic_cast<UILobbyShopItemView*>(info->viewBase))
            if (view->GetObject().activeSelf() && view->shopData != nullptr &&
                view->shopData->info->id() == shopID_)
                return view;
    return nullptr;
}

} // namespace

TEST_F(LobbyShopTest, EachTabListsItsCategoryInTableOrderAndEveryVisitOpensOnPackages)
{
    UIManager::instance().ShowLayer(UILayerType::LOBBY_SHOP);
    UILobbyShopCollectionView& collection = *shopLayer->collectionView();
    // The loop below indexes tabs 0 to 4, so a different count has to end the test here.
    ASSERT_EQ(collection.tabViews().size(), 5u);
    for (int tab = 0; tab < 5; ++tab)
    {
        SCOPED_TRACE(tab);
        // The tab's index doubles as the category value, and the tab's name is found the same way,
        // by adding the index to SHOP_TAB_PACKAGE.
        const auto type = static_cast<ShopCategoryType>(tab);
        // The tab's button, as a tap would press it.
        collection.tabViews()[static_cast<std::size_t>(tab)]->button()->onClick().Invoke();
        Frames(2);
        EXPECT_EQ(shopLayer->currentCategoryType(), type);
        EXPECT_EQ(IDsOf(collection.shopDataList()),
                  IDsOf(*ShopManager::instance().GetCategoryData(type)->shopList));
        // Every tab is looked at, not just the pressed one, so a tab left highlighted from the
        // previous round fails the test.
        for (const UILobbyShopTabView* view : collection.tabViews())
        {
            EXPECT_EQ(view->isSelect(), view->categoryType() == type);
            EXPECT_EQ(view->selectSprite()->GetObject().activeSelf(), view->categoryType() == type);
        }
        EXPECT_EQ(collection.tabViews()[static_cast<std::size_t>(tab)]->nameLabel()->text(),
                  StringTable::Get(StringTable::ID::SHOP_TAB_PACKAGE + tab));
        for (ShopData* data : collection.shopDataList())
        {
            UILobbyShopItemView* view = ItemViewOf(collection, data->info->id());
            // Stops before the view is used. It also means that each item of the category must
            // have an active view after two frames, without any scrolling.
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->titleLabel()->text(), StringTable::Get(data->info->titleID()));
            // A cash item has no price in the game's money.
            EXPECT_EQ(view->priceView()->valueLabel()->text(),
                      data->info->priceType() == PriceType::CASH ? ""
                                                                 : std::to_string(data->info->priceValue()));
        }
    }
    // The loop ends on tab 4, so these are the last category's items. Leaving the shop there is
    // what gives the reopening below its meaning: the menu must go back to packages and not keep
    // the last tab.
    EXPECT_EQ(IDsOf(collection.shopDataList()), (std::vector<int>{1401, 1402}));

    UIManager::instance().HideLayer(UILayerType::LOBBY_SHOP);
    UIManager::instance().ShowLayer(UILayerType::LOBBY_SHOP);
    EXPECT_EQ(shopLayer->currentCategoryType(), ShopCategoryType::PACKAGE);
    EXPECT_EQ(IDsOf(collection.shopDataList()), (std::vector<int>{1001, 1002, 1003}));
}

TEST_F(LobbyShopTest, TappingATabAndAnItemOpensThePopupForThatItem)
{
    UIManager::instance().ShowLayer(UILayerType::LOBBY_SHOP);
    // The tap below lands at y = -44 + 255 - 153 = 58, that is one and a half steps of 102 down
    // from 211.
    Frames(2);
    // The second tab (cards), then the first card in the list.
    TapDesign(-480, -44 + 255 - 1.5f * 102);
    ASSERT_EQ(shopLayer->currentCategoryType(), ShopCategoryType::CARD);
    UILobbyShopItemView* first = ItemViewOf(*shopLayer->collectionView(), 1101);
    ASSERT_NE(first, nullptr);
    const engine::Vector3 at = first->GetObject().position();
    TapWorld(at);
    ASSERT_TRUE(popupLayer->IsActive());
    // The popup and the shop layer each hold the picked item, and both must name the one that was
    // tapped.
    EXPECT_EQ(popupLayer->mainView()->shopData()->info->id(), 1101);
    EXPECT_EQ(shopLayer->selectShopData()->info->id(), 1101);
}

TEST_F(LobbyShopTest, APurchaseThatCannotBePaidShowsItsMessageAndChangesNothing)
{
    // One gem short of the price of 60, the highest balance that still has to be refused.
    user().money().AddData(ItemType::GEM, 59);
    UIManager::instance().ShowLayer(UILayerType::LOBBY_SHOP);
    ShopData* box = ShopManager::instance().GetShopData(1101); // 60 gems
    UILayerLobbyShopPopup::Open(box);
    UILobbyShopPopupMainView& popup = *popupLayer->mainView();
    // A random box has no fixed rewards: its own picture instead of the reward row.
    EXPECT_TRUE(popup.otherItemObject()->activeSelf());
    EXPECT_FALSE(popup.itemGrid()->activeSelf());
    popup.OnClickYes();
    popup.OnClickYes(); // a second tap while the first is under way buys nothing more
    Frames(3);

    EXPECT_FALSE(popupLayer->IsActive());
    EXPECT_EQ(OpenMessage(), StringTable::Get(908012));
    // A purchase could leave traces in three places: the balance, the mailbox and the item's own
    // purchase mark. All three must be as before.
    EXPECT_EQ(user().money().gem(), 59);
    EXPECT_TRUE(user().mail().IsEmpty());
    EXPECT_FALSE(box->purchase);
}

TEST_F(LobbyShopTest, AOnceOnlyItemShowsAsBoughtAndCannotBeBoughtAgainAndACashOneIsNotSold)
{
    UIManager::instance().ShowLayer(UILayerType::LOBBY_SHOP);
    UILobbyShopCollectionView& collection = *shopLayer->collectionView();
    ShopData* pack = ShopManager::instance().GetShopData(1002); // once, rewards {4006, 1009, 2005}
    ASSERT_NE(ItemViewOf(collection, 1002), nullptr);
    EXPECT_FALSE(ItemViewOf(collection, 1002)->IsSoldOutShown());

    UILayerLobbyShopPopup::Open(pack);
    UILobbyShopPopupMainView& popup = *popupLayer->mainView();
    EXPECT_TRUE(popup.itemGrid()->activeSelf());
    EXPECT_FALSE(popup.otherItemObject()->activeSelf());
    // Counts the active views and not the length of the list, so spare views that stay hidden make
    // no difference.
    int shown = 0;
    for (const UIItemView* item : popup.itemViews())
        shown += item->IsActive() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(popup.descriptionLabel()->text(), StringTable::Get(pack->info->descriptionID()));

    popup.OnClickYes();
    Frames(3);
    // The pack is a cash item: there is no store, so the shipped game does not sell it, and a
    // development build grants it as a test purchase.
    if constexpr (!Debug::isDebugBuild)
    {
        // Without a sale there is no mail and no sold-out mark. The early return skips the rest,
        // which needs a completed purchase.
        EXPECT_EQ(OpenMessage(), StringTable::Get(908017));
        EXPECT_TRUE(user().mail().IsEmpty());
        EXPECT_FALSE(ItemViewOf(collection, 1002)->IsSoldOutShown());
        return;
    }
    // 908011, a space, 908016, then one line per reward.
    std::string expected = StringTable::Get(908011) + " " + StringTable::Get(908016);
    // The lines follow the order of the pack's reward list, and each text is built from the reward
    // table in the same way for every id.
    for (int id : {4006, 1009, 2005})
    {
        GameReward::Data data;
        data.SetData(TableManager::instance().rewardTable()->GetInfo(id));
        expected += "\n" + data.GetItemDescription();
    }
    EXPECT_EQ(OpenMessage(), expected);
    // Three rewards make three mails. Item 1001 is checked as well, to show that the sold-out mark
    // belongs to the bought item and not to the whole list.
    EXPECT_EQ(user().mail().GetMailCount(), 3);
    ASSERT_NE(ItemViewOf(collection, 1002), nullptr);
    EXPECT_TRUE(ItemViewOf(collection, 1002)->IsSoldOutShown());
    EXPECT_FALSE(ItemViewOf(collection, 1001)->IsSoldOutShown());
    CloseMessage();

    // The popup is opened directly, past the list's sold-out mark, so the refusal has to come from
    // the purchase itself. The mail count staying at 3 shows that nothing was granted twice.
    UILayerLobbyShopPopup::Open(pack);
    popup.OnClickYes();
    Frames(3);
    EXPECT_EQ(OpenMessage(), StringTable::Get(908014));
    EXPECT_EQ(user().mail().GetMailCount(), 3);
}

TEST_F(LobbyShopTest, NoClosesThePopupAndBuysNothing)
{
    user().money().AddData(ItemType::GEM, 500);
    UIManager::instance().ShowLayer(UILayerType::LOBBY_SHOP);
    UILayerLobbyShopPopup::Open(ShopManager::instance().GetShopData(1401));
    popupLayer->mainView()->OnClickNo();
    Frames(3);
    EXPECT_FALSE(popupLayer->IsActive());
    EXPECT_EQ(OpenMessage(), "");
    EXPECT_EQ(user().money().gem(), 500);
    EXPECT_TRUE(user().mail().IsEmpty());
}

TEST_F(LobbyShopTest, ARandomBoxListsTheChanceOfEverythingItCanGiveFromTheDrawsNumbers)
{
    // The piece pouch (box 903: ten entries) gives something on every draw; every other item shows no
    // odds and keeps its picture in the middle.
    ShopData* pouch = ShopManager::instance().GetShopData(1201);
    ASSERT_NE(pouch, nullptr);
    const std::vector<RandomBoxRoll::Odds> odds = pouch->GetRandomBoxOdds();
    ASSERT_EQ(odds.size(), 10u);
    for (const char* language : {"ko", "en", "ja", "es"})
    {
        SCOPED_TRACE(language);
        // The lambda copies the pointer to a string literal, so it stays valid after the loop
        // variable has moved on.
        StringTable::SetLanguageSource([language] { return std::string(language); });
        UILayerLobbyShopPopup::Open(pouch);
        Frames(1);
        toolkit::Label* label = popupLayer->mainView()->oddsLabel();
        ASSERT_TRUE(label->GetObject().activeInHierarchy());
        const std::string text = label->text();
        EXPECT_EQ(text, UILobbyShopPopupMainView::OddsText(odds));
        // The caption, then one line per entry, each naming its reward and its percent.
        std::vector<std::string> lines;
        // Splits the text at line breaks. For "a\nb" the first round finds end 1 and takes "a",
        // then start becomes 2 and find gives npos. The length then exceeds what is left, so
        // substr takes the whole rest, "b". The step after that wraps start to 0, but the loop
        // ends before it is used.
        for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1)
        {
            end = text.find('\n', start);
            lines.push_back(text.substr(start, end - start));
        }
        ASSERT_EQ(lines.size(), odds.size() + 1);
        EXPECT_EQ(lines[0], StringTable::Get(UILobbyShopPopupMainView::ODDS_CAPTION_STRING_ID));
        EXPECT_FALSE(lines[0].empty());
        for (size_t i = 0; i < odds.size(); ++i)
        {
            // The two leading spaces are part of the match, so an expected 5% is not satisfied by
            // a line ending in 15%.
            const std::string percent = "  " + std::to_string(odds[i].percent) + "%";
            // The size is tested first, because the subtraction would wrap on a shorter line. It
            // must be strictly greater, so a line holding only the percent, with no reward name,
            // fails too.
            EXPECT_TRUE(lines[i + 1].size() > percent.size() &&
                        lines[i + 1].compare(lines[i + 1].size() - percent.size(), percent.size(), percent) ==
                            0)
                << lines[i + 1];
        }
        // Checked in each of the four languages, as the texts differ in length and all the lines
        // must fit the label.
        EXPECT_FALSE(label->clipped());
        UILayerLobbyShopPopup::Close();
    }
    // The source is held statically by StringTable, so without this the last language would stay
    // in force for the tests that follow.
    StringTable::SetLanguageSource(nullptr);

    // A pack with fixed rewards is opened after the pouch in the same popup, so the label has to
    // be hidden again and not merely left unshown.
    UILayerLobbyShopPopup::Open(ShopManager::instance().GetShopData(1002));
    Frames(1);
    EXPECT_FALSE(popupLayer->mainView()->oddsLabel()->GetObject().activeInHierarchy());
}

TEST(ShopOdds, EachChanceOfNothingHasItsOwnLine)
{
    // This test has no fixture, so it loads the tables itself for the reward names and the
    // caption, and releases them at the end.
    TableManager::instance().Initialize(DirectoryTextSource(MF_CONTENT_DIR));
    const std::vector<RandomBoxRoll::Odds> odds{
        {50, 1002}, {20, RandomBoxRoll::NOTHING}, {30, RandomBoxRoll::NOTHING}};
    // The chances 20 and 30 must stay two lines. Merged into one they would read 50%, and neither
    // search below would find its text.
    const std::string text = UILobbyShopPopupMainView::OddsText(odds);
    const std::string nothing = StringTable::Get(UILobbyShopPopupMainView::ODDS_NOTHING_STRING_ID);
    EXPECT_NE(text.find(nothing + "  20%"), std::string::npos) << text;
    EXPECT_NE(text.find(nothing + "  30%"), std::string::npos) << text;
    TableManager::instance().UnInitialize();
}

} // namespace mf::test
