/*
 * Drives a complete battle from a test, with no real screen or table files on disk. SetUp() starts
 * a world from the table texts, fixes the random seed and hands the recording player and screen to
 * the GameManager singleton. StartBattle() must come next, because the turn logic and the cards of
 * monsters are reached through the game logic it creates. From then on time passes only when a
 * test steps frames: each frame reaches the battle through the driver component, and the test
 * reads the outcome from the units, the turn logic and the two recorders. TearDown() ends the
 * scene while the world still exists.
 */
#pragma once
// A battle without a screen: the test world with hand-made tables in memory, a fixed frame time and
// the pools of the battle's records, a player who owns every card, and a screen that records what it
// was asked.

#include "app/LogFile.h"
#include "app/ObjectPoolManager.h"
#include "battle/AllCardsPlayer.h"
#include "battle/AvatarManager.h"
#include "battle/AvatarUnit.h"
#include "battle/BattleField.h"
#include "battle/BattlePlayer.h"
#include "battle/BattleScreen.h"
#include "battle/BuffData.h"
#include "battle/BuffManager.h"
#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "battle/FomulaData.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/GameReward.h"
#include "battle/MoveSearchData.h"
#include "battle/TurnLogic.h"
#include "engine/Engine.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "tables/CharacterCardTable.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"
#include "tests/support/GameWorld.h"
#include "tests/support/ScopedLogCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mf::test
{

// A 7 × 4 board with 3 × 3 patterns. Groups 1 (basic, front 1), 2 (healer), 3 (buffer), 4 (range);
// monsters 5001 (basic), 5002 (tough), 5003 (buffer), 5004 (walks the diagonals only).
inline std::map<std::string, std::string> BattleTableFiles()
{
    std::map<std::string, std::string> files;
    // The keys of the map are the same names that stand under "Path" here, so a table added to the
    // map needs its entry in this list too.
    files["TableInfo"] = R"({"infos":[
        {"TableType":"CONST","Path":"Const"},{"TableType":"STRING","Path":"String"},
        {"TableType":"FX","Path":"Fx"},{"TableType":"AI_MOVE","Path":"AIMove"},
        {"TableType":"AI_ATK","Path":"AIAtk"},{"TableType":"BUFF","Path":"Buff"},
        {"TableType":"CHARACTER_CARD","Path":"CharacterCard"},
        {"TableType":"CARD_LEVEL_UP_INFO","Path":"CardLevelUpInfo"},{"TableType":"REWARD","Path":"Reward"},
        {"TableType":"RESPAWN","Path":"Respawn"},{"TableType":"WORLD_MAP","Path":"WorldMap"}]})";
    files["Const"] = R"({"Infos":[
        {"ID":10001,"Value":7},{"ID":10002,"Value":4},{"ID":10003,"Value":100},{"ID":10004,"Value":100},
        {"ID":10005,"Value":10},{"ID":10006,"Value":10},{"ID":10007,"Value":5},{"ID":10008,"Value":2},
        {"ID":10009,"Value":4},{"ID":10010,"Value":5},{"ID":10011,"Value":3},{"ID":10012,"Value":3},
        {"ID":10013,"Value":5},{"ID":10014,"Value":3},{"ID":10017,"Value":1.5},{"ID":10022,"Value":1},
        {"ID":10023,"Value":5},{"ID":20003,"Value":10},{"ID":30002,"Value":700102}]})";
    files["String"] = R"({"Infos":[
        {"ID":905001,"Kor":"P","Eng":"Player turn","Jpn":"P","Esp":"P"},
        {"ID":905002,"Kor":"A","Eng":"Player action","Jpn":"A","Esp":"A"},
        {"ID":905003,"Kor":"E","Eng":"Enemy turn","Jpn":"E","Esp":"E"},
        {"ID":900041,"Kor":"B","Eng":"Attack up","Jpn":"B","Esp":"B"}]})";
    files["Fx"] = R"({"Infos":[{"ID":900080,"ResourceID":1,"Scale":1.0,"Duration":0.6}]})";
    // Each set of nine values reads as three rows of three. The 9 marks the unit's own cell, the
    // left one of the middle row, and a 1 marks a cell it may move to. Row 103 has its ones above
    // and below the cell in front, so monster 5004 on (4,1) can go to (3,0) or (3,2) but not to
    // (3,1).
    files["AIMove"] = R"({"Infos":[
        {"ID":101,"Value":1,"Values":[0,0,0, 9,1,0, 0,0,0]},
        {"ID":102,"Value":1,"Values":[0,0,0, 9,1,1, 0,1,0]},
        {"ID":103,"Value":1,"Values":[0,1,0, 9,0,0, 0,1,0]},
        {"ID":104,"Value":1,"Values":[0,0,1, 9,0,0, 0,0,1]}]})";
    // Same layout as the move patterns, but the ones are cells the unit can act on. Row 201
    // reaches just the cell in front, which is why a basic unit on (2,1) hits an enemy on (3,1)
    // without moving.
    files["AIAtk"] = R"({"Infos":[
        {"ID":201,"JobType":"BASIC","Type":"SINGLE","Values":[0,0,0, 9,1,0, 0,0,0]},
        {"ID":202,"JobType":"HEALER","Type":"SINGLE","Values":[0,1,0, 9,1,0, 0,1,0]},
        {"ID":203,"JobType":"BUFFER","Type":"SINGLE","Values":[0,0,0, 9,1,0, 0,0,0]},
        {"ID":204,"JobType":"BASIC","Type":"RANGE","Values":[1,1,1, 9,1,1, 1,1,1]},
        {"ID":205,"JobType":"BASIC","Type":"SINGLE","Values":[1,1,1, 9,1,1, 1,1,1]}]})";
    files["Buff"] = R"({"Infos":[
        {"ID":101,"Type":"BUFF_ATK","ResourceID":1,"CoolTimeTurn":3,"Value":10,"DurationTurn":2,"NameID":900041},
        {"ID":102,"Type":"BUFF_ATK","ResourceID":1,"CoolTimeTurn":0,"Value":20,"DurationTurn":0,"NameID":900041},
        {"ID":103,"Type":"BUFF_AVOID","ResourceID":1,"CoolTimeTurn":0,"Value":10,"DurationTurn":-1,"NameID":900041}]})";
    // The flow tests compute with these numbers, so a change here changes their expectations. Atk
    // 5 of card 101 takes monster 5002 from 40 to 35, Atk 12 of card 103 kills monster 5001 with
    // its Hp of 12 in one hit, and the Grade is what a unit takes off a base. Monster 5001 has an
    // Avoid of 10, so tests that need a certain hit set it to 0 first.
    files["CharacterCard"] = R"({"Infos":[
        {"ID":101,"GroupID":1,"Type":"CHARACTER","Grade":1,"Hp":20,"Atk":5,"Critical":0,"Avoid":0,"AiMoveID":101,"AiAtkID":201,"NameID":100001,"BuffID":-1,"Cost":1},
        {"ID":102,"GroupID":1,"Type":"CHARACTER","Grade":2,"Hp":30,"Atk":8,"Critical":0,"Avoid":0,"AiMoveID":101,"AiAtkID":201,"NameID":100001,"BuffID":-1,"Cost":1},
        {"ID":103,"GroupID":1,"Type":"CHARACTER","Grade":3,"Hp":45,"Atk":12,"Critical":0,"Avoid":0,"AiMoveID":101,"AiAtkID":201,"NameID":100001,"BuffID":-1,"Cost":1},
        {"ID":201,"GroupID":2,"Type":"CHARACTER","Grade":1,"Hp":15,"Atk":4,"Critical":0,"Avoid":0,"AiMoveID":101,"AiAtkID":202,"NameID":100002,"BuffID":-1,"Cost":1},
        {"ID":301,"GroupID":3,"Type":"CHARACTER","Grade":1,"Hp":15,"Atk":3,"Critical":0,"Avoid":0,"AiMoveID":101,"AiAtkID":203,"NameID":100003,"BuffID":101,"Cost":1},
        {"ID":401,"GroupID":4,"Type":"CHARACTER","Grade":1,"Hp":18,"Atk":4,"Critical":20,"Avoid":10,"AiMoveID":102,"AiAtkID":204,"NameID":100004,"BuffID":-1,"Cost":1},
        {"ID":5001,"GroupID":50,"Type":"MONSTER","Grade":1,"Hp":12,"Atk":4,"Critical":10,"Avoid":10,"AiMoveID":101,"AiAtkID":201,"NameID":300001,"BuffID":-1},
        {"ID":5002,"GroupID":51,"Type":"MONSTER","Grade":2,"Hp":40,"Atk":6,"Critical":0,"Avoid":0,"AiMoveID":102,"AiAtkID":205,"NameID":300002,"BuffID":-1},
        {"ID":5003,"GroupID":52,"Type":"MONSTER","Grade":1,"Hp":10,"Atk":2,"Critical":0,"Avoid":0,"AiMoveID":101,"AiAtkID":203,"NameID":300003,"BuffID":101},
        {"ID":5004,"GroupID":53,"Type":"MONSTER","Grade":1,"Hp":10,"Atk":2,"Critical":0,"Avoid":0,"AiMoveID":103,"AiAtkID":201,"NameID":300004,"BuffID":-1}]})";
    // There is a level 1 row with zero bonuses for each pair of group and grade among the
    // character cards. The monster groups 50 to 53 have none.
    files["CardLevelUpInfo"] = R"({"Infos":[
        {"ID":10101,"CharGroupID":1,"Level":1,"Atk":0,"Hp":0,"Critical":0,"Avoid":0,"LevelupCount":5,"Grade":1},
        {"ID":10102,"CharGroupID":1,"Level":2,"Atk":2,"Hp":4,"Critical":0,"Avoid":0,"LevelupCount":8,"Grade":1},
        {"ID":10201,"CharGroupID":1,"Level":1,"Atk":0,"Hp":0,"Critical":0,"Avoid":0,"LevelupCount":5,"Grade":2},
        {"ID":10301,"CharGroupID":1,"Level":1,"Atk":0,"Hp":0,"Critical":0,"Avoid":0,"LevelupCount":5,"Grade":3},
        {"ID":20101,"CharGroupID":2,"Level":1,"Atk":0,"Hp":0,"Critical":0,"Avoid":0,"LevelupCount":5,"Grade":1},
        {"ID":30101,"CharGroupID":3,"Level":1,"Atk":0,"Hp":0,"Critical":0,"Avoid":0,"LevelupCount":5,"Grade":1},
        {"ID":40101,"CharGroupID":4,"Level":1,"Atk":0,"Hp":0,"Critical":0,"Avoid":0,"LevelupCount":5,"Grade":1}]})";
    // The stages below name 1001 as the reward for a win and 1002 as the one for a defeat, so 50
    // or 10 gold tells the two apart.
    files["Reward"] = R"({"Infos":[
        {"ID":1001,"Content":1,"ItemType":"GOLD","GroupID":-1,"ResourceID":700101,"Count":50},
        {"ID":1002,"Content":1,"ItemType":"GOLD","GroupID":-1,"ResourceID":700101,"Count":10}]})";
    files["Respawn"] = R"({"Infos":[
        {"ID":101,"Spawn1":[5001,0,5001,0,5001,0],"Spawn2":[0,5001,0,5002,0,0],"Spawn3":[5001,0,0,5001,0,5001],"Spawn4":[0,0,5001,0,5002,0],"ModeType":"SCENARIO"},
        {"ID":900,"Spawn1":[5001],"Spawn2":[0],"Spawn3":[0],"Spawn4":[0],"ModeType":"RANKING_BATTLE"}]})";
    // Stage 102 has an enemy base of 6 so that two strikes of grade 3 destroy it exactly. Stage
    // 103 leaves out both reward lists to cover a battle that grants nothing, and stage 900 is the
    // ranking battle.
    files["WorldMap"] = R"({"Infos":[
        {"ID":101,"RespawnID":101,"Chapter":1,"Stage":1,"ModeType":"SCENARIO","WinRewardIDs":[1001],"LoseRewardIDs":[1002],"MyBaseHP":10,"EnemyBaseHP":10,"TotalWave":5,"BuffID":-1},
        {"ID":102,"RespawnID":101,"Chapter":1,"Stage":2,"ModeType":"SCENARIO","WinRewardIDs":[1001],"LoseRewardIDs":[1002],"MyBaseHP":10,"EnemyBaseHP":6,"TotalWave":5,"BuffID":-1},
        {"ID":103,"RespawnID":101,"Chapter":1,"Stage":3,"ModeType":"SCENARIO","MyBaseHP":10,"EnemyBaseHP":6,"TotalWave":5,"BuffID":102},
        {"ID":900,"RespawnID":900,"Chapter":0,"Stage":0,"ModeType":"RANKING_BATTLE","MyBaseHP":3,"EnemyBaseHP":50,"TotalWave":1,"BuffID":-1}]})";
    return files;
}

