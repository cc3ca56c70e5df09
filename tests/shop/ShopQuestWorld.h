#pragma once
// A small game world for the shop, ads and quest tests: the test world without a window on a clock the
// test moves, tables from in-memory files, a preference store in its own folder, the save pipeline, the
// local user and the three managers. Restart() stops everything and starts it again on the same store,
// as a new run of the game would, and enters the lobby the way the first lobby entry does.

#include "app/LocalPrefsManager.h"
#include "app/LogFile.h"
#include "app/ScreenHooks.h"
#include "engine/Engine.h"
#include "quest/QuestManager.h"
#include "shop/AdsManager.h"
#include "shop/RandomBoxRoll.h"
#include "shop/ShopManager.h"
#include "tables/TableManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/ScopedLogCapture.h"
#include "user/IOProcessManager.h"
#include "user/UserManager.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace mf::test
{

// 2026-12-23 12:00:00 UTC.
inline constexpr int64_t NOON_UNIX_MS = 1798027200000;

// Rewards: 101 500 gold, 102 30 gems, 103 100 gold, 104 5 gems, 105 1 gold.
// Boxes: 901 (ads) gives 104 always; 910 (30, 101) (70, 102); 911 (50, 103) (20, nothing).
// Shop: 1001 the ads-removal package (once; free for gems here, so its rules hold in every build), 1002
// a cash package (once, rewards {104}), 1101 box 910 for 60 gems, 1102 box 911 for 10 gems,
// 1201 rewards {101, 102, 101} for 300 gold, 1301 gems for 200 gold, 1401 once-only for 50 gems,
// 1501 20 gems for nothing.
// Ads: 3 a day, 10 minutes apart. Quests: the wave chain 1 (wave 5) -> 2 (wave 10) -> 3 (wave 20).
inline std::map<std::string, std::string> ShopQuestTables()
{
    std::map<std::string, std::string> files;
    files["TableDatas/TableInfo"] = R"({"infos":[
        {"TableType":"CONST","Path":"ConstTable"},
        {"TableType":"STRING","Path":"StringTable"},
        {"TableType":"REWARD","Path":"RewardTable"},
        {"TableType":"RANDOM_BOX","Path":"RandomBoxTable"},
        {"TableType":"SHOP","Path":"ShopTable"},
        {"TableType":"QUEST","Path":"QuestTable"}]})";
    files["TableDatas/ConstTable"] = R"({"Infos":[
        {"ID":10018,"Value":901},{"ID":10019,"Value":3},{"ID":10020,"Value":10},{"ID":10021,"Value":1001},
        {"ID":20004,"Value":100}]})";
    files["TableDatas/StringTable"] = R"({"Infos":[
        {"ID":900051,"Kor":"현금","Eng":"Cash"},{"ID":900052,"Kor":"골드","Eng":"Gold"},
        {"ID":900053,"Kor":"젬","Eng":"Gem"},{"ID":900201,"Kor":"패키지","Eng":"Package"},
        {"ID":900205,"Kor":"골드","Eng":"Gold"},
        {"ID":908011,"Kor":"구매 완료","Eng":"Purchased."},{"ID":908012,"Kor":"부족","Eng":"Not enough."},
        {"ID":908014,"Kor":"이미 구매","Eng":"Already bought."},{"ID":908015,"Kor":"실패","Eng":"Failed."},
        {"ID":908016,"Kor":"우편 확인","Eng":"Check your mail."},
        {"ID":908035,"Kor":"우편 도착","Eng":"Mail arrived."},
        {"ID":750001,"Kor":"{0} 웨이브","Eng":"Reach wave {0}"},
        {"ID":750002,"Kor":"{0} {1}","Eng":"Broken {0} {9}"}]})";
    files["TableDatas/RewardTable"] = R"({"Infos":[
        {"ID":101,"ItemType":"GOLD","Count":500},{"ID":102,"ItemType":"GEM","Count":30},
        {"ID":103,"ItemType":"GOLD","Count":100},{"ID":104,"ItemType":"GEM","Count":5},
        {"ID":105,"ItemType":"GOLD","Count":1}]})";
    files["TableDatas/RandomBoxTable"] = R"({"Infos":[
        {"ID":901,"Value1":[100,104]},
        {"ID":910,"Value1":[30,101],"Value2":[70,102]},
        {"ID":911,"Value1":[50,103],"Value2":[20,-1]}]})";
    files["TableDatas/ShopTable"] = R"({"Infos":[
        {"ID":1001,"CategoryType":"PACKAGE","PriceType":"GEM","PriceValue":0,"BuyCountType":"ONCE",
         "RewardIDs":[104]},
        {"ID":1002,"CategoryType":"PACKAGE","PriceType":"CASH","PriceValue":0,"BuyCountType":"ONCE",
         "RewardIDs":[104]},
        {"ID":1101,"CategoryType":"CARD","PriceType":"GEM","PriceValue":60,"RandomBoxID":910,
         "BuyCountType":"UNLIMITED"},
        {"ID":1102,"CategoryType":"CARD","PriceType":"GEM","PriceValue":10,"RandomBoxID":911,
         "BuyCountType":"UNLIMITED"},
        {"ID":1201,"CategoryType":"CARD_PIECE","PriceType":"GOLD","PriceValue":300,"BuyCountType":"UNLIMITED",
         "RewardIDs":[101,102,101]},
        {"ID":1301,"CategoryType":"GEM","PriceType":"GOLD","PriceValue":200,"BuyCountType":"UNLIMITED",
         "RewardIDs":[102]},
        {"ID":1401,"CategoryType":"PACKAGE","PriceType":"GEM","PriceValue":50,"BuyCountType":"ONCE",
         "RewardIDs":[101]},
        {"ID":1501,"CategoryType":"GOLD","PriceType":"GEM","PriceValue":20,"BuyCountType":"UNLIMITED"}]})";
    files["TableDatas/QuestTable"] = R"({"Infos":[
        {"ID":1,"CategoryType":"RANKING_BATTLE","TaskType":"WAVE_MISSION_CLEAR","AccumulateType":"NONE",
         "GoalCount":1,"IntValues":[5],"DescriptionID":750001,"RewardIDs":[102]},
        {"ID":2,"CategoryType":"RANKING_BATTLE","TaskType":"WAVE_MISSION_CLEAR","AccumulateType":"NONE",
         "GoalCount":1,"IntValues":[10],"DescriptionID":750001,"RewardIDs":[101],"RequireIDs":[1]},
        {"ID":3,"CategoryType":"RANKING_BATTLE","TaskType":"WAVE_MISSION_CLEAR","AccumulateType":"NONE",
         "GoalCount":1,"IntValues":[20],"DescriptionID":750001,"RewardIDs":[103],"RequireIDs":[2]}]})";
    return files;
}

