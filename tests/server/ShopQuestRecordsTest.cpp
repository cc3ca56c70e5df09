// The shop, the rewarded ad and the quests while signed in to a real service: purchases, the ad
// counter, quest states, money and mail become backend rows and come back in the next run.
#include "ServerTestSupport.h"
#include "tests/shop/ShopQuestWorld.h"
#include "user/IOProcessType.h"

#include <algorithm>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <ostream>

namespace mf::test
{
namespace
{

// The backend tables with the shop's, random boxes' and quests' added; where both sets define a row
// of the same table (the rewards 101 to 103, the strings) the backend set's row stays.
std::map<std::string, std::string> ShopServerTables()
{
    std::map<std::string, std::string> files = ServerTables();
    for (const auto& [path, text] : ShopQuestTables())
    {
        const auto found = files.find(path);
        if (found == files.end())
        {
            files.emplace(path, text);
            continue;
        }
        boost::json::object merged = boost::json::parse(found->second).as_object();
        const boost::json::object added = boost::json::parse(text).as_object();
        const bool index = path == "TableDatas/TableInfo";
        const char* listName = index ? "infos" : "Infos";
        const char* keyName = index ? "TableType" : "ID";
        boost::json::array& list = merged[listName].as_array();
        for (const boost::json::value& row : added.at(listName).as_array())
        {
            const boost::json::value& key = row.as_object().at(keyName);
            const bool present = std::any_of(list.begin(), list.end(),
                                             [&](const boost::json::value& have_)
                                             { return have_.as_object().at(keyName) == key; });
            if (!present)
                list.push_back(row);
        }
        found->second = boost::json::serialize(merged);
    }
    return files;
}

struct Snapshot
{
    int gold = 0;
    int gem = 0;
    std::vector<std::pair<int, int>> mail;
    std::vector<std::pair<int, bool>> purchases;
    int adsLeft = 0;
    std::string adsTime;
    std::vector<std::pair<QuestStateType, int>> quests;

    bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s_, std::ostream* out_)
{
    *out_ << "gold " << s_.gold << " gem " << s_.gem << " mail";
    for (const auto& [id, count] : s_.mail)
        *out_ << " " << id << "x" << count;
    *out_ << " bought";
    for (const auto& [id, bought] : s_.purchases)
        *out_ << " " << id << "=" << bought;
    *out_ << " adsLeft " << s_.adsLeft << " at " << s_.adsTime << " quests";
    for (const auto& [state, count] : s_.quests)
        *out_ << " " << static_cast<int>(state) << "/" << count;
}

class ShopQuestRecordsTest : public ServerTest
{
protected:
    void SetUp() override
    {
        StartService();
        if (_service == nullptr)
            return;
        _world = std::make_unique<ServerWorld>(_service->url(), ShopServerTables());
        StartGame();
    }
    void TearDown() override
    {
        if (_world != nullptr)
            StopGame();
        ServerTest::TearDown();
    }

    // A run of the game up to the title: the world, the scenes, the shop, the ads and the quests.
    void StartGame()
    {
        world().Start();
        for (const char* scene : {"TitleScene", "LobbyScene", "GameScene"})
            world().engine().RegisterScene(scene, [](engine::Scene&) {});
        LoadScene("TitleScene");
        ShopManager::instance().Initialize();
        AdsManager::instance()->Initialize(std::make_unique<TestAds>());
        QuestManager::instance().Initialize();
        // The root's ticks before the save pipeline's: quests, then ads.
        world().onFrame = []
        {
            QuestManager::instance().Update();
            AdsManager::instance()->Update();
        };
    }
    // The game's end; the ads manager goes with the engine's scene.
    void StopGame()
    {
        QuestManager::instance().UnInitialize();
        ShopManager::instance().UnInitialize();
        world().onFrame = nullptr;
        world().Stop();
    }
    void RestartGame()
    {
        StopGame();
        StartGame();
    }

