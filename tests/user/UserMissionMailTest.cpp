// Scenario progress and its stage grid, the best wave, and the mail box.
#include "UserTestSupport.h"

namespace mf::test
{
namespace
{

class UserMissionTest : public UserFixture
{
protected:
    // The grid as text, chapter by chapter: C clear, O open, L lock.
    std::string Grid()
    {
        std::string text;
        // Covers two chapters of three places. Chapter 2 has two stages, so its third place reads
        // as a dash.
        for (int chapter = 1; chapter <= 2; ++chapter)
        {
            for (int stage = 1; stage <= 3; ++stage)
            {
                switch (user().mission().GetMissionProgressType(chapter, stage))
                {
                case MissionProgressType::CLEAR:
                    text += 'C';
                    break;
                case MissionProgressType::OPEN:
                    text += 'O';
                    break;
                case MissionProgressType::LOCK:
                    text += 'L';
                    break;
                case MissionProgressType::NONE:
                    text += '-';
                    break;
                }
            }
            text += chapter == 1 ? "|" : "";
        }
        return text;
    }
};

// Loads a record and derives the whole grid from it: stages up to the cleared one are clear, the
// next one is open and the rest are locked. After 1-3, the last stage of its chapter, the open
// stage is 2-1.
TEST_F(UserMissionTest, GridFollowsTheClearedStage)
{
    const struct
    {
        int chapter;
        int stage;
        const char* grid;
        int openChapter;
        int openStage;
    } cases[] = {
        {1, 0, "OLL|LL-", 1, 1},
        {1, 1, "COL|LL-", 1, 2},
        {1, 3, "CCC|OL-", 2, 1},
        {2, 1, "CCC|CO-", 2, 2},
        {2, 2, "CCC|CC-", 2, 2}, // nothing open: the last stage stays current
        // A new player's grid (1-1 open), then a record with everything cleared: not back to chapter 1.
        {1, 0, "OLL|LL-", 1, 1},
        {2, 2, "CCC|CC-", 2, 2},
    };
    // All cases run on the same user object, so each also checks that nothing of the previous grid
    // remains.
    for (const auto& c : cases)
    {
        const IOPMissionData data{c.chapter, c.stage, 0};
        user().mission().ResetFromServer(&data);
        EXPECT_EQ(Grid(), c.grid) << c.chapter << "-" << c.stage;
        EXPECT_EQ(user().mission().currentOpenChapter(), c.openChapter) << c.chapter << "-" << c.stage;
        EXPECT_EQ(user().mission().currentOpenStage(), c.openStage) << c.chapter << "-" << c.stage;
    }
    // A chapter that does not exist gives NONE instead of failing.
    EXPECT_EQ(user().mission().GetMissionProgressType(3, 1), MissionProgressType::NONE);
}

// Progress is compared by chapter first and then by stage, so 2-1 counts as further than 1-2
// although its stage number is lower.
TEST_F(UserMissionTest, ScenarioWinsMoveTheClearedStageOnlyForward)
{
    UserMission& mission = user().mission();
    mission.ClearGameScenario(1, 2); // skipping stage 1
    EXPECT_EQ(mission.clearStage(), 2);
    EXPECT_EQ(mission.GetMissionProgressType(1, 3), MissionProgressType::OPEN);
    // The active pipeline has already taken the write, so nothing is left waiting.
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 0);

    // While paused, requests stay in the queue, so its length shows whether a call asked for a
    // write.
    pipeline().SetActive(false);
    mission.ClearGameScenario(1, 1); // an older stage replayed
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 0);
    mission.ClearGameScenario(2, 1); // a later chapter, even unfinished
    EXPECT_EQ(mission.clearChapter(), 2);
    EXPECT_EQ(mission.clearStage(), 1);
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 1);
    pipeline().SetActive(true);
}

