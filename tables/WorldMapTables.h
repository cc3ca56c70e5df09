/*
 * Rows of two tables, with the lookups each table builds over them. A row describes its columns
 * through Columns() and is read through getters; the table gets the loaded rows in _IndexRows,
 * where it can prepare what its queries need. The stage table holds plain pointers to rows, so
 * those answers last no longer than the rows do. A wave plan is stored as four parallel columns
 * and read by turn, which works only after Initialize() has built the turn list.
 */
#pragma once
// The playable stages (scenario chapters and the ranking battle) and their enemy wave plans.

#include "tables/GameEnums.h"
#include "tables/MultiKeyDictionary.h"
#include "tables/Table.h"

#include <vector>

namespace mf
{

class WorldMapTableInfo : public ITableInfo
{
public:
    int GetID() const override { return _id; }
    int id() const { return _id; }
    int respawnID() const { return _respawnID; }
    int chapter() const { return _chapter; }
    int stage() const { return _stage; }
    int rewardID() const { return _rewardID; }
    GameModeType modeType() const { return _modeType; }
    // The optional keeps a missing list apart from an empty one, so test it before reading the
    // vector.
    const std::optional<std::vector<int>>& winRewardIDs() const { return _winRewardIDs; }
    const std::optional<std::vector<int>>& loseRewardIDs() const { return _loseRewardIDs; }
    int myBaseHP() const { return _myBaseHP; }
    int enemyBaseHP() const { return _enemyBaseHP; }
    int totalWave() const { return _totalWave; }
    int bgResourceID() const { return _bgResourceID; }
    int bgShadowResourceID() const { return _bgShadowResourceID; }
    int buffID() const { return _buffID; }
    int GetWinRewardIDsLength() const;
    int GetLoseRewardIDsLength() const;
    int GetWinRewardID(int index_) const;
    int GetLoseRewardID(int index_) const;

    static std::span<const TableColumn> Columns();

private:
    // What a row holds before any column is read: ids at -1, chapter and stage at 1.
    int _id = -1;
    int _respawnID = -1;
    int _chapter = 1;
    int _stage = 1;
    int _rewardID = -1;
    GameModeType _modeType = GameModeType::SCENARIO;
    std::optional<std::vector<int>> _winRewardIDs;
    std::optional<std::vector<int>> _loseRewardIDs;
    int _myBaseHP = 100;
    int _enemyBaseHP = 100;
    int _totalWave = 5;
    int _bgResourceID = -1;
    int _bgShadowResourceID = -1;
    int _buffID = -1;
};

class WorldMapTable final : public Table<WorldMapTableInfo>
{
public:
    const Info* GetScenarioInfo(int chapter_, int stage_) const;
    bool HasScenarioChapter(int chapter_) const;
    bool HasScenarioStage(int chapter_, int stage_) const;
    int GetScenarioMaxStage(int chapter_) const;
    const Info* rankingBattleInfo() const { return _rankingBattleInfo; }
    int maxChapter() const { return _maxChapter; }

protected:
    void _IndexRows(std::span<Info> rows_) override;
    void _OnUnInitialize() override;

private:
    // Two int keys lead to a row. The pointers do not own it, so they must be dropped when the
    // rows go.
    MultiKeyDictionary<int, int, const Info*> _scenarioInfoDicByChapter;
    // Stays null until a row is indexed here, so callers of rankingBattleInfo() have to allow for
    // null.
    const Info* _rankingBattleInfo = nullptr;
    // 0 means that no chapter has been indexed, since a row's chapter starts at 1.
    int _maxChapter = 0;
};

class RespawnTableInfo : public ITableInfo
{
public:
    // The monster card ids of one turn, spawner 1 to 4.
    class SpawnInfo
    {
    public:
        // Taken by value and moved, so a caller that passes a temporary pays for no copy.
        explicit SpawnInfo(std::vector<int> ids_) : _spawnCharacterCardIDList(std::move(ids_)) {}
        const std::vector<int>& spawnCharacterCardIDList() const { return _spawnCharacterCardIDList; }

    private:
        std::vector<int> _spawnCharacterCardIDList;
    };

    int GetID() const override { return _id; }
    int id() const { return _id; }
    GameModeType modeType() const { return _modeType; }
    int GetSpawn1Length() const;
    int GetSpawn2Length() const;
    int GetSpawn3Length() const;
    int GetSpawn4Length() const;
    int GetSpawn1(int index_) const;
    int GetSpawn2(int index_) const;
    int GetSpawn3(int index_) const;
    int GetSpawn4(int index_) const;

    // Builds the turn map; a plan whose four arrays differ in length gets no turns and a message.
    void Initialize();
    // The four card ids of a turn (counted from 1), or null when the plan has no such turn.
    const std::vector<int>* GetSpawnCharacterCardIDList(int turnNumber_) const;
    // 0 before Initialize() and for a rejected plan.
    int turnCount() const { return static_cast<int>(_spawnInfoDic.size()); }

    static std::span<const TableColumn> Columns();

private:
    int _id = -1;
    // One column per spawner, one element per turn. With {11,12}, {21,22}, {31,32} and {41,42},
    // turn 2 is 12, 22, 32, 42.
    std::optional<std::vector<int>> _spawn1;
    std::optional<std::vector<int>> _spawn2;
    std::optional<std::vector<int>> _spawn3;
    std::optional<std::vector<int>> _spawn4;
    GameModeType _modeType = GameModeType::SCENARIO;
    std::vector<SpawnInfo> _spawnInfoDic; // turn n at index n - 1
};

class RespawnTable final : public Table<RespawnTableInfo>
{
public:
    // Differs from the -1 that an unset row id holds, so the two cannot be tested the same way.
    static constexpr int INVALID_SPAWN_CHARACTER_ID = 0;

protected:
    // The rows come in non-const, which is what allows a call such as Initialize() on them.
    void _IndexRows(std::span<Info> rows_) override;
};

} // namespace mf