class ShopQuestWorld
{
public:
    explicit ShopQuestWorld(std::map<std::string, std::string> tables_ = ShopQuestTables())
    {
        WorldOptions options;
        options.tables = WorldTables::Files(std::move(tables_));
        options.managers = {ManagerStep::LOCAL_PREFS, ManagerStep::IO_PROCESS, ManagerStep::TABLE,
                            ManagerStep::USER,        ManagerStep::SHOP,       ManagerStep::ADS,
                            ManagerStep::QUEST};
        options.now = std::chrono::system_clock::time_point(std::chrono::milliseconds(NOON_UNIX_MS));
        options.ads = []
        {
            return std::make_unique<TestAds>();
        };
        options.onEngine = [](engine::Engine& engine_)
        {
            for (const char* scene : {"TitleScene", "LobbyScene", "GameScene"})
                engine_.RegisterScene(scene, [](engine::Scene&) {});
            engine_.LoadScene("TitleScene");
            engine_.Step();
        };
        options.onStarted = [this](ManagerStep step_)
        {
            if (step_ == ManagerStep::USER)
                user().isLogin(signedIn);
        };
        _world = std::make_unique<GameWorld>(std::move(options));
        _world->beforeFrame = [this]
        {
            if (onFrame)
                onFrame();
        };
    }

    // A new run of the game; the scene is the title until EnterLobby.
    void Start() { _world->Start(); }

    void Stop()
    {
        _world->Stop();
        RandomBoxRoll::SetRollSource(nullptr);
    }

    // The first lobby entry of a run: the lobby scene, the quests' start, every record read.
    void EnterLobby()
    {
        LoadScene("LobbyScene");
        QuestManager::instance().StartLobby();
        IOProcessManager::instance().ReadDataAll();
        Pump();
    }

    void Restart()
    {
        Stop();
        Start();
        EnterLobby();
    }

    void LoadScene(const char* name_)
    {
        _world->engine().LoadScene(name_);
        Frame();
    }

    // One frame with the root's ticks: quests, then ads, then the save pipeline.
    void Frame() { _world->Frame(); }
    void Frames(int count_) { _world->Frames(count_); }
    // Frames until the save pipeline is idle with an empty queue.
    int Pump(int maxFrames_ = 1000) { return _world->Pump(maxFrames_); }

    engine::FakeUtcClock& clock() { return _world->clock(); }
    engine::Engine& engine() { return _world->engine(); }
    // Every run starts signed in (the records then live on the backend's data tables).
    bool signedIn = false;
    // Runs at the start of every frame (a backend double delivers its answers there).
    std::function<void()> onFrame;
    UserLocal& user() const { return _world->user(); }
    std::filesystem::path folder() const { return _world->preferences(); }
    GameWorld& gameWorld() { return *_world; }

private:
    std::unique_ptr<GameWorld> _world;
};

inline std::filesystem::path FreshFolder(const std::string& name_)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mf-shopquest-" + name_ + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

class ShopQuestFixture : public ::testing::Test
{
protected:
    virtual std::map<std::string, std::string> Tables() const { return ShopQuestTables(); }

    void SetUp() override
    {
        _world = std::make_unique<ShopQuestWorld>(Tables());
        _world->Start();
    }
    void TearDown() override { _world.reset(); }

    ShopQuestWorld& world() { return *_world; }
    UserLocal& user() { return _world->user(); }
    ShopManager& shop() { return ShopManager::instance(); }
    QuestManager& quests() { return QuestManager::instance(); }
    AdsManager& ads() { return *AdsManager::instance(); }

    // The mail count of a reward id (0 when there is no such mail).
    int Mail(int rewardID_)
    {
        return user().mail().Find(rewardID_) ? user().mail().Find(rewardID_)->count : 0;
    }

    // What was logged since the test began.
    ScopedLogCapture log;

private:
    std::unique_ptr<ShopQuestWorld> _world;
};

} // namespace mf::test
