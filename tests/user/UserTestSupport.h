/*
 * Gives the player-data tests a running game that reads fixed JSON tables from memory and saves
 * into a real folder on disk. GameTables() supplies the tables, UserWorld passes them with the
 * wanted managers to a GameWorld, and UserFixture makes one UserWorld for each test and removes
 * its folder afterwards. The managers are reached through their singletons, so the accessors need
 * a started world. Saving and reading go through the queue of IOProcessManager, which Pump()
 * drives step by step; a test that needs the result of a queued entry has to pump first.
 */
#pragma once
// A small game world for the player-data tests: the test world with tables from in-memory files, a
// preference store in a folder of the test's, the save pipeline and the local user. Restart() stops
// everything and starts it again on the same store, as a new run of the game would.

#include "app/LocalPrefsManager.h"
#include "app/LogFile.h"
#include "app/OptionManager.h"
#include "app/ScreenHooks.h"
#include "tables/TableManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/ScopedLogCapture.h"
#include "user/IOProcessManager.h"
#include "user/UserManager.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace mf::test
{

// Groups: 1 healer (cost 2), 2 buffer (2), 3 healer (3), 4 buffer (3), 5 basic (4), 6 basic (1),
// 7 basic with only a grade-2 card. Default deck 1, 2, 5, 6 and 99 (no such group).
// Limits: 4 cards, cost 10. A card reward converts to 5 pieces. Patterns are 3 × 1.
inline std::map<std::string, std::string> GameTables()
{
    std::map<std::string, std::string> files;
    // The index of the tables: each Path names one of the files below without its folder, so a
    // renamed file has to be changed in both places.
    files["TableDatas/TableInfo"] = R"({"infos":[
        {"TableType":"CONST","Path":"ConstTable"},
        {"TableType":"STRING","Path":"StringTable"},
        {"TableType":"AI_MOVE","Path":"AIMoveTable"},
        {"TableType":"AI_ATK","Path":"AIAtkTable"},
        {"TableType":"CHARACTER_CARD","Path":"CharacterCardTable"},
        {"TableType":"CARD_LEVEL_UP_INFO","Path":"CardLevelUpInfoTable"},
        {"TableType":"WORLD_MAP","Path":"WorldMapTable"},
        {"TableType":"REWARD","Path":"RewardTable"}]})";
    // The first five values are the default deck given above, with 99 as the ID that leads
    // nowhere.
    files["TableDatas/ConstTable"] = R"({"Infos":[
        {"ID":1,"Value":1},{"ID":2,"Value":2},{"ID":3,"Value":5},{"ID":4,"Value":6},{"ID":5,"Value":99},
        {"ID":10010,"Value":4},{"ID":10011,"Value":3},{"ID":10012,"Value":1},{"ID":10014,"Value":2},
        {"ID":10022,"Value":1},
        {"ID":20002,"Value":10},{"ID":20003,"Value":5}]})";
    // 5006 is the NameID of card 6001, which is how group 6 gets the name Knight.
    files["TableDatas/StringTable"] = R"({"Infos":[
        {"ID":900052,"Kor":"골드","Eng":"Gold"},{"ID":900053,"Kor":"젬","Eng":"Gem"},
        {"ID":900054,"Kor":"카드","Eng":"Card"},{"ID":900055,"Kor":"조각","Eng":"Piece"},
        {"ID":5006,"Kor":"기사","Eng":"Knight"}]})";
    files["TableDatas/AIMoveTable"] = R"({"Infos":[{"ID":1,"Value":1,"Values":[0,1,0]}]})";
    // A card's AiAtkID picks a row here, and the JobType of that row makes it basic, healer or
    // buffer. Group 1 has AiAtkID 2 and so is a healer.
    files["TableDatas/AIAtkTable"] = R"({"Infos":[
        {"ID":1,"JobType":"BASIC","Type":"SINGLE","Values":[0,1,0]},
        {"ID":2,"JobType":"HEALER","Type":"SINGLE","Values":[0,1,0]},
        {"ID":3,"JobType":"BUFFER","Type":"SINGLE","Values":[0,1,0]}]})";
    // Group 1 is the only one with two grades. The monster row is there so that tests can check
    // that the inventory leaves it out.
    files["TableDatas/CharacterCardTable"] = R"({"Infos":[
        {"ID":1001,"GroupID":1,"Type":"CHARACTER","Grade":1,"Hp":10,"Atk":3,
         "AiMoveID":1,"AiAtkID":2,"Cost":2},
        {"ID":1002,"GroupID":1,"Type":"CHARACTER","Grade":2,"Hp":20,"Atk":6,
         "AiMoveID":1,"AiAtkID":2,"Cost":2},
        {"ID":2001,"GroupID":2,"Type":"CHARACTER","Grade":1,"Hp":10,"AiMoveID":1,"AiAtkID":3,"Cost":2},
        {"ID":3001,"GroupID":3,"Type":"CHARACTER","Grade":1,"Hp":10,"AiMoveID":1,"AiAtkID":2,"Cost":3},
        {"ID":4001,"GroupID":4,"Type":"CHARACTER","Grade":1,"Hp":10,"AiMoveID":1,"AiAtkID":3,"Cost":3},
        {"ID":5001,"GroupID":5,"Type":"CHARACTER","Grade":1,"Hp":10,"AiMoveID":1,"AiAtkID":1,"Cost":4},
        {"ID":6001,"GroupID":6,"Type":"CHARACTER","Grade":1,"Hp":10,"AiMoveID":1,"AiAtkID":1,"Cost":1,
         "NameID":5006},
        {"ID":7002,"GroupID":7,"Type":"CHARACTER","Grade":2,"Hp":10,"AiMoveID":1,"AiAtkID":1,"Cost":1},
        {"ID":9001,"GroupID":900,"Type":"MONSTER","Grade":1,"Hp":10,"AiMoveID":1,"AiAtkID":1}]})";
    // Only groups 1 and 6 have level rows: group 1 has three levels at grade 1 and two at grade 2,
    // group 6 has two at grade 1.
    files["TableDatas/CardLevelUpInfoTable"] = R"({"Infos":[
        {"ID":1,"CharGroupID":1,"Grade":1,"Level":1,"Hp":5,"Atk":1,"LevelupCount":10},
        {"ID":2,"CharGroupID":1,"Grade":1,"Level":2,"Hp":10,"Atk":2,"LevelupCount":20},
        {"ID":3,"CharGroupID":1,"Grade":1,"Level":3,"Hp":15,"Atk":3,"LevelupCount":0},
        {"ID":4,"CharGroupID":1,"Grade":2,"Level":1,"Hp":50,"Atk":10},
        {"ID":5,"CharGroupID":1,"Grade":2,"Level":2,"Hp":60,"Atk":20},
        {"ID":6,"CharGroupID":6,"Grade":1,"Level":1,"Hp":1,"LevelupCount":3},
        {"ID":7,"CharGroupID":6,"Grade":1,"Level":2,"Hp":2,"LevelupCount":3}]})";
    // Chapter 1 has three stages and chapter 2 has two, so a test can cross a chapter border. The
    // ranking row has neither chapter nor stage.
    files["TableDatas/WorldMapTable"] = R"({"Infos":[
        {"ID":1,"Chapter":1,"Stage":1,"ModeType":"SCENARIO"},
        {"ID":2,"Chapter":1,"Stage":2,"ModeType":"SCENARIO"},
        {"ID":3,"Chapter":1,"Stage":3,"ModeType":"SCENARIO"},
        {"ID":4,"Chapter":2,"Stage":1,"ModeType":"SCENARIO"},
        {"ID":5,"Chapter":2,"Stage":2,"ModeType":"SCENARIO"},
        {"ID":100,"ModeType":"RANKING_BATTLE"}]})";
    // Row 105 has the type NONE, for tests of an entry that exists but cannot be applied.
    files["TableDatas/RewardTable"] = R"({"Infos":[
        {"ID":101,"ItemType":"GOLD","Count":500},{"ID":102,"ItemType":"GEM","Count":30},
        {"ID":103,"ItemType":"CARD","GroupID":6,"Count":1},
        {"ID":104,"ItemType":"CARD_PIECE","GroupID":1,"Count":7},
        {"ID":105,"ItemType":"NONE","Count":1}]})";
    return files;
}