    // Sign-in, then the first lobby entry: the quests' start and every record read from the service.
    void SignInAndEnterLobby()
    {
        ASSERT_TRUE(world().SignInWithGamesService());
        LoadScene("LobbyScene");
        QuestManager::instance().StartLobby();
        IOProcessManager::instance().ReadDataAll();
        ASSERT_TRUE(world().Settle());
    }

    // A ranking battle up to wave 5, then back in the lobby with its writes done: the chain's first quest
    // is claimable.
    void ReachWaveFive()
    {
        LoadScene("GameScene");
        user().mission().ClearGameWave(5, testsupport::TestReplayBytes());
        quests().TriggerQuest(QuestTaskType::WAVE_MISSION_CLEAR);
        world().Frame();
        LoadScene("LobbyScene");
        ASSERT_TRUE(world().Settle());
    }

    void LoadScene(const char* name_)
    {
        world().engine().LoadScene(name_);
        world().Frame();
    }

    std::optional<BuyResultType> Buy(int shopID_)
    {
        std::optional<BuyResultType> result;
        shop().BuyItemProcess(shop().GetShopData(shopID_),
                              [&result](ShopData*, BuyResultType result_) { result = result_; });
        EXPECT_TRUE(world().RunUntil([&result] { return result.has_value(); }));
        EXPECT_TRUE(world().Settle());
        return result;
    }

    Snapshot Take()
    {
        Snapshot snapshot;
        snapshot.gold = user().money().gold();
        snapshot.gem = user().money().gem();
        for (const auto& [id, data] : user().mail().dataDic())
        {
            if (data.count > 0)
                snapshot.mail.emplace_back(id, data.count);
        }
        // Only once-only items keep a purchase record; an unlimited item's flag is never read.
        for (int id : {1001, 1401})
            snapshot.purchases.emplace_back(id, shop().GetShopData(id)->purchase);
        snapshot.adsLeft = ads().rewardCount();
        snapshot.adsTime = AdsManager::FormatTime(ads().data().lastRewardReceiveUtcTime);
        // A complete quest's count means nothing any more; its record keeps only the completion.
        for (int id : {1, 2, 3})
        {
            const QuestData* quest = quests().GetQuest(id);
            snapshot.quests.emplace_back(
                quest->stateType, quest->stateType == QuestStateType::COMPLETE ? 0 : quest->currentCount);
        }
        return snapshot;
    }

