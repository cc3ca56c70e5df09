// The saved records while signed in: the save pipeline's reads and writes become backend rows, they
// come back in the next run, and a service that goes away loses nothing.
#include "ServerTestSupport.h"
#include "battle/BattleTypes.h"
#include "battle/GameReward.h"
#include "shop/ShopUtil.h"
#include "user/GameData.h"

#include <boost/json/serialize.hpp>
#include <thread>

namespace mf::test
{
namespace
{

class RecordsTest : public ServerTest
{
protected:
    // Settle waits for the reads and also for the writes they set off, such as the deck row of a
    // first play. The sign-in has to come first, because the rows belong to the signed-in player.
    void SignInAndEnterLobby()
    {
        ASSERT_TRUE(world().SignInWithGamesService());
        IOProcessManager::instance().ReadDataAll();
        ASSERT_TRUE(world().Settle());
    }
    UserCardInventory& inventory() { return *world().user().cardInventory(); }
    // Ask only for groups that the test card table holds, 1 to 7: the result is dereferenced
    // without a check.
    bool Owned(int groupID_) { return inventory().GetCardGroup(groupID_)->isOwned(); }
};

TEST_F(RecordsTest, ANewPlayersProgressIsSavedAndComesBackInTheNextRun)
{
    SignInAndEnterLobby();
    // No deck row: the first-play grant, and its write inserts the deck row with those groups.
    EXPECT_TRUE(world().user().firstPlay());
    for (int group : {1, 2, 5, 6})
        EXPECT_TRUE(Owned(group)) << group;
    EXPECT_FALSE(Owned(3));
    boost::json::array deck = ReadRows(world(), "deck");
    ASSERT_EQ(deck.size(), 1u);
    for (const char* column : {"deck_1", "deck_2", "deck_5", "deck_6"})
        EXPECT_TRUE(deck[0].as_object().contains(column)) << column;
    EXPECT_FALSE(deck[0].as_object().contains("deck_3"));
    EXPECT_TRUE(world().ui().popups.empty());

    // Rewards, a level-up and mail.
    GameReward reward;
    // In the test reward table 101 is 500 gold and 102 is 30 gems, which gives the amounts
    // expected in the money row and after the restart.
    reward.ResetData(std::vector<int>{101, 102});
    world().user().AddRewardData(&reward);
    // Level 1 of group 6 asks for 3 pieces, so adding 4 and levelling up once leaves level 2 with
    // 1 piece. Both numbers are checked after the restart.
    inventory().AddCardPieceAmount(6, 4);
    inventory().LevelUpCard(6);
    GameReward mail;
    // Reward 103 goes to the mail box and is not collected, so it has to come back as an entry
    // with count 1.
    mail.ResetData(103);
    world().user().mail().Add(&mail);
    ASSERT_TRUE(world().Settle());
    EXPECT_TRUE(world().ui().popups.empty());
    const boost::json::array money = ReadRows(world(), "money");
    ASSERT_EQ(money.size(), 1u);
    EXPECT_EQ(NumberOf(money[0].as_object(), "gold"), "500") << boost::json::serialize(money);
    EXPECT_EQ(ReadRows(world(), "mail").size(), 1u);
    ASSERT_EQ(ReadRows(world(), "deck").size(), 1u) << "the second deck write updates the row";

    world().Restart();
    SignInAndEnterLobby();
    // The deck row written in the first run is what makes this run no first play.
    EXPECT_FALSE(world().user().firstPlay());
    EXPECT_EQ(world().user().money().gold(), 500);
    EXPECT_EQ(world().user().money().gem(), 30);
    EXPECT_EQ(inventory().GetCardGroup(6)->level(), 2);
    EXPECT_EQ(inventory().GetCardGroup(6)->pieceAmount(), 1);
    for (int group : {1, 2, 5, 6})
        EXPECT_TRUE(Owned(group)) << group;
    ASSERT_NE(world().user().mail().Find(103), nullptr);
    EXPECT_EQ(world().user().mail().Find(103)->count, 1);
    EXPECT_TRUE(world().ui().popups.empty());
}

TEST_F(RecordsTest, TheFirstSaveInsertsTheSecondUpdatesAndDeletingNeedsARow)
{
    // Signs in without reading the records, so the money record has no row yet and the test
    // decides when the first one is made.
    ASSERT_TRUE(world().SignInWithGamesService());
    UserMoney& money = world().user().money();
    // A load without a row changes nothing.
    ASSERT_TRUE(world().Call([&](ServerManager& m_, NetworkCommand::Callback done_)
                             { m_.RequestLoadMoney(&money, std::move(done_)); }));
    EXPECT_FALSE(money.HasData());

    const IOPMoneyData first{10, 1};
    // ResetFromServer serves here as a plain way to put known amounts into the record; nothing has
    // been loaded.
    money.ResetFromServer(&first);
    ASSERT_TRUE(world().Call([&](ServerManager& m_, NetworkCommand::Callback done_)
                             { m_.RequestSaveMoney(&money, std::move(done_)); }));
    // The first save stores the id of the inserted row in the record. The second save finds that
    // id and updates the row, so the id stays the same and the table still holds one row, now with
    // 20 gold.
    const std::string row = money.inDate();
    EXPECT_FALSE(row.empty());
    const IOPMoneyData second{20, 2};
    money.ResetFromServer(&second);
    ASSERT_TRUE(world().Call([&](ServerManager& m_, NetworkCommand::Callback done_)
                             { m_.RequestSaveMoney(&money, std::move(done_)); }));
    EXPECT_EQ(money.inDate(), row);
    const boost::json::array rows = ReadRows(world(), "money");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(NumberOf(rows[0].as_object(), "gold"), "20");

    // A row id the service does not know: the generic message with the status.
    UserMission& mission = world().user().mission();
    // Setting an id by hand turns the save into an update of a row that does not exist, which the
    // service answers with 404.
    mission.inDate("not-a-row-of-mine");
    EXPECT_FALSE(world().Call([&](ServerManager& m_, NetworkCommand::Callback done_)
                              { m_.RequestSaveMission(&mission, std::move(done_)); }));
    EXPECT_EQ(world().ui().popups, std::vector<std::string>{"Server Error (2, 404)"});
    EXPECT_EQ(mission.inDate(), "not-a-row-of-mine") << "a failed save keeps the record as it was";
    // Cleared so that the check at the end of the test sees just the popups of the steps below.
    world().ui().popups.clear();

    // Without a row id nothing is sent and the answer is false at once.
    UserMail& mail = world().user().mail();
    bool answered = false, success = true;
    // The mail record was neither loaded nor saved in this test, so it has no row id. The callback
    // runs inside the call, which is why the flags are checked without running a frame.
    world().manager().RequestDeleteGameData(DataTableType::Mail, &mail,
                                            [&](bool s_) { answered = true, success = s_; });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(success);
    EXPECT_EQ(world().manager().commandCount(), 0);

    // Money still has the id from its saves, so this delete does reach the service. Success also
    // empties the record in memory, not just the row.
    ASSERT_TRUE(world().Call([&](ServerManager& m_, NetworkCommand::Callback done_)
                             { m_.RequestDeleteGameData(DataTableType::Money, &money, std::move(done_)); }));
    EXPECT_FALSE(money.HasData());
    EXPECT_TRUE(ReadRows(world(), "money").empty());
    EXPECT_TRUE(world().ui().popups.empty());
}

TEST_F(RecordsTest, WithTheServiceGoneEachFailedCallShowsOnePopupAndNothingIsLost)
{
    SignInAndEnterLobby();
    world().user().money().AddGold(100);
    ASSERT_TRUE(world().Settle());
    // The popup counts below start from zero, so the list must be empty before the service goes
    // away.
    ASSERT_TRUE(world().ui().popups.empty());

    service().Stop();
    // Gold and card pieces belong to two different records, so two writes fail and two popups
    // follow.
    world().user().money().AddGold(40);
    inventory().AddCardPieceAmount(1, 2);
    ASSERT_TRUE(world().Settle()) << "the pipeline moves on after failed writes";
    ASSERT_EQ(world().ui().popups.size(), 2u);
    // The first number is 2 for a failed save and 3 for the failed read further down. The second
    // is the status, 0 when no answer came from the service.
    EXPECT_EQ(world().ui().popups[0], "Server Error (2, 0)");
    EXPECT_EQ(world().ui().popups[1], "Server Error (2, 0)");
    EXPECT_EQ(world().user().money().gold(), 140) << "memory keeps what the failed write carried";

    IOProcessManager::instance().ReadData(IOProcessType::MONEY, nullptr);
    ASSERT_TRUE(world().Settle());
    ASSERT_EQ(world().ui().popups.size(), 3u);
    EXPECT_EQ(world().ui().popups[2], "Server Error (3, 0)");
    EXPECT_EQ(world().user().money().gold(), 140) << "a failed read changes nothing";

    // Back again: the next writes carry everything.
    ASSERT_TRUE(service().Start());
    // Each change writes its record again with what failed before: the gem write also carries the
    // 140 gold, and the write for group 2 also carries the 2 pieces of group 1.
    world().user().money().AddGem(5);
    inventory().AddCardPieceAmount(2, 1);
    ASSERT_TRUE(world().Settle());
    // Still the three popups from the time offline: the writes after the return added none.
    EXPECT_EQ(world().ui().popups.size(), 3u);

    world().Restart();
    SignInAndEnterLobby();
    EXPECT_EQ(world().user().money().gold(), 140) << boost::json::serialize(ReadRows(world(), "money"));
    EXPECT_EQ(world().user().money().gem(), 5);
    EXPECT_EQ(inventory().GetCardGroup(1)->pieceAmount(), 2)
        << "the group changed while offline went out later";
    EXPECT_EQ(inventory().GetCardGroup(2)->pieceAmount(), 1);
}

TEST_F(RecordsTest, AnAnswerThatArrivesBeforeTheFrameThatDeliversItKeepsItsBody)
{
    // A frame of the game lasts milliseconds, so most answers are in before the poll that hands
    // them over.
    ASSERT_TRUE(world().SignInWithGamesService());
    UserMoney& money = world().user().money();
    const IOPMoneyData saved{123456, 7890};
    money.ResetFromServer(&saved);
    ASSERT_TRUE(world().Call([&](ServerManager& m_, NetworkCommand::Callback done_)
                             { m_.RequestSaveMoney(&money, std::move(done_)); }));
    const IOPMoneyData cleared{0, 0};
    // Wipes the amounts from memory after the save, so the values checked below can come only from
    // the loaded row.
    money.ResetFromServer(&cleared);
    money.ClearData();

    bool answered = false, success = false;
    world().manager().RequestLoadMoney(&money, [&](bool s_) { answered = true, success = s_; });
    // Waits on the callback's own flag, so the checks run as soon as the answer is delivered.
    ASSERT_TRUE(world().RunUntil([&] { return answered; }));
    EXPECT_TRUE(success);
    EXPECT_EQ(money.gold(), 123456);
    EXPECT_EQ(money.gem(), 7890);
    EXPECT_FALSE(money.inDate().empty());
}

TEST_F(RecordsTest, LogsAreSentOnlyWhileSignedIn)
{
    // Before the sign-in the log calls return without adding a command, so the count is checked at
    // once, with no frame in between.
    world().manager().BuyItemLog(5, BuyResultType::SUCCESS);
    world().manager().MailLog(101, 1);
    world().manager().RequestInsertLog(LogType::GameResult, {{"result", "WIN"}});
    EXPECT_EQ(world().manager().commandCount(), 0);

    ASSERT_TRUE(world().SignInWithGamesService());
    world().manager().BuyItemLog(77, BuyResultType::FAIL_NOT_ENOUGH_AMOUNT);
    world().manager().GameResultLog(GameResultType::WIN);
    // Adding the mail writes the Mail log by itself; the test makes no MailLog call for 102.
    world().user().mail().Add(UserMail::Data(102, 4));
    // The log commands must be answered before the admin command reads the logs, or the entries
    // might not be there yet.
    ASSERT_TRUE(world().Settle());
    const std::string mail = service().Admin({"logs", "--name", "Mail"});
    EXPECT_NE(mail.find("102"), std::string::npos) << mail;
    const std::string buy = service().Admin({"logs", "--name", "BuyItem"});
    EXPECT_NE(buy.find("FAIL_NOT_ENOUGH_AMOUNT"), std::string::npos) << buy;
    EXPECT_NE(buy.find("77"), std::string::npos) << buy;
    const std::string result = service().Admin({"logs", "--name", "GameResult"});
    EXPECT_NE(result.find("WIN"), std::string::npos) << result;
    // The test passes no chapter: GameResultLog adds it to the entry itself.
    EXPECT_NE(result.find("chapter"), std::string::npos) << result;
    EXPECT_TRUE(world().ui().popups.empty());
}

} // namespace
} // namespace mf::test