// Every character card of the tables, grouped as the inventory groups them, recording what the
// battle reports.
class TestPlayer final : public AllCardsPlayer
{
public:
    // Empties the records before the cards are built. Some tests run SetUp() several times on the
    // same player object, and without this the grants of one case would show up in the comparison
    // of the next.
    void Build()
    {
        clearedStages.clear();
        clearedWaves.clear();
        granted.clear();
        resultLogs.clear();
        waveMissionTriggers = 0;
        AllCardsPlayer::Build();
    }

    void ClearGameScenario(int chapter_, int stage_) override { clearedStages.push_back({chapter_, stage_}); }
    void ClearGameWave(int turnNumber_) override { clearedWaves.push_back(turnNumber_); }
    // Keeps the type and count of each entry in the order of the list, so tests can compare the
    // whole grant at once. The resource ID is not kept; read it from the reward of the game logic.
    void AddRewardData(GameReward& reward_) override
    {
        for (const GameReward::Data& data : reward_.rewardDataList())
            granted.push_back({data.itemType, data.count});
    }
    void SendGameResultLog(GameResultType resultType_) override { resultLogs.push_back(resultType_); }
    void TriggerWaveMissionClear() override { ++waveMissionTriggers; }

    std::vector<std::pair<int, int>> clearedStages;
    std::vector<int> clearedWaves;
    std::vector<std::pair<ItemType, int>> granted;
    std::vector<GameResultType> resultLogs;
    int waveMissionTriggers = 0;
};

