// A child process applies rewards and saves in a loop and is killed with SIGKILL at random moments.
// After every kill each of the eight records must read back whole, never behind the last round the
// child reported as saved and never ahead of the last one it started.
#include "FakeRecordOwners.h"
#include "UserTestSupport.h"
#include "user/LocalRecordStore.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mf::test
{
namespace
{

using Key = LocalPrefsManager::Key;

constexpr std::int32_t STARTED = 1;
constexpr std::int32_t SAVED = 2;

void Report(int fd_, std::int32_t kind_, std::int32_t round_)
{
    const std::int32_t message[2] = {kind_, round_};
    // A pipe write this small is atomic; nothing useful can be done if it fails.
    if (::write(fd_, message, sizeof(message)) != static_cast<ssize_t>(sizeof(message)))
        ::_exit(3);
}

// Every record holds the round number k in some field, set (not added) so that a torn round cannot
// make the records drift apart in the next run.
[[noreturn]] void RunChild(const std::filesystem::path& folder_, int fd_)
{
    UserWorld world(folder_);
    world.Start();
    FakeOwners owners;
    world.ReadAll();
    UserLocal& user = world.user();
    CardGroupData& group = *world.inventory().GetCardGroup(1);
    int k = std::max({user.money().gold() / 10, user.mission().clearWave(), group.pieceAmount()}) + 1;
    for (;; ++k)
    {
        Report(fd_, STARTED, k);
        GameReward reward;
        reward.AddData(ItemType::GOLD, -1, 10 * k - user.money().gold(), -1);
        reward.AddData(ItemType::GEM, -1, k - user.money().gem(), -1);
        reward.AddData(ItemType::CARD_PIECE, 1, k - group.pieceAmount(), -1);
        user.AddRewardData(&reward);
        const IOPRankData rank{k, k};
        user.rank().ResetFromServer(&rank);
        user.mission().ClearGameWave(k);
        const UserMail::Data* mail = user.mail().Find(101);
        user.mail().Add(UserMail::Data(101, k - (mail != nullptr ? mail->count : 0)));
        IOProcessManager::instance().WriteData(IOProcessType::MAIL, nullptr);
        owners.quests = {{700, k, false}};
        owners.shop = {{k % 3 + 1, true}};
        owners.ads = {k, std::to_string(k)};
        for (IOProcessType type : {IOProcessType::QUEST, IOProcessType::SHOP, IOProcessType::ADS})
            IOProcessManager::instance().WriteData(type, nullptr);
        UserWorld::Pump();
        Report(fd_, SAVED, k);
    }
}

// Kills and reaps the child when the parent leaves a round early (a failed assertion).
struct ChildGuard
{
    pid_t pid = 0;
    ~ChildGuard()
    {
        if (pid > 0)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// The round number each record holds, or -1 for a missing record; fails the test on a damaged one.
std::vector<int> ReadRounds()
{
    const ScopedLogCapture log_;
    std::vector<int> rounds;
    const auto value = [&rounds](auto record_, auto pick_)
    {
        rounds.push_back(record_ ? pick_(*record_) : -1);
    };
    value(LocalRecordStore::Load<IOPMoneyData>(Key::IOP_MONEY),
          [](const IOPMoneyData& d_)
          {
              EXPECT_EQ(d_.gold, 10 * d_.gem);
              return d_.gem;
          });
    value(LocalRecordStore::Load<IOPCardGroupData>(LocalPrefsManager::ItemKey(Key::IOP_CARD_GROUP, 1)),
          [](const IOPCardGroupData& d_) { return d_.pieceAmount; });
    value(LocalRecordStore::Load<IOPMissionData>(Key::IOP_MISSION),
          [](const IOPMissionData& d_) { return d_.clearWave; });
    value(LocalRecordStore::Load<IOPQuestData>(LocalPrefsManager::ItemKey(Key::IOP_QUEST, 700)),
          [](const IOPQuestData& d_) { return d_.count; });
    value(LocalRecordStore::Load<IOPMailData>(LocalPrefsManager::ItemKey(Key::IOP_MAIL, 101)),
          [](const IOPMailData& d_) { return d_.count; });
    value(LocalRecordStore::Load<IOPAdsData>(Key::IOP_ADS),
          [](const IOPAdsData& d_)
          {
              EXPECT_EQ(d_.lastRewardReceiveUtcTime, std::to_string(d_.rewardCount));
              return d_.rewardCount;
          });
    value(LocalRecordStore::Load<IOPRankData>(Key::IOP_RANK), [](const IOPRankData& d_) { return d_.score; });
    // The purchase record is one preference per item: the newest of the three holds the round.
    int shop = -1;
    for (int id = 1; id <= 3; ++id)
    {
        if (LocalRecordStore::Load<IOPShopData>(LocalPrefsManager::ItemKey(Key::IOP_SHOP, id)))
            shop = 0;
    }
    rounds.push_back(shop);
    EXPECT_TRUE(log_.errors().empty()) << log_.ErrorText();
    return rounds;
}

TEST(SaveDurability, RecordsSurviveSigkillAtRandomMoments)
{
    constexpr int KILLS = 200;
    const std::filesystem::path folder = FreshFolder("durability");
    std::mt19937 random(20261223u);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int started = 0;
    int saved = 0;
    int roundsMidWrite = 0;

    for (int kill = 0; kill < KILLS; ++kill)
    {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // Never outlive the test, whatever happens to it.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(fds[0]);
            RunChild(folder, fds[1]);
        }
        ChildGuard guard{child};
        ::close(fds[1]);
        // Most kills land in the save loop, timed from the child's first round so that a slow machine
        // tests the same thing; every fifth is timed from the start and may hit the first read.
        std::int32_t message[2];
        if (kill % 5 != 0)
        {
            pollfd ready{fds[0], POLLIN, 0};
            ASSERT_EQ(::poll(&ready, 1, 10000), 1) << "the child never started a round";
            ASSERT_EQ(::read(fds[0], message, sizeof(message)), static_cast<ssize_t>(sizeof(message)));
            started = std::max(started, static_cast<int>(message[1]));
        }
        ::usleep(static_cast<useconds_t>(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        guard.pid = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;

        while (::read(fds[0], message, sizeof(message)) == static_cast<ssize_t>(sizeof(message)))
        {
            int& latest = message[0] == STARTED ? started : saved;
            latest = std::max(latest, static_cast<int>(message[1]));
        }
        ::close(fds[0]);
        if (started > saved)
            ++roundsMidWrite;

        LogFile::ClearLog();
        LocalPrefsManager::instance().OpenStore(folder.string());
        const std::vector<int> rounds = ReadRounds();
        LocalPrefsManager::instance().UnInitialize();
        for (std::size_t i = 0; i + 1 < rounds.size(); ++i)
        {
            if (saved > 0)
            {
                EXPECT_GE(rounds[i], saved) << "record " << i << " lost a saved round, kill " << kill;
                EXPECT_LE(rounds[i], started) << "record " << i << " is ahead of the child, kill " << kill;
            }
            else
            {
                EXPECT_LE(rounds[i], started) << "record " << i << ", kill " << kill;
            }
        }
        if (saved > 0)
        {
            EXPECT_EQ(rounds.back(), 0) << "the purchase record is missing, kill " << kill;
        }
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(saved, 10) << "the child hardly ever finished a round: the test shows nothing";
    RecordProperty("roundsSaved", saved);
    RecordProperty("killsMidRound", roundsMidWrite);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace mf::test
