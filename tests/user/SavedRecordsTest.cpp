// The eight records on the local path: write, restart, read back equal; the keys they use; what a
// damaged record does; and the signed-in path failing clearly while no backend is connected.
#include "FakeRecordOwners.h"
#include "UserTestSupport.h"
#include "user/LocalRecordStore.h"

#include <boost/json/object.hpp>

namespace mf::test
{
namespace
{

using Key = LocalPrefsManager::Key;

// The restart tests share one shape: change data through the managers, let the pipeline write it,
// restart the world and compare. The local store outlives the restart, so a value that comes back
// was read from its record.
class SavedRecordsTest : public UserFixture
{
};

// With nothing saved, the read grants the default deck and saves it in the same go. Groups 1, 2, 5
// and 6 must have a key and 3, 4 and 7 must not, so a deck saved as too many groups fails as
// surely as one saved as too few.
TEST_F(SavedRecordsTest, ABrandNewPlayerGetsTheDefaultDeckSavedAsExactlyThoseGroups)
{
    world().ReadAll();
    EXPECT_TRUE(user().firstPlay());
    for (int groupID : {1, 2, 5, 6})
    {
        EXPECT_TRUE(LocalPrefsManager::instance().HasKey(
            LocalPrefsManager::ItemKey(Key::IOP_CARD_GROUP, groupID), true))
            << groupID;
        // The flag shows that the grant's own write has finished, not just been queued.
        EXPECT_TRUE(inventory().GetCardGroup(groupID)->isSyncIOP());
    }
    for (int groupID : {3, 4, 7})
        EXPECT_FALSE(LocalPrefsManager::instance().HasKey(
            LocalPrefsManager::ItemKey(Key::IOP_CARD_GROUP, groupID), true));

    world().Restart();
    EXPECT_FALSE(user().firstPlay()) << "the saved deck is found: no second grant";
    EXPECT_TRUE(inventory().GetCardGroup(5)->isOwned());
    EXPECT_TRUE(inventory().GetCardGroup(5)->isEquip());
}

// Money, mission and card changes ask for their own write. The single mails, the rank and the fake
// owners' data do not do so here, hence the explicit WriteData calls.
TEST_F(SavedRecordsTest, EveryRecordReadsBackEqualAfterARestart)
{
    FakeOwners owners;
    world().ReadAll();
    user().money().AddGold(1234);
    user().money().AddGem(56);
    user().mission().ClearGameScenario(2, 1);
    user().mission().ClearGameWave(17);
    user().mail().Add(UserMail::Data(101, 2));
    user().mail().Add(UserMail::Data(104, 1));
    pipeline().WriteData(IOProcessType::MAIL, nullptr);
    inventory().AddCardPieceAmount(1, 13);
    // A granted group starts at level 1, so one step must read back as 2.
    inventory().GetCardGroup(6)->AddLevel(1);
    const IOPRankData rank{3, 88};
    user().rank().ResetFromServer(&rank);
    pipeline().WriteData(IOProcessType::RANK, nullptr);
    // The owners hand out these lists for writing and receive loaded data in separate read lists,
    // so the comparison after the restart cannot match a list with itself.
    owners.quests = {{700, 3, false}, {702, 10, true}};
    owners.shop = {{2, true}};
    owners.ads = {4, "2026-12-23T06:00:00Z"};
    pipeline().WriteData(IOProcessType::QUEST, nullptr);
    pipeline().WriteData(IOProcessType::SHOP, nullptr);
    pipeline().WriteData(IOProcessType::ADS, nullptr);
    // The queued writes have to run before the restart, or there would be nothing to read back.
    UserWorld::Pump();

    world().Restart();
    EXPECT_EQ(user().money().gold(), 1234);
    EXPECT_EQ(user().money().gem(), 56);
    EXPECT_EQ(user().mission().clearChapter(), 2);
    EXPECT_EQ(user().mission().clearStage(), 1);
    EXPECT_EQ(user().mission().clearWave(), 17);
    // Chapter 2 stage 1 is cleared, so stage 2 must be open: the grid is rebuilt from the record,
    // not just its three numbers.
    EXPECT_EQ(user().mission().GetMissionProgressType(2, 2), MissionProgressType::OPEN);
    ASSERT_NE(user().mail().Find(101), nullptr);
    EXPECT_EQ(user().mail().Find(101)->count, 2);
    EXPECT_EQ(user().mail().Find(104)->count, 1);
    EXPECT_EQ(inventory().GetCardGroup(1)->pieceAmount(), 13);
    EXPECT_TRUE(inventory().GetCardGroup(1)->isOwned());
    EXPECT_EQ(inventory().GetCardGroup(6)->level(), 2);
    EXPECT_EQ(user().rank().rank(), 3);
    EXPECT_EQ(user().rank().score(), 88);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(owners.readQuests, (std::vector<IOPQuestData>{{700, 3, false}, {702, 10, true}}));
    EXPECT_EQ(owners.readShop, (std::vector<IOPShopData>{{2, true}}));
    EXPECT_EQ(owners.readAds, (IOPAdsData{4, "2026-12-23T06:00:00Z"}));
    EXPECT_TRUE(log.errors().empty()) << log.ErrorText();
}

// Looks into the raw store, because going through the manager would add the prefix itself and hide
// a wrong one.
TEST_F(SavedRecordsTest, BeforeASignInEveryRecordKeyBeginsWithAnUnderscore)
{
    world().ReadAll();
    user().money().AddGold(1);
    user().mission().ClearGameWave(1);
    UserWorld::Pump();
    // The rank key exists although no rank was set: a better wave queues a rank write as well as
    // the mission write.
    for (const char* key : {"_IOP_MONEY", "_IOP_MISSION", "_IOP_RANK", "_IOP_CARD_GROUP_1", "_CARD_EQUIP_1"})
        EXPECT_TRUE(LocalPrefsManager::instance().store()->HasKey(key)) << key;

    // Another user id on the same device reads none of them.
    UserWorld& w = world();
    // Stop and Start are called apart instead of Restart, because the user id has to be set before
    // the read that builds its keys from it.
    w.Stop();
    w.Start();
    user().SetUserID("someone");
    w.ReadAll();
    EXPECT_EQ(user().money().gold(), 0);
    EXPECT_TRUE(user().firstPlay());
}

// Checks the same rule twice: in the text of a group that was not touched, and in the columns
// gathered for a write.
TEST_F(SavedRecordsTest, ACardGroupWriteCarriesOnlyTheChangedGroups)
{
    world().ReadAll();
    const std::string key2 = LocalPrefsManager::ItemKey(Key::IOP_CARD_GROUP, 2);
    const std::string untouched = LocalPrefsManager::instance().LoadStringData(key2, "", true);
    inventory().GetCardGroup(1)->AddLevel(1);
    EXPECT_TRUE(inventory().GetUnsyncedRecords().empty()) << "written at once and marked in step";

    // Pausing the pipeline holds the write back, so the changed group is still unsynced when
    // GetParam collects it. While active, the write would finish at once, as for group 1 above,
    // and leave nothing to collect.
    pipeline().SetActive(false);
    inventory().GetCardGroup(6)->AddPieceAmount(2);
    const boost::json::object param = inventory().GetParam();
    pipeline().SetActive(true);
    // One changed group gives one column, named deck_ plus its group id, holding the full state of
    // that group.
    ASSERT_EQ(param.size(), 1u);
    const boost::json::object& column = param.at("deck_6").as_object();
    EXPECT_EQ(column.at("groupID").as_int64(), 6);
    EXPECT_EQ(column.at("pieceAmount").as_int64(), 2);
    EXPECT_EQ(column.at("isOwned").as_bool(), true);
    UserWorld::Pump();
    EXPECT_EQ(LocalPrefsManager::instance().LoadStringData(key2, "", true), untouched);
    EXPECT_TRUE(inventory().GetCardGroup(6)->isSyncIOP());
}

TEST_F(SavedRecordsTest, AnEmptiedMailBoxStaysEmptyAfterARestart)
{
    world().ReadAll();
    user().mail().Add(UserMail::Data(101, 1));
    // Puts the mail into the store first, so that an old record exists which could wrongly come
    // back.
    pipeline().WriteData(IOProcessType::MAIL, nullptr);
    user().mail().ReceiveMail(*user().mail().Find(101));
    UserWorld::Pump();
    EXPECT_EQ(user().money().gold(), 500);

    world().Restart();
    EXPECT_EQ(user().mail().GetMailCount(), 0) << "a received mail must not come back";
    // Still 500 and not 1000: the reward of mail 101 was not granted a second time.
    EXPECT_EQ(user().money().gold(), 500);
}

TEST_F(SavedRecordsTest, ADamagedRecordIsLoggedAndSkippedAndTheRestStillLoads)
{
    world().ReadAll();
    user().money().AddGold(70);
    user().mission().ClearGameScenario(1, 2);
    UserWorld::Pump();
    // Damaged after the pump, since a write still in the queue could otherwise replace the bad
    // text with a good record.
    LocalPrefsManager::instance().SaveStringData(Key::IOP_MISSION, "AAEAAAD/////AQAAAAAAAAAM", true);
    LocalPrefsManager::instance().SaveStringData(LocalPrefsManager::ItemKey(Key::IOP_CARD_GROUP, 2), "!!",
                                                 true);

    world().Restart();
    EXPECT_TRUE(
        log.HasError("LocalRecordStore::Load the record is damaged and was skipped. key : IOP_MISSION"));
    // Stage 2 had been cleared and saved, so 0 shows that nothing of the damaged record was used.
    EXPECT_EQ(user().mission().clearStage(), 0) << "the defaults stay";
    EXPECT_EQ(user().money().gold(), 70);
    // Card groups have a record each, so the damage to group 2 does not reach group 1.
    EXPECT_TRUE(inventory().GetCardGroup(1)->isOwned());
}

TEST_F(SavedRecordsTest, SignedInWithoutABackendEveryProcessFailsAndTheDataStays)
{
    world().ReadAll();
    user().money().AddGold(40);
    // Switches to the signed-in path after the local read; this fixture sets no backend.
    user().isLogin(true);
    std::vector<bool> results;
    struct Sink
    {
        std::vector<bool>* results;
        void On(bool success_) { results->push_back(success_); }
    } sink{&results};
    // Asks for a write and a read of each process type; the sink collects one result per finished
    // request.
    for (int i = 0; i < static_cast<int>(IOProcessType::MAX); ++i)
    {
        pipeline().WriteData(static_cast<IOProcessType>(i), SaveCallback::Bind(&sink, &Sink::On));
        pipeline().ReadData(static_cast<IOProcessType>(i), SaveCallback::Bind(&sink, &Sink::On));
    }
    UserWorld::Pump();
    // Quests, purchases and ads have no owner in this run: they have nothing to send.
    EXPECT_EQ(std::count(results.begin(), results.end(), false), 10);
    EXPECT_TRUE(log.HasError("the backend command layer is not available"));
    EXPECT_EQ(user().money().gold(), 40);
    // A failed request must also release the pipeline, or later requests would wait forever.
    EXPECT_FALSE(pipeline().IsWaitingForResponse());
}

} // namespace
} // namespace mf::test