// SetUp() does not reset these records. A test that calls it again in its own body sees counts and
// messages add up over the runs.
class RecordingScreen final : public IBattleScreen
{
public:
    void ShowResultLayer() override { ++resultShown; }
    void ShowGameMessage(std::string_view text_, float /*duration_*/,
                         GameMessageBgColorType bgColor_) override
    {
        // The text arrives as a view, so it is copied into a string that stays valid after the
        // call.
        messages.emplace_back(std::string(text_), bgColor_);
    }
    bool OpenTutorialPopup(std::function<void()> onClosed_) override
    {
        // By default the popup counts as not opened: the callback is dropped and the caller gets
        // false. With holdTutorial set, the callback is kept and the battle is told that a popup
        // is open, until the test calls tutorialClose itself.
        if (!holdTutorial)
            return false;
        tutorialClose = std::move(onClosed_);
        return true;
    }
    void PlaySound(int soundID_) override { sounds.push_back(soundID_); }
    void SetBlock(bool isBlock_) override { blocked = isBlock_; }

    bool holdTutorial = false;
    std::function<void()> tutorialClose;
    std::vector<std::pair<std::string, GameMessageBgColorType>> messages;
    std::vector<int> sounds;
    int resultShown = 0;
    // Starts as true, so finding false here proves that SetBlock(false) was called.
    bool blocked = true;
};

