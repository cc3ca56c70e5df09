// The manager's per-frame poll of its commands, without a service.
#include "app/ScreenHooks.h"
#include "engine/platform/Platform.h"
#include "server/ServerManager.h"
#include "tests/support/GameWorld.h"
#include "user/UserManager.h"

#include <gtest/gtest.h>

namespace mf::test
{
namespace
{

// Completes inside Send, as a command refused on this side would.
class AtOnceCommand final : public NetworkCommand
{
public:
    using NetworkCommand::NetworkCommand;
    // Completes twice on purpose, first with success and then with failure, so the test can tell
    // whether the callback ran again.
    void Send() override
    {
        NetworkCommand::Send();
        Complete(true);
        Complete(false); // only the first completion counts
    }
};

// Needs a few polls before it is done, like the sign-in.
class LaterCommand final : public NetworkCommand
{
public:
    using NetworkCommand::NetworkCommand;
    bool OnUpdate() override
    {
        // Tests for equality, so Complete runs on the third poll alone, while polls goes on
        // counting and would show a poll made after the drop.
        if (++polls == 3)
            Complete(true);
        return isComplete();
    }
    int polls = 0;
};

class CommandPollTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WorldOptions options;
        options.managers = {ManagerStep::USER, ManagerStep::SERVER};
        // Nothing listens there: the commands here complete by themselves.
        options.serverUrl = "http://127.0.0.1:9";
        _world = std::make_unique<GameWorld>(std::move(options));
        _world->Start();
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // Instance() unchecked.
        ASSERT_NE(ServerManager::Instance(), nullptr);
    }
    void TearDown() override { _world.reset(); }

    std::unique_ptr<GameWorld> _world;
};

TEST_F(CommandPollTest, CommandsLeaveTheListAfterTheyCompleteAndCallBackOnce)
{
    ServerManager& manager = *ServerManager::Instance();
    int atOnce = 0, later = 0;
    // Success adds 1 and failure adds 100: a callback from the second completion would make the
    // total 101, not 1.
    auto first = std::make_shared<AtOnceCommand>([&](bool success_) { atOnce += success_ ? 1 : 100; });
    auto second = std::make_shared<LaterCommand>([&](bool) { ++later; });
    first->Send();
    second->Send();
    EXPECT_EQ(atOnce, 1);
    EXPECT_EQ(manager.commandCount(), 2) << "a completed command waits for the poll";

    // This frame drops the first command and polls the second for the first time, so polls is 1
    // and its callback has not run.
    _world->Frame();
    EXPECT_EQ(manager.commandCount(), 1);
    EXPECT_EQ(later, 0);
    _world->Frame();
    // The third poll completes the second command, and the same frame takes it off the list.
    _world->Frame();
    EXPECT_EQ(later, 1);
    EXPECT_EQ(manager.commandCount(), 0);
    _world->Frame();
    EXPECT_EQ(atOnce, 1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(second->polls, 3) << "a dropped command is polled no more";
}

TEST_F(CommandPollTest, AManagerStartedAgainIsAsNew)
{
    ServerManager& manager = *ServerManager::Instance();
    bool called = false;
    // No frame runs before UnInitialize, so this request is still outstanding when the manager
    // stops.
    manager.RequestGetUserInfo([&](bool) { called = true; });
    manager.chart().AddChart("CouponReward", "1");
    EXPECT_EQ(manager.commandCount(), 1);
    manager.UnInitialize();
    EXPECT_EQ(manager.commandCount(), 0);
    EXPECT_EQ(manager.client(), nullptr);
    EXPECT_EQ(manager.chart().GetChartData(ChartType::CouponReward), nullptr);
    // Gives a late answer several polls in which it could still reach the callback.
    for (int i = 0; i < 5; ++i)
        _world->Frame();
    EXPECT_FALSE(called) << "answers outstanding at the stop are dropped";
    // The same manager object is started again, so the reference taken at the top stays in use.
    manager.Initialize();
    EXPECT_NE(manager.client(), nullptr);
    EXPECT_EQ(manager.currentVersion(), engine::Platform::Version());
}

} // namespace
} // namespace mf::test
