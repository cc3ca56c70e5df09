/*
 * Lends units out of a pool and keeps track of which are on the field. GetUnit takes the front
 * unit of the queue, puts it in the list of its card's side and loads the card; RestoreUnit undoes
 * this and queues the unit at the back. Calls that reach every unit walk a copy of the lists,
 * because a unit may die and be restored during its own call, which erases it from the list behind
 * it.
 */
#include "battle/AvatarManager.h"

#include "app/LogManager.h"
#include "battle/AvatarUnit.h"
#include "battle/CardData.h"
#include "battle/GameManager.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/TableManager.h"

#include <algorithm>

namespace mf
{

AvatarManager& AvatarManager::instance()
{
    static AvatarManager manager;
    return manager;
}

void AvatarManager::Initialize()
{
    // Tearing down first lets a second call start from an empty pool instead of adding to the old
    // one.
    UnInitialize();
    _avatarTestData = AvatarTestData{};
    const ConstTable* constTable = TableManager::instance().constTable();
    // Without a const table the pool starts empty and GetUnit grows it on demand. A 5 by 4 board
    // would give 20 units.
    const int count = constTable != nullptr ? std::max(0, constTable->tileX() * constTable->tileY()) : 0;
    _units.reserve(static_cast<std::size_t>(count));
    _playerActiveUnitList.reserve(static_cast<std::size_t>(count));
    _monsterActiveUnitList.reserve(static_cast<std::size_t>(count));
    _totalActiveFieldUnitList.reserve(static_cast<std::size_t>(count));
    // The two extra places are for the bases, which the snapshot appends after the field units.
    _frameUnitList.reserve(static_cast<std::size_t>(count) + 2);
    for (int i = 0; i < count; ++i)
        _unitPoolQueue.push_back(_NewPooledUnit());
    _lastAvatarUID = 0;
}

// One unit per tile is not always enough: a dying unit has left its tile but is not back in the pool
// until its dying state ends. Then the pool grows, rather than lose the spawn and the card paid for.
AvatarUnit* AvatarManager::_NewPooledUnit()
{
    AvatarUnit* unit = _units.emplace_back(std::make_unique<AvatarUnit>()).get();
    unit->Initialize();
    unit->SetActive(false);
    return unit;
}

void AvatarManager::UnInitialize()
{
    for (auto& unit : _units)
        unit->UnInitialize();
    _units.clear();
    _unitPoolQueue.clear();
    _playerActiveUnitList.clear();
    _monsterActiveUnitList.clear();
    _totalActiveFieldUnitList.clear();
    _frameUnitList.clear();
    _playerBaseUnit = nullptr;
    _monsterBaseUnit = nullptr;
    _lastAvatarUID = 0;
}

AvatarUnit* AvatarManager::GetUnit(CardData* cardData_)
{
    if (cardData_ == nullptr)
    {
        LogManager::LogError("AvatarManager::GetUnit cardData_ is null.");
        return nullptr;
    }
    if (_unitPoolQueue.empty())
        _unitPoolQueue.push_back(_NewPooledUnit());
    AvatarUnit* unit = _unitPoolQueue.front();
    const CharacterCardType type =
        cardData_->cardInfo() != nullptr ? cardData_->cardInfo()->type() : CharacterCardType::NONE;
    // A card of another type joins neither list, yet the caller still gets a unit for it.
    std::vector<AvatarUnit*>* list = type == CharacterCardType::CHARACTER ? &_playerActiveUnitList
                                     : type == CharacterCardType::MONSTER ? &_monsterActiveUnitList
                                                                          : nullptr;
    if (list != nullptr)
    {
        // A queued unit should never be in a field list too. If it is, the call fails before the
        // queue is touched, so the unit stays at the front.
        if (std::find(list->begin(), list->end(), unit) != list->end())
        {
            LogManager::LogError(list == &_playerActiveUnitList
                                     ? "AvatarManager::GetUnit _activeUnitList already has unit."
                                     : "AvatarManager::GetUnit _monsterActiveUnitList already has unit.");
            return nullptr;
        }
        list->push_back(unit);
    }
    _unitPoolQueue.pop_front();
    unit->SetAlpha(1.0f);
    // Counting up before use makes the first id 1, so 0 stays free to mean invalid. The count
    // restarts with Initialize, not when a unit is reused.
    unit->SetUniqueID(++_lastAvatarUID);
    unit->ResetData(cardData_);
    return unit;
}

void AvatarManager::RestoreUnit(AvatarUnit* unit_)
{
    // Restoring a unit twice does nothing the second time. Were it queued twice, two cards could
    // be given the same unit.
    if (unit_ == nullptr ||
        std::find(_unitPoolQueue.begin(), _unitPoolQueue.end(), unit_) != _unitPoolQueue.end())
        return;
    unit_->SetUniqueID(INVALID_AVATAR_UID);
    unit_->SetActive(false);
    GameManager::instance().screen().OnUnitReleased(*unit_);
    _unitPoolQueue.push_back(unit_);
    // The unit's side is not looked up; both lists are searched, and erasing keeps the order of
    // the remaining units.
    for (std::vector<AvatarUnit*>* list : {&_playerActiveUnitList, &_monsterActiveUnitList})
    {
        const auto found = std::find(list->begin(), list->end(), unit_);
        if (found != list->end())
            list->erase(found);
    }
}

void AvatarManager::SetBaseUnit(AvatarUnit* playerBase_, AvatarUnit* monsterBase_)
{
    _playerBaseUnit = playerBase_;
    _monsterBaseUnit = monsterBase_;
}

void AvatarManager::_SnapshotUnits(std::vector<AvatarUnit*>& list_) const
{
    // The order is player units, monsters, player base, monster base, so it also decides who acts
    // first within a frame.
    list_.assign(_playerActiveUnitList.begin(), _playerActiveUnitList.end());
    list_.insert(list_.end(), _monsterActiveUnitList.begin(), _monsterActiveUnitList.end());
    if (_playerBaseUnit != nullptr)
        list_.push_back(_playerBaseUnit);
    if (_monsterBaseUnit != nullptr)
        list_.push_back(_monsterBaseUnit);
}

void AvatarManager::EnterTurnLogic(TurnLogicStateType phase_)
{
    // A phase change may come from inside a unit's frame call: keep the frame's list apart.
    std::vector<AvatarUnit*> units;
    _SnapshotUnits(units);
    for (AvatarUnit* unit : units)
        unit->EnterTurnLogic(phase_);
}

void AvatarManager::RefreshAllAvatar()
{
    std::vector<AvatarUnit*> units;
    _SnapshotUnits(units);
    for (AvatarUnit* unit : units)
        unit->Refresh();
}

void AvatarManager::GetActiveUnitList(bool isPlayer_, bool isIncludeBase_,
                                      std::vector<AvatarUnit*>& list_) const
{
    const std::vector<AvatarUnit*>& source = isPlayer_ ? _playerActiveUnitList : _monsterActiveUnitList;
    list_.assign(source.begin(), source.end());
    AvatarUnit* base = isPlayer_ ? _playerBaseUnit : _monsterBaseUnit;
    if (isIncludeBase_ && base != nullptr)
        list_.push_back(base);
}

const std::vector<AvatarUnit*>& AvatarManager::GetTotalActiveFieldAvatarUnit()
{
    // The list is rebuilt on each call, and the returned reference shows the new content after the
    // next one. Bases are left out.
    _totalActiveFieldUnitList.assign(_playerActiveUnitList.begin(), _playerActiveUnitList.end());
    _totalActiveFieldUnitList.insert(_totalActiveFieldUnitList.end(), _monsterActiveUnitList.begin(),
                                     _monsterActiveUnitList.end());
    return _totalActiveFieldUnitList;
}

// A unit handed back to the pool during the frame is skipped by its isDeath; one spawned during the
// frame starts with the next.
void AvatarManager::UpdateUnits()
{
    _SnapshotUnits(_frameUnitList);
    for (AvatarUnit* unit : _frameUnitList)
        unit->UpdateUnit();
}

void AvatarManager::LateUpdateUnits()
{
    // A fresh snapshot is needed because the update pass may have spawned or restored units.
    _SnapshotUnits(_frameUnitList);
    for (AvatarUnit* unit : _frameUnitList)
        unit->LateUpdateUnit();
}

} // namespace mf