// The game scene's per-frame forwarding.
class BattleDriver final : public engine::Component
{
public:
    void FixedUpdate() override { GameManager::instance().FixedUpdateCustom(); }
    void Update() override { GameManager::instance().UpdateCustom(); }
    void LateUpdate() override { GameManager::instance().LateUpdateCustom(); }
};

class BattleFixture : public ::testing::Test
{
protected:
    // What was logged since the test began.
    test::ScopedLogCapture log;

    void SetUp() override
    {
        WorldOptions options;
        options.tables = WorldTables::FilesBelowTableDatas(BattleTableFiles());
        options.managers = {ManagerStep::TABLE, ManagerStep::OBJECT_POOLS};
        // A fixed step makes every run see the same clock values, which the timing checks and the
        // replay depend on.
        options.frameSeconds = 1.0 / 30.0;
        options.onEngine = [](engine::Engine& engine_)
        {
            engine_.GetScene().CreateObject("battle")->AddComponent<BattleDriver>();
        };
        _world = std::make_unique<GameWorld>(std::move(options));
        _world->Start();
        // Gives each test the same random sequence. A test that wants another one must seed after
        // SetUp(), or this line overwrites its choice.
        engine::Random::Seed(7);
        // The cards come from the tables, so this has to wait until the world has started and
        // loaded them.
        player.Build();
        GameManager::instance().SetPlayer(&player);
        GameManager::instance().SetScreen(&screen);
    }

