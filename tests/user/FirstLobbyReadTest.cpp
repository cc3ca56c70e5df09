// The first lobby entry reads every record with the waiting overlay frozen until all is done.
#include "user/FirstLobbyRead.h"

#include "UserTestSupport.h"
#include "engine/Engine.h"
#include "engine/routine/RoutineHost.h"

namespace mf::test
{
namespace
{

// The overlay as the UI shows it: a frozen overlay ignores hiding.
struct Overlay
{
    bool visible = false;
    bool blocked = false;
    int hiddenWhileBlocked = 0;
};

class FirstLobbyReadTest : public UserFixture
{
protected:
    void SetUp() override
    {
        UserFixture::SetUp();
        FirstLobbyRead::Reset();
        ScreenHooks& hooks = ScreenHooks::instance();
        hooks.showWaiting = [this]
        {
            overlay.visible = true;
        };
        hooks.hideWaiting = [this]
        {
            if (overlay.blocked)
                ++overlay.hiddenWhileBlocked;
            else
                overlay.visible = false;
        };
        hooks.setWaitingBlock = [this](bool isBlock_)
        {
            overlay.blocked = isBlock_;
        };
    }
    void TearDown() override
    {
        FirstLobbyRead::Reset();
        UserFixture::TearDown();
    }
    // One frame of the game: the pipeline's tick runs in Update, before the end of the frame.
    void Frame()
    {
        pipeline().Update();
        engine.Step();
        if (overlay.visible)
            ++visibleFrames;
    }

    engine::Engine engine;
    engine::RoutineHost host;
    Overlay overlay;
    int visibleFrames = 0;
};

TEST_F(FirstLobbyReadTest, TheOverlayStaysUpUntilEveryReadAndTheGrantsWriteAreDone)
{
    host.StartRoutine(FirstLobbyRead::Run());
    EXPECT_TRUE(overlay.visible);
    for (int frame = 0; frame < 20 && !FirstLobbyRead::isDone(); ++frame)
    {
        Frame();
        if (!FirstLobbyRead::isDone())
        {
            EXPECT_TRUE(overlay.visible) << "frame " << frame;
        }
    }
    ASSERT_TRUE(FirstLobbyRead::isDone());
    EXPECT_FALSE(overlay.visible);
    EXPECT_FALSE(overlay.blocked);
    EXPECT_GT(overlay.hiddenWhileBlocked, 0) << "single processes tried to hide it";
    EXPECT_EQ(visibleFrames, 7) << "seven queued reads and the grant's write go out one per frame; the read "
                                   "ends in the frame that sends the last";
    EXPECT_TRUE(user().firstPlay());
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 0);

    // Later entries do not read again.
    host.StartRoutine(FirstLobbyRead::Run());
    EXPECT_FALSE(overlay.visible);
}

TEST_F(FirstLobbyReadTest, AStoppedReadUnfreezesTheOverlayAndRunsAgainNextTime)
{
    host.StartRoutine(FirstLobbyRead::Run());
    Frame();
    host.StopAllRoutines();
    EXPECT_FALSE(overlay.blocked);
    EXPECT_FALSE(FirstLobbyRead::isDone());
    UserWorld::Pump();

    host.StartRoutine(FirstLobbyRead::Run());
    EXPECT_TRUE(overlay.blocked);
    for (int frame = 0; frame < 20 && !FirstLobbyRead::isDone(); ++frame)
        Frame();
    EXPECT_TRUE(FirstLobbyRead::isDone());
}

} // namespace
} // namespace mf::test
