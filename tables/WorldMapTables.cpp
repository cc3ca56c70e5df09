/*
 * Gives world map and respawn rows their columns and the lookups built on them. World map rows are
 * indexed by chapter and stage for scenario mode, with one further pointer for the ranking battle.
 * Respawn rows turn their four spawn columns into one card list per turn. The indexes hold
 * pointers to rows, so they are usable only while those rows stay in place, and _OnUnInitialize
 * drops them.
 */
#include "tables/WorldMapTables.h"

#include "tables/ArrayCells.h"
#include "tables/TableCells.h"
#include "tables/TableLog.h"

#include <algorithm>

namespace mf
{

std::span<const TableColumn> WorldMapTableInfo::Columns()
{
    using I = WorldMapTableInfo;
    static const TableColumn columns[] = {
        MakeColumn<&I::_id>("ID"),
        MakeColumn<&I::_respawnID>("RespawnID"),
        MakeColumn<&I::_chapter>("Chapter"),
        MakeColumn<&I::_stage>("Stage"),
        MakeColumn<&I::_rewardID>("RewardID"),
        MakeColumn<&I::_modeType>("ModeType"),
        MakeColumn<&I::_winRewardIDs>("WinRewardIDs"),
        MakeColumn<&I::_loseRewardIDs>("LoseRewardIDs"),
        MakeColumn<&I::_myBaseHP>("MyBaseHP"),
        MakeColumn<&I::_enemyBaseHP>("EnemyBaseHP"),
        MakeColumn<&I::_totalWave>("TotalWave"),
        MakeColumn<&I::_bgResourceID>("BgResourceID"),
        MakeColumn<&I::_bgShadowResourceID>("BgShadowResourceID"),
        MakeColumn<&I::_buffID>("BuffID"),
    };
    return columns;
}

int WorldMapTableInfo::GetWinRewardIDsLength() const
{
    return ArrayLength(_winRewardIDs);
}
int WorldMapTableInfo::GetLoseRewardIDsLength() const
{
    return ArrayLength(_loseRewardIDs);
}
int WorldMapTableInfo::GetWinRewardID(int index_) const
{
    return ArrayElement(_winRewardIDs, index_);
}
int WorldMapTableInfo::GetLoseRewardID(int index_) const
{
    return ArrayElement(_loseRewardIDs, index_);
}

const WorldMapTable::Info* WorldMapTable::GetScenarioInfo(int chapter_, int stage_) const
{
    // The dictionary stores row pointers, so TryGet yields a pointer to a pointer, or null when
    // the pair is absent.
    const Info* const* found = _scenarioInfoDicByChapter.TryGet(chapter_, stage_);
    return found != nullptr ? *found : nullptr;
}

bool WorldMapTable::HasScenarioChapter(int chapter_) const
{
    return _scenarioInfoDicByChapter.Contains(chapter_);
}

bool WorldMapTable::HasScenarioStage(int chapter_, int stage_) const
{
    return _scenarioInfoDicByChapter.ContainsKey(chapter_, stage_);
}

// Gives the highest stage number, not the count: stages 1, 2 and 5 give 5. An unknown chapter
// gives 0.
int WorldMapTable::GetScenarioMaxStage(int chapter_) const
{
    const auto* stages = _scenarioInfoDicByChapter.Find(chapter_);
    if (stages == nullptr)
        return 0;
    int maxStage = 0;
    for (const auto& [stage, info] : *stages)
        maxStage = std::max(maxStage, info->stage());
    return maxStage;
}

void WorldMapTable::_IndexRows(std::span<Info> rows_)
{
    // The largest chapter covers every file of this kind, not only the last one.
    for (const Info& row : rows_)
    {
        _AddInfoIfNew(row);
        // Counted before the duplicate check below, so a scenario row refused there still raises
        // the largest chapter.
        if (row.modeType() == GameModeType::SCENARIO)
            _maxChapter = std::max(_maxChapter, row.chapter());
    }
    for (const Info& row : rows_)
    {
        if (row.modeType() == GameModeType::RANKING_BATTLE)
        {
            // The last ranking battle row wins, also across files, unlike scenario rows, where the
            // first one stays.
            _rankingBattleInfo = &row;
        }
        else if (row.modeType() == GameModeType::SCENARIO)
        {
            // If rows 10 and 11 both have chapter 1, stage 3, row 10 keeps the place and row 11 is
            // logged and left out of this index.
            if (_scenarioInfoDicByChapter.ContainsKey(row.chapter(), row.stage()))
            {
                TableLog::Error(
                    "WorldMapTable::LoadComplete already have the same key. ID : {0}, chapter : {1}, "
                    "stage : {2}",
                    row.id(), row.chapter(), row.stage());
                continue;
            }
            // Stores the address of the row, so the storage behind rows_ must not move while the
            // index is in use.
            _scenarioInfoDicByChapter.Add(row.chapter(), row.stage(), &row);
        }
    }
}

void WorldMapTable::_OnUnInitialize()
{
    _scenarioInfoDicByChapter.Clear();
    _rankingBattleInfo = nullptr;
    // _IndexRows can only raise this value, so without the reset a reload would keep an old,
    // larger chapter.
    _maxChapter = 0;
}

std::span<const TableColumn> RespawnTableInfo::Columns()
{
    using I = RespawnTableInfo;
    static const TableColumn columns[] = {
        MakeColumn<&I::_id>("ID"),         MakeColumn<&I::_spawn1>("Spawn1"),
        MakeColumn<&I::_spawn2>("Spawn2"), MakeColumn<&I::_spawn3>("Spawn3"),
        MakeColumn<&I::_spawn4>("Spawn4"), MakeColumn<&I::_modeType>("ModeType"),
    };
    return columns;
}

int RespawnTableInfo::GetSpawn1Length() const
{
    return ArrayLength(_spawn1);
}
int RespawnTableInfo::GetSpawn2Length() const
{
    return ArrayLength(_spawn2);
}
int RespawnTableInfo::GetSpawn3Length() const
{
    return ArrayLength(_spawn3);
}
int RespawnTableInfo::GetSpawn4Length() const
{
    return ArrayLength(_spawn4);
}
int RespawnTableInfo::GetSpawn1(int index_) const
{
    return ArrayElement(_spawn1, index_);
}
int RespawnTableInfo::GetSpawn2(int index_) const
{
    return ArrayElement(_spawn2, index_);
}
int RespawnTableInfo::GetSpawn3(int index_) const
{
    return ArrayElement(_spawn3, index_);
}
int RespawnTableInfo::GetSpawn4(int index_) const
{
    return ArrayElement(_spawn4, index_);
}

// Turns columns into turns. Spawn1 {1, 2}, Spawn2 {3, 4}, Spawn3 {5, 6} and Spawn4 {7, 8} give {1,
// 3, 5, 7} for turn 1 and {2, 4, 6, 8} for turn 2.
void RespawnTableInfo::Initialize()
{
    // Cleared before the check, so a refused row has no turns at all and a repeated call does not
    // append them twice.
    _spawnInfoDic.clear();
    const int length = GetSpawn1Length();
    // The loop below uses one index for the four arrays, so they must be equally long; a row
    // without any turns is refused too.
    if (length == 0 || GetSpawn2Length() != length || GetSpawn3Length() != length ||
        GetSpawn4Length() != length)
    {
        TableLog::Error(
            "RespawnTable spawn length is different. RespawnID : {0}, Spawn1 : {1}, Spawn2 : {2}, "
            "Spawn3 : {3}, Spawn4 : {4}",
            _id, GetSpawn1Length(), GetSpawn2Length(), GetSpawn3Length(), GetSpawn4Length());
        return;
    }
    _spawnInfoDic.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
        _spawnInfoDic.emplace_back(std::vector<int>{GetSpawn1(i), GetSpawn2(i), GetSpawn3(i), GetSpawn4(i)});
}

const std::vector<int>* RespawnTableInfo::GetSpawnCharacterCardIDList(int turnNumber_) const
{
    // Turns count from 1: with two turns stored, 1 and 2 are found, while 0 and 3 give null.
    if (turnNumber_ < 1 || turnNumber_ > static_cast<int>(_spawnInfoDic.size()))
        return nullptr;
    // Points into the row, so it is valid only until Initialize runs again or the row goes away.
    return &_spawnInfoDic[static_cast<std::size_t>(turnNumber_ - 1)].spawnCharacterCardIDList();
}

void RespawnTable::_IndexRows(std::span<Info> rows_)
{
    for (Info& row : rows_)
    {
        // Writes into the row, which is why rows_ is not const. Each row is prepared just before
        // it is added, so if adding one throws, the rows after it have no turn lists.
        row.Initialize();
        _AddInfoOrThrow(row);
    }
}

// The tables are instantiated here, where their rows are read.
template class Table<WorldMapTableInfo>;
template class Table<RespawnTableInfo>;

} // namespace mf