    void TearDown() override
    {
        // A test that never started a battle has no scene to end.
        if (_sceneStarted)
            GameManager::instance().EndGameScene(field);
        _world.reset();
    }

    // Replaces the tables (the test's own files, named below TableDatas/).
    void LoadTables(std::map<std::string, std::string> files_)
    {
        // Takes the whole set of tables, not a patch: copy BattleTableFiles(), change the entries
        // you need and pass the result.
        TableManager::instance().UnInitialize();
        TableManager::instance().Initialize(WorldTables::FilesBelowTableDatas(files_).Source());
    }

    // Creates the game logic of a stage and starts the scene around it (PREPARE, START, IN_GAME).
    void StartBattle(int worldMapID_)
    {
        GameManager& game = GameManager::instance();
        const WorldMapTableInfo* info = TableManager::instance().worldMapTable()->GetInfo(worldMapID_);
        // A fatal assertion leaves only this helper, not the calling test, which would then go on
        // without a game logic.
        ASSERT_NE(info, nullptr);
        // The mode of the stage decides which logic is created. It must be installed before
        // gameLogic() is used on the next line, and it must know its stage before the scene
        // begins.
        game.SetGameLogic(game.CreateGameLogic(info->modeType()));
        game.gameLogic()->SetWorldMapInfo(info);
        game.BeginGameScene(field);
        _sceneStarted = true;
    }

    // Steps frames until the predicate holds; false after maxFrames_.
    bool StepUntil(const std::function<bool()>& predicate_, int maxFrames_ = 20000)
    {
        return _world->StepUntil(predicate_, maxFrames_);
    }
    void StepSeconds(double seconds_)
    {
        // Runs whole frames until the clock has reached the end, so the wait is rounded up: 0.55
        // seconds at 30 frames a second is 16.5 frames and takes 17, about 0.567 seconds.
        const double end = engineRef().GetTime().time() + seconds_;
        while (engineRef().GetTime().time() < end)
            _world->Frame();
    }

    // Dereferences without a check, as do turns() and Monster(), so call them only after
    // StartBattle().
    GameLogicAbstract& logic() { return *GameManager::instance().gameLogic(); }
    TurnLogic& turns() { return *logic().turnLogic(); }
    TileSearcher& board() { return field.tileSearcher(); }
    bool IsPhase(TurnLogicStateType phase_) { return turns().turnLogicState() == phase_; }

    // Plays a card as the card board does: 1 MP, then the unit on the tile.
    AvatarUnit* Play(int cardID_, int y_)
    {
        // Cards enter in column 0. If the tile is missing or refuses the spawn, the result is null
        // and no MP is spent. Whether there is enough MP is not checked here; that is left to the
        // caller.
        TileView* tile = board().GetTile(0, y_);
        if (tile == nullptr || tile->CanSpawn(TileType::PLAYER_SPAWNER, false) != SpawnResultType::POSSIBLE)
            return nullptr;
        logic().AddMp(-1.0f);
        return tile->OnSpawn(player.Card(cardID_));
    }
    // A unit on any tile, without MP (the respawn's way for monsters).
    AvatarUnit* Put(CardData* card_, int x_, int y_) { return board().GetTile(x_, y_)->OnSpawn(card_); }
    CardData* Monster(int id_) { return turns().GetEnemyCardData(id_); }

    TestPlayer player;
    RecordingScreen screen;
    BattleField field;

private:
    std::unique_ptr<GameWorld> _world;
    bool _sceneStarted = false;

protected:
    // Valid only between SetUp() and TearDown(), which destroys the world.
    engine::Engine& engineRef() { return _world->engine(); }
    GameWorld& world() { return *_world; }
};

} // namespace mf::test