// Owns one GameWorld and keeps it across Stop() and Start(), so its options, and with them the
// store folder, stay the same for each run.
class UserWorld
{
public:
    explicit UserWorld(std::filesystem::path folder_, bool syncEachWrite_ = false)
    {
        // The name has to be read before folder_ is moved into the options below.
        const std::string name = folder_.filename().string();
        WorldOptions options;
        options.tables = WorldTables::Files(GameTables());
        options.managers = {ManagerStep::LOCAL_PREFS, ManagerStep::IO_PROCESS, ManagerStep::TABLE,
                            ManagerStep::USER};
        options.engine = false;
        options.preferences.syncEachWrite = syncEachWrite_;
        options.preferencesFolder = std::move(folder_);
        _world = std::make_unique<GameWorld>(std::move(options), name);
    }

    void Start() { _world->Start(); }
    void Stop() { _world->Stop(); }

    // A new run on the same store; the first lobby entry reads every record.
    void Restart()
    {
        // Start() alone is not enough here: the saved records are read by ReadAll(), which needs
        // the managers to be running.
        Stop();
        Start();
        ReadAll();
    }

    void ReadAll()
    {
        // This call is followed by Pump() so that the reads have been answered when ReadAll()
        // returns.
        IOProcessManager::instance().ReadDataAll();
        Pump();
    }

