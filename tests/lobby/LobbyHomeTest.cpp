// The lobby's frame and home: the money counters and the mail badge, the character showcase, and
// the state of the rewarded-ad button.

#include "LobbyWorld.h"
#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "shop/AdsManager.h"
#include "shop/IAdsProvider.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/TableManager.h"

#include <set>

namespace mf::test
{
namespace
{

using namespace std::chrono;

// Enters the lobby before each test, changes the user's data or the ad state behind it, and reads
// back what the widgets show. Mail and money changes are expected to reach their labels without a
// refresh, while the showcase and the ad button move on with frames, a direct ChangeCard() or a
// Tick() at a given time. Most expected values are computed from the tables and the user's cards,
// and assertions on table values stop a test whose data could not prove anything.
class LobbyHomeTest : public LobbyWorld
{
protected:
    // The base class has to build the world before the lobby can be entered. A fatal failure here
    // makes GoogleTest skip the test body, so the tests can use the layers without checking them.
    void SetUp() override
    {
        LobbyWorld::SetUp();
        ASSERT_NE(EnterLobby(), nullptr);
    }

    // Both accessors look the layer up on each call and dereference it unchecked, so they need an
    // entered lobby.
    static UILobbyHomeCharacterView& Showcase() { return *HomeLayer()->characterView(); }
    static UIAdsProgressView& Ads() { return *HomeLayer()->adsProgressView(); }
};

TEST_F(LobbyHomeTest, TheMailBadgeShowsTheUnreadCountAndHidesAtZero)
{
    UISimpleLabelView* mail = MainLayer()->mailView();
    User().mail().Clear();
    // The empty state is refreshed by hand; the additions below deliberately are not.
    MainLayer()->OnRefresh();
    EXPECT_FALSE(mail->IsActiveMainSprite());
    // The mailbox's change reaches the badge by itself.
    User().mail().Add(UserMail::Data(1001, 2));
    User().mail().Add(UserMail::Data(1002, 1));
    EXPECT_TRUE(mail->IsActiveMainSprite());
    // The badge sums the counts of the entries, 2 + 1 = 3, rather than counting the two entries.
    EXPECT_EQ(mail->valueLabel()->text(), "3");
}

TEST_F(LobbyHomeTest, MoneyCountersGroupTheirDigits)
{
    struct Case
    {
        int64_t amount;
        std::string language;
        std::string text;
    };
    // Covers the edge at 999 and 1000, Spanish with dots instead of commas, and a minus sign that
    // takes no part in the grouping.
    const std::vector<Case> cases = {
        {0, "en", "0"},
        {999, "ko", "999"},
        {1000, "en", "1,000"},
        {1234567, "ja", "1,234,567"},
        {1000000, "es", "1.000.000"},
        {-45000, "en", "-45,000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringTable::FormatAmount(c.amount, c.language), c.text) << c.amount << " " << c.language;

    // A change of the amount reaches the shown counter.
    IOPMoneyData money;
    // Starts from a default IOPMoneyData, so the amounts added next are also the totals expected
    // on the labels.
    User().money().ResetFromServer(&money);
    User().money().AddGold(1234567);
    User().money().AddGem(2500);
    const std::string language = StringTable::languageISOCode();
    EXPECT_EQ(MainLayer()->goldView()->valueLabel()->text(), StringTable::FormatAmount(1234567, language));
    EXPECT_EQ(MainLayer()->gemView()->valueLabel()->text(), StringTable::FormatAmount(2500, language));
    // Holds for any group separator, and catches the case where label and FormatAmount() agree on
    // a wrong text.
    EXPECT_NE(MainLayer()->goldView()->valueLabel()->text().find("234"), std::string::npos);
}

TEST_F(LobbyHomeTest, TheShowcaseListsEveryCharacterOnceHoweverOftenHomeIsShown)
{
    // The expected groups come from the inventory itself: those that have a card under 1.
    std::set<int> groups;
    for (const auto& [groupID, group] : User().cardInventory()->GetCardGroupEnumerator())
        if (group->GetCard(1) != nullptr)
            groups.insert(groupID);
    ASSERT_GT(groups.size(), 2u);
    for (int visit = 0; visit < 4; ++visit)
    {
        // Home has to be left first, because changing to the menu already shown does nothing.
        LobbyManager::instance().ChangeMenu(LobbyMenuType::DECK);
        LobbyManager::instance().ChangeMenu(LobbyMenuType::HOME);
        const std::vector<const CardData*>& list = HomeLayer()->userCardList();
        // A multiset keeps repeats. With groups 1, 2, 3 and a list of 1, 2, 3, 3 the set
        // comparison below would pass, but the sizes 4 and 3 would differ.
        std::multiset<int> listed;
        for (const CardData* card : list)
        {
            EXPECT_EQ(card->cardInfo()->grade(), 1);
            listed.insert(card->cardInfo()->groupID());
        }
        EXPECT_EQ(std::set<int>(listed.begin(), listed.end()), groups);
        EXPECT_EQ(listed.size(), groups.size());
        // Each visit starts over: the first card is on show and the index already stands at 1.
        EXPECT_EQ(Showcase().cardData(), list.front());
        EXPECT_EQ(HomeLayer()->cardViewIndex(), 1);
    }
}

TEST_F(LobbyHomeTest, TheShowcaseMovesOnAfterItsCycleAndWrapsAround)
{
    const std::vector<const CardData*> list = HomeLayer()->userCardList();
    ASSERT_GT(list.size(), 1u);
    const float cycle = TableManager::instance().constTable()->homeCardChangeCycleTime();
    ASSERT_GT(cycle, 0.5f);
    // Stops two frames short of the cycle, and the four frames after that end about two past it.
    // The margin absorbs the rounding of the division.
    Frames(static_cast<int>(cycle / FRAME_SECONDS) - 2);
    EXPECT_EQ(Showcase().cardData(), list[0]);
    Frames(4);
    EXPECT_EQ(Showcase().cardData(), list[1]);
    // Card 1 is already on show, so the count starts at 2: a list of three needs one call to reach
    // its last card.
    for (size_t i = 2; i < list.size(); ++i)
        HomeLayer()->ChangeCard();
    EXPECT_EQ(Showcase().cardData(), list.back());
    HomeLayer()->ChangeCard();
    EXPECT_EQ(Showcase().cardData(), list.front());
}

TEST_F(LobbyHomeTest, EveryShowcaseCardShowsItsOwnershipStatsAndName)
{
    const std::vector<const CardData*> list = HomeLayer()->userCardList();
    int owned = 0;
    int locked = 0;
    for (size_t i = 0; i < list.size(); ++i)
    {
        // Read from the showcase, not from the list; one ChangeCard() per pass takes it through
        // the whole list.
        const CardData* card = Showcase().cardData();
        SCOPED_TRACE(testing::Message() << "group " << card->cardInfo()->groupID());
        const CardGroupData* group = card->cardGroupData();
        UILobbyCharacterCardView* view = Showcase().characterCardView();
        EXPECT_EQ(view->lockObj()->activeSelf(), !group->isOwned());
        EXPECT_EQ(view->equipView()->IsActive(), group->isEquip());
        EXPECT_EQ(Showcase().characterNameLabel()->text(), StringTable::Get(card->cardInfo()->nameID()));
        // The expected figures use the group's current level, so they follow the user's data.
        // Critical carries a percent sign.
        EXPECT_EQ(Showcase().statView(0)->valueLabel()->text(),
                  std::to_string(group->GetHP(1, group->level())));
        EXPECT_EQ(Showcase().statView(2)->valueLabel()->text(),
                  std::to_string(group->GetCritical(1, group->level())) + "%");
        EXPECT_TRUE(Showcase().statView(4)->cubeTable()->activeSelf());
        EXPECT_FALSE(Showcase().statView(0)->cubeTable()->activeSelf());
        (group->isOwned() ? owned : locked)++;
        HomeLayer()->ChangeCard();
    }
    // The first play owns the default deck and nothing else.
    EXPECT_GT(owned, 0);
    // Without both kinds in the list, the lock check above would have tested only one of its
    // outcomes.
    EXPECT_GT(locked, 0);
}

TEST_F(LobbyHomeTest, TheAdButtonWaitsForAViewLeftAndItsWaitingTime)
{
    AdsManager& ads = *AdsManager::instance();
    const int delay = TableManager::instance().constTable()->adsNextDealyMinuteTime();
    // The case four minutes into the wait must still lie inside it.
    ASSERT_GT(delay, 4);
    // A fixed time handed to Tick() keeps the results independent of the clock.
    const sys_seconds evening = sys_days{2026y / 12 / 23} + hours{18};
    struct Case
    {
        const char* name;
        int rewardCount;
        sys_seconds lastReward;
        bool enabled;
        float progress;
    };
    // While waiting, progress is the share of the delay that has passed: 4 minutes of a delay of
    // 10 would give 0.4. With no views left it is the share of the UTC day instead, 18 of 24 hours
    // = 0.75, whatever the last reward's time.
    const std::vector<Case> cases = {
        {"never watched", 3, AdsManager::MinTime(), true, 1.0f},
        {"waiting time over", 3, evening - minutes{delay}, true, 1.0f},
        {"four minutes into the wait", 3, evening - minutes{4}, false, 4.0f / static_cast<float>(delay)},
        {"none left today", 0, evening - minutes{1}, false, 0.75f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both fields are set in each case, so nothing carries over from the one before.
        ads.data().rewardCount = c.rewardCount;
        ads.data().lastRewardReceiveUtcTime = c.lastReward;
        Ads().Tick(evening);
        EXPECT_EQ(Ads().isButtonEnabled(), c.enabled);
        EXPECT_NEAR(Ads().progress(), c.progress, 0.01f);
        EXPECT_EQ(Ads().adsButton()->label()->text(), StringTable::Get(UIAdsProgressView::READY_STRING_ID));
        if (!c.enabled)
        {
            EXPECT_FALSE(Ads().timeText().empty());
        }
    }
}

TEST_F(LobbyHomeTest, AWatchedAdPaysIntoTheMailboxAndStartsTheWait)
{
    AdsManager& ads = *AdsManager::instance();
    // The manager takes ownership of the provider.
    ads.Initialize(std::make_unique<TestAds>());
    // A full allowance: the daily refill leaves it alone.
    const int allowance = TableManager::instance().constTable()->adsRewardCountPerDay();
    ads.data().rewardCount = allowance;
    ads.data().lastRewardReceiveUtcTime = AdsManager::MinTime();
    // The data was written directly, so a frame must pass before the button reflects it.
    Frames(1);
    ASSERT_TRUE(Ads().isButtonEnabled());

    Ads().OnClickAds();
    // The popup need not appear at once; the limit turns a missing one into a failure instead of
    // an endless wait.
    ASSERT_TRUE(StepUntil([] { return IsShown(UILayerType::MESSAGE_POPUP); }, 60));
    UIMessageView* message = Popup()->oneButtonView();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->messageLabel()->text(), StringTable::Get(908035));
    EXPECT_EQ(ads.rewardCount(), allowance - 1);
    // Another frame lets the view take up the new count and reward time.
    Frames(1);
    EXPECT_FALSE(Ads().isButtonEnabled());
    EXPECT_FALSE(Ads().timeText().empty());
}

} // namespace
} // namespace mf::test