    UserLocal& user() { return world().user(); }
    ShopManager& shop() { return ShopManager::instance(); }
    QuestManager& quests() { return QuestManager::instance(); }
    AdsManager& ads() { return *AdsManager::instance(); }
};

TEST_F(ShopQuestRecordsTest, PurchasesTheAdAndQuestsAreRowsThatComeBackInTheNextRun)
{
    SignInAndEnterLobby();
    user().money().AddGold(1000);
    user().money().AddGem(100);
    ASSERT_TRUE(world().Settle());

    // Gems for gold, then the once-only package for gems; its second purchase is refused.
    ASSERT_EQ(Buy(1301), BuyResultType::SUCCESS);
    ASSERT_EQ(Buy(1401), BuyResultType::SUCCESS);
    EXPECT_EQ(Buy(1401), BuyResultType::FAIL_ALREADY_PURCHASED);

    bool paid = false;
    ads().WatchRewardedAd([&paid](bool paid_) { paid = paid_; });
    ASSERT_TRUE(world().RunUntil([&] { return paid; })) << "the test provider pays after its delay";
    ASSERT_TRUE(world().Settle());

    // Wave 5 in a battle completes the first quest of the chain; back in the lobby it is claimed.
    ReachWaveFive();
    ASSERT_EQ(quests().GetQuest(1)->stateType, QuestStateType::REWARD);
    quests().RequestUpdateComplete(1, nullptr);
    ASSERT_TRUE(world().Settle());
    for (int frame = 0; frame < 3; ++frame)
        world().Frame();
    ASSERT_TRUE(world().Settle());
    EXPECT_TRUE(world().ui().popups.empty());

    const Snapshot before = Take();
    EXPECT_EQ(before.gold, 800);
    EXPECT_EQ(before.gem, 50);
    EXPECT_EQ(before.mail, (std::vector<std::pair<int, int>>{{102, 2}, {101, 1}, {104, 1}}))
        << "the gem item, the package, the ad and the quest all went to the mail box";
    EXPECT_EQ(before.purchases, (std::vector<std::pair<int, bool>>{{1001, false}, {1401, true}}));
    EXPECT_EQ(before.adsLeft, 2);
    EXPECT_EQ(before.quests[0].first, QuestStateType::COMPLETE);
    EXPECT_EQ(before.quests[1].first, QuestStateType::PROGRESS);

    // One row per record on the service, each carrying what was saved.
    for (DataTableType table : {DataTableType::Purchase, DataTableType::Ads, DataTableType::Quest,
                                DataTableType::Money, DataTableType::Mail})
        EXPECT_EQ(ReadRows(world(), std::string(GetTableName(table))).size(), 1u) << GetTableName(table);
    const std::string purchase = boost::json::serialize(ReadRows(world(), "purchase"));
    EXPECT_NE(purchase.find("package_1401"), std::string::npos) << purchase;
    EXPECT_EQ(purchase.find("package_1301"), std::string::npos) << purchase;
    const std::string quest = boost::json::serialize(ReadRows(world(), "quest"));
    EXPECT_NE(quest.find("quest_1"), std::string::npos) << quest;
    const boost::json::array money = ReadRows(world(), "money");
    ASSERT_EQ(money.size(), 1u);
    EXPECT_EQ(NumberOf(money[0].as_object(), "gold"), "800") << boost::json::serialize(money);
    EXPECT_EQ(NumberOf(money[0].as_object(), "gem"), "50") << boost::json::serialize(money);

    RestartGame();
    SignInAndEnterLobby();
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(Buy(1401), BuyResultType::FAIL_ALREADY_PURCHASED) << "the package stays bought";
    EXPECT_EQ(user().money().gem(), 50);
    EXPECT_TRUE(world().ui().popups.empty());
}

// A claim whose write the service never got pays nothing and stays claimable; the next claim pays
// once, and after a restart the quest is complete with one reward in the mail.
TEST_F(ShopQuestRecordsTest, AClaimThatWasNotSavedPaysNothingAndPaysOnceLater)
{
    SignInAndEnterLobby();
    ReachWaveFive();
    ASSERT_EQ(quests().GetQuest(1)->stateType, QuestStateType::REWARD);
    const auto mailTotal = [this]
    {
        int total = 0;
        for (const auto& [id, data] : user().mail().dataDic())
            total += data.count;
        return total;
    };
    const int mailBefore = mailTotal();

    service().Stop();
    int calls = 0;
    quests().RequestUpdateComplete(1, [&calls] { ++calls; });
    ASSERT_TRUE(world().Settle());
    ASSERT_TRUE(service().Start());
    EXPECT_EQ(mailTotal(), mailBefore);
    EXPECT_EQ(quests().GetQuest(1)->stateType, QuestStateType::REWARD);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(world().ui().popups.empty()) << "the failed write says so";

    quests().RequestUpdateComplete(1, [&calls] { ++calls; });
    ASSERT_TRUE(world().Settle());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(quests().GetQuest(1)->stateType, QuestStateType::COMPLETE);
    const int mailPaid = mailTotal();
    EXPECT_GT(mailPaid, mailBefore);

    RestartGame();
    SignInAndEnterLobby();
    EXPECT_EQ(quests().GetQuest(1)->stateType, QuestStateType::COMPLETE);
    EXPECT_EQ(mailTotal(), mailPaid);
    quests().RequestUpdateComplete(1, nullptr);
    ASSERT_TRUE(world().Settle());
    EXPECT_EQ(mailTotal(), mailPaid);
}

} // namespace
} // namespace mf::test