    // Save-pipeline steps (no engine frames) until it is idle with an empty queue.
    static int Pump(int maxFrames_ = 1000)
    {
        // Both conditions are needed, because an entry that has left the queue may still wait for
        // its answer. The result is the number of steps, 0 if there was nothing to do. Reaching
        // maxFrames_ ends the loop without an error, so a result equal to it can mean that work is
        // left.
        IOProcessManager& pipeline = IOProcessManager::instance();
        int frames = 0;
        while ((pipeline.GetWaitingQueCount() > 0 || pipeline.IsWaitingForResponse()) && frames < maxFrames_)
        {
            pipeline.Update();
            ++frames;
        }
        return frames;
    }

    // Looked up on each call, so a test gets the current user after a Restart() too.
    UserLocal& user() const { return *UserManager::instance().localUser(); }
    UserCardInventory& inventory() const { return *user().cardInventory(); }
    // The constructor sets the folder, so the optional value is present, also after Stop().
    const std::filesystem::path& folder() const { return *_world->options().preferencesFolder; }
    GameWorld& gameWorld() { return *_world; }

private:
    std::unique_ptr<GameWorld> _world;
};

inline std::filesystem::path FreshFolder(const std::string& name_)
{
    // The process ID keeps test programs that run side by side apart. The folder is emptied first,
    // since an earlier process with the same ID may have left one; a second call with the same
    // name wipes the first one's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mf-user-" + name_ + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A fixture with a started world in its own folder.
class UserFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Suite and test name together give each test its own folder.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _world = std::make_unique<UserWorld>(
            FreshFolder(std::string(info->test_suite_name()) + "-" + info->name()));
        _world->Start();
    }
    void TearDown() override
    {
        // The world stops before its folder goes, so that nothing still uses the store while it is
        // deleted.
        _world->Stop();
        std::filesystem::remove_all(_world->folder());
    }

    UserWorld& world() { return *_world; }
    UserLocal& user() { return _world->user(); }
    UserCardInventory& inventory() { return _world->inventory(); }
    IOProcessManager& pipeline() { return IOProcessManager::instance(); }

    // What was logged since the test began.
    ScopedLogCapture log;

private:
    std::unique_ptr<UserWorld> _world;
};

} // namespace mf::test
