// The root's start-up, back key and shutdown, and the scene-object singleton.

#include "app/ApplicationManager.h"

#include "app/LocalPrefsManager.h"
#include "app/Singleton.h"
#include "app/StartScreen.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/time/FrameTimeSource.h"
#include "tables/TableManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace mf
{
namespace
{

// A resource folder with an empty table catalogue, so start-up has real files to read.
class ApplicationManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _root = std::filesystem::temp_directory_path() / ("mf-appmgr-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root / "TableDatas");
        std::ofstream(_root / "TableDatas" / "TableInfo.json") << R"({"TableInfo": []})";
        // Never the user's real data folder.
        LocalPrefsManager::instance().OpenStore((_root / "data").string());
        engine::EngineOptions options;
        options.resourceRoot = _root.string();
        options.frameTime = std::make_unique<engine::FixedFrameTime>(1.0 / 30.0);
        _engine = std::make_unique<engine::Engine>(std::move(options));
    }

    void TearDown() override
    {
        if (ApplicationManager::Exists())
            ApplicationManager::instance()->Shutdown();
        _engine.reset();
        std::filesystem::remove_all(_root);
    }

    std::filesystem::path _root;
    std::unique_ptr<engine::Engine> _engine;
};

TEST_F(ApplicationManagerTest, CreationClearsTheTestFlagAndBindsTheVersion)
{
    ApplicationManager::isTest = true;
    ApplicationManager* root = ApplicationManager::instance();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(ApplicationManager::isTest);
    EXPECT_FALSE(root->isInitialize);
    EXPECT_EQ(root->version(), std::string("v") + MF_VERSION + " L");
    EXPECT_EQ(root->GetObject().name(), "ApplicationManager");
    EXPECT_EQ(ApplicationManager::instance(), root);
}

TEST_F(ApplicationManagerTest, StartUpRunsOnTheFirstFrameAndLoadsTheTables)
{
    ApplicationManager* root = ApplicationManager::instance();
    _engine->Step();
    EXPECT_TRUE(root->isInitialize);
    EXPECT_TRUE(TableManager::instance().isCompleteLoadData());
}

TEST_F(ApplicationManagerTest, RootSurvivesSceneLoads)
{
    _engine->RegisterScene("Other", [](engine::Scene&) {});
    engine::Handle<engine::Object> root(&ApplicationManager::instance()->GetObject());
    _engine->LoadScene("Other");
    _engine->Step();
    _engine->Step();
    EXPECT_TRUE(root);
}

TEST_F(ApplicationManagerTest, BackKeyQuitsOnlyOnceInitialised)
{
    ApplicationManager* root = ApplicationManager::instance();
    _engine->Step();
    ASSERT_TRUE(root->isInitialize);

    // Before start-up has finished, a back press is ignored.
    root->isInitialize = false;
    _engine->Script().Back(2);
    _engine->Step();
    EXPECT_FALSE(_engine->quitRequested());

    // With no scene registered, back quits.
    root->isInitialize = true;
    _engine->Script().Back(3);
    _engine->Step();
    EXPECT_TRUE(_engine->quitRequested());
}

TEST_F(ApplicationManagerTest, TheRootComesIntoBeingWhenTheLogoAsksForTheTitle)
{
    StartScreen::RegisterScene(_engine->GetScene());
    _engine->LoadScene(StartScreen::SCENE_NAME);
    for (int i = 0; i < 10; ++i)
        _engine->Step();
    EXPECT_FALSE(ApplicationManager::Exists()) << "nothing starts up while the logo shows";
    for (int i = 0; i < 1000 && !ApplicationManager::Exists(); ++i)
        _engine->Step();
    ASSERT_TRUE(ApplicationManager::Exists());
    EXPECT_FALSE(ApplicationManager::instance()->isInitialize);
    _engine->Step();
    EXPECT_TRUE(ApplicationManager::instance()->isInitialize);
}

// The tables go last, after the managers that hold their rows, so that the game can start again.
TEST_F(ApplicationManagerTest, ShutdownReleasesTheTablesOnceAtTheEnd)
{
    ApplicationManager* root = ApplicationManager::instance();
    _engine->Step();
    ASSERT_TRUE(TableManager::instance().isCompleteLoadData());
    root->Shutdown();
    EXPECT_FALSE(TableManager::instance().isCompleteLoadData());
    root->Shutdown(); // a second call changes nothing
}

// A reordered list must still stop whatever it starts, and start each manager once.
TEST(ManagerStepsTest, EveryStartedManagerIsStoppedOnce)
{
    for (ManagerStep step : START_UP_ORDER)
    {
        const auto starts = std::count(START_UP_ORDER.begin(), START_UP_ORDER.end(), step);
        const auto stops = std::count(SHUTDOWN_ORDER.begin(), SHUTDOWN_ORDER.end(), step);
        EXPECT_EQ(starts, 1) << static_cast<int>(step);
        // The templates and the wait for the tables leave nothing to undo.
        const bool leavesNothing = step == ManagerStep::UI_TEMPLATES || step == ManagerStep::TABLES_LOADED;
        EXPECT_EQ(stops, leavesNothing ? 0 : 1) << static_cast<int>(step);
    }
    for (ManagerStep step : SHUTDOWN_ORDER)
        EXPECT_NE(std::find(START_UP_ORDER.begin(), START_UP_ORDER.end(), step), START_UP_ORDER.end())
            << static_cast<int>(step);
}

class TestSingleton : public Singleton<TestSingleton>
{
};

TEST_F(ApplicationManagerTest, SingletonFindsOrMakesOneAndASecondDestroysItself)
{
    EXPECT_FALSE(TestSingleton::Verify());
    TestSingleton* first = TestSingleton::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(TestSingleton::Verify());
    EXPECT_EQ(TestSingleton::Instance(), first);

    engine::Object* other = engine::Object::Create("Second");
    other->AddComponent<TestSingleton>();
    engine::Handle<engine::Object> otherHandle(other);
    _engine->Step(); // destruction is deferred to the end of the frame
    EXPECT_FALSE(otherHandle);
    EXPECT_EQ(TestSingleton::Instance(), first);

    engine::Object::Destroy(&first->GetObject());
    _engine->Step();
    EXPECT_FALSE(TestSingleton::Verify());
}

} // namespace
} // namespace mf
