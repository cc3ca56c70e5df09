// The developer screen that exercises the backend commands, started as its own scene.
#include "ServerTestSupport.h"
#include "server/TestBackend.h"
#include "tables/StringTable.h"
#include "toolkit/Button.h"
#include "toolkit/InputField.h"
#include "toolkit/Label.h"

namespace mf::test
{
namespace
{

class BackendTestSceneTest : public ServerTest
{
protected:
    TestBackend* StartScene()
    {
        RegisterBackendTestScene(world().engine().GetScene());
        world().engine().LoadScene(TestBackend::SCENE_NAME);
        TestBackend* screen = nullptr;
        world().RunUntil(
            [&]
            {
                screen = TestBackend::Verify() ? TestBackend::Instance() : nullptr;
                return screen != nullptr && screen->isReady();
            });
        return screen;
    }
};

TEST_F(BackendTestSceneTest, TheScreenSignsInLoadsTheRecordsAndItsButtonsSave)
{
    TestBackend* screen = StartScene();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isReady());
    EXPECT_TRUE(world().user().isLogin());
    const TestBackend::Views& views = screen->views();
    EXPECT_EQ(views.gold->value(), "0");
    EXPECT_EQ(views.rank->text(), "Rank : -") << "a new player has no rank yet";
    ASSERT_TRUE(world().Settle());

    // Save with an empty gem input does nothing.
    views.gold->SetValue("250");
    views.gem->SetValue("");
    views.save->onClick().Invoke();
    EXPECT_EQ(world().manager().commandCount(), 0);
    EXPECT_EQ(world().user().money().gold(), 0);

    views.gem->SetValue("9");
    views.save->onClick().Invoke();
    ASSERT_TRUE(world().Settle());
    const boost::json::array money = ReadRows(world(), "money");
    ASSERT_EQ(money.size(), 1u);
    EXPECT_EQ(NumberOf(money[0].as_object(), "gold"), "250");
    EXPECT_EQ(NumberOf(money[0].as_object(), "gem"), "9");

    // Rank save: the mission goes to chapter 0, stage 0, wave 12 and is saved; the score, typed in and
    // not played, has no battle to re-play, so the ranking refuses it.
    views.rankScore->SetValue("12");
    views.rankSave->onClick().Invoke();
    const std::string rankError =
        StringTable::Get(StringTable::ID::SYSTEM_MESSAGE_SERVER_RANK_ERROR) + " (400)";
    ASSERT_TRUE(world().RunUntil(
        [&]
        {
            world().Settle();
            return world().ui().popups == std::vector<std::string>{rankError};
        }));
    world().ui().popups.clear();
    const UserMission& mission = world().user().mission();
    EXPECT_EQ(mission.clearChapter(), 0);
    EXPECT_EQ(mission.clearStage(), 0);
    EXPECT_EQ(mission.clearWave(), 12);
    const boost::json::array rows = ReadRows(world(), "mission");
    EXPECT_EQ(NumberOf(rows[0].as_object(), "chapter"), "0");
    EXPECT_EQ(NumberOf(rows[0].as_object(), "wave"), "12");
    EXPECT_TRUE(world().ui().popups.empty());

    // Load and use-coupon send nothing the screen shows.
    views.load->onClick().Invoke();
    views.useCoupon->onClick().Invoke();
    ASSERT_TRUE(world().Settle());
    EXPECT_TRUE(world().ui().popups.empty());
}

} // namespace
} // namespace mf::test