TEST_F(UserMissionTest, ABetterWaveQueuesMissionThenRankAndAWorseOneNothing)
{
    pipeline().SetActive(false);
    user().mission().ClearGameWave(12);
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 2);
    pipeline().SetActive(true);
    // One step takes one request. The differing answers for MISSION and RANK below are how the
    // order becomes visible.
    pipeline().Update();
    EXPECT_FALSE(pipeline().IsConditionWriteByTime(IOProcessType::MISSION, 1e6f));
    EXPECT_TRUE(pipeline().IsConditionWriteByTime(IOProcessType::RANK, 1e6f));
    // Takes the rank request too, so the count of 0 further down speaks for the worse waves alone.
    pipeline().Update();

    pipeline().SetActive(false);
    // An equal wave is not a better one and must queue nothing either.
    user().mission().ClearGameWave(12);
    user().mission().ClearGameWave(3);
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 0);
    EXPECT_EQ(user().mission().clearWave(), 12);
    pipeline().SetActive(true);
}

class UserMailTest : public UserFixture
{
};

// Sums are held at zero: 2 and then -3 gives 0, not -1, and a first entry of -1 also starts at 0.
TEST_F(UserMailTest, CountsNeverGoBelowZeroAndEntriesStay)
{
    UserMail& mail = user().mail();
    int refreshes = 0;
    mail.delegateRefreshMail = [&refreshes]
    {
        ++refreshes;
    };
    mail.Add(UserMail::Data(7, 2));
    mail.Add(UserMail::Data(7, -3));
    mail.Add(UserMail::Data(8, -1));
    ASSERT_NE(mail.Find(7), nullptr);
    EXPECT_EQ(mail.Find(7)->count, 0);
    EXPECT_EQ(mail.Find(8)->count, 0);
    // Two entries exist, but emptiness goes by their counts and not by the number of entries.
    EXPECT_TRUE(mail.IsEmpty());
    EXPECT_EQ(mail.GetMailCount(), 0);
    // Each add refreshes the view, even when the count was held at zero.
    EXPECT_EQ(refreshes, 3);
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 0) << "adding one mail queues no write";
}

TEST_F(UserMailTest, ARewardBecomesOneMailPerEntryAndOneWrite)
{
    GameReward reward;
    reward.ResetData(std::vector<int>{101, 101, 102});
    pipeline().SetActive(false);
    // Three reward entries are added, yet they share a single write request.
    user().mail().Add(&reward);
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 1);
    pipeline().SetActive(true);
    EXPECT_EQ(user().mail().Find(101)->count, 2);
    EXPECT_EQ(user().mail().Find(102)->count, 1);
    // The sum of the counts, 2 and 1, not the number of different mails.
    EXPECT_EQ(user().mail().GetMailCount(), 3);
}

TEST_F(UserMailTest, ReceivingAMailGrantsItsRewardOnce)
{
    user().mail().Add(UserMail::Data(101, 1));
    bool reloaded = false;
    ScreenHooks::instance().refreshLayerIfActive = [&reloaded](UserDataLayer layer_)
    {
        // Once true it stays true, because the hook may be called for other layers afterwards.
        reloaded = reloaded || layer_ == UserDataLayer::MAIL;
    };
    // Grants the 500 gold of mail 101, lowers its count to 0 and queues the writes.
    user().mail().ReceiveMail(*user().mail().Find(101));
    EXPECT_EQ(user().money().gold(), 500);
    EXPECT_TRUE(user().mail().IsEmpty());
    EXPECT_EQ(user().mail().Find(101), nullptr) << "the write of an empty box clears it";
    EXPECT_TRUE(reloaded);

    // An entry without mail grants nothing, queues nothing, and says so.
    for (int count : {0, -2})
    {
        SCOPED_TRACE(count);
        // Made by hand and not taken from the box, as a caller holding an outdated entry would
        // pass it.
        UserMail::Data stale(101, count);
        pipeline().SetActive(false);
        // Taken while the pipeline is paused, so a request queued by the call would show as a
        // difference.
        const int queued = pipeline().GetWaitingQueCount();
        user().mail().ReceiveMail(stale);
        EXPECT_TRUE(log.HasError("UserMail::ReceiveMail data count is invalid. id : 101, count : " +
                                 std::to_string(count)));
        // The refused entry is left as it was and not lowered further.
        EXPECT_EQ(stale.count, count);
        EXPECT_EQ(user().money().gold(), 500);
        EXPECT_EQ(pipeline().GetWaitingQueCount(), queued);
        pipeline().SetActive(true);
    }
}

} // namespace
} // namespace mf::test
