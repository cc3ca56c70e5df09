/*
 * Holds a player's progress with one character and answers questions about its cards by grade.
 * Initialize sets the defaults and reads the equip flag, ResetData overlays a saved record, and
 * AddCard then files cards under their grade. Changes to pieces, level or ownership run through
 * _QueueWrite, while the equip flag goes straight to local preferences. Stats add a card row to
 * the level-up row of the requested grade and level, so callers can ask about a level not yet
 * reached.
 */
#include "battle/CardGroupData.h"

#include "app/LocalPrefsManager.h"
#include "app/LogManager.h"
#include "battle/CardData.h"
#include "tables/AITables.h"
#include "tables/CardLevelUpInfoTable.h"
#include "tables/CharacterCardTable.h"
#include "tables/TableManager.h"
#include "user/IOProcessManager.h"
#include "user/LocalRecords.h"

namespace mf
{

namespace
{

// Pieces asked for when the table has no grade 1 row for the current level.
constexpr int MISSING_LEVEL_UP_AMOUNT = 100;

// Picks one stat from a level-up row (isLevelUp_) or a card row.
template <int STAT> int PickStat(const void* row_, bool isLevelUp_)
{
    const auto pick = [](const auto& row_)
    {
        if constexpr (STAT == 0)
            return row_.hp();
        else if constexpr (STAT == 1)
            return row_.atk();
        else if constexpr (STAT == 2)
            return row_.critical();
        else
            return row_.avoid();
    };
    // The void pointer carries no type, so the flag must match the row really passed; a wrong flag
    // would read one class as the other.
    return isLevelUp_ ? pick(*static_cast<const CardLevelUpInfoTableInfo*>(row_))
                      : pick(*static_cast<const CharacterCardTableInfo*>(row_));
}

} // namespace

void CardGroupData::Initialize(int groupID_, bool isSyncIOP_)
{
    _groupID = groupID_;
    _isOwned = false;
    _level = 1;
    _pieceAmount = 0;
    _isSyncIOP = isSyncIOP_;
    // The equip flag is stored per group id, so _groupID has to be set before this key is built.
    _isEquip = LocalPrefsManager::instance().LoadBoolData(
        LocalPrefsManager::ItemKey(LocalPrefsManager::Key::CARD_EQUIP, _groupID), false, true);
}

void CardGroupData::UnInitialize()
{
    // The map only borrows its cards, so clearing it deletes none of them.
    _cardDataDic.clear();
    delegateChangePieceAmount = nullptr;
    delegateChangeLevel = nullptr;
}

void CardGroupData::ResetData(const IOPCardGroupData* record_)
{
    if (record_ == nullptr)
        return;
    // The fields are set directly, without the change delegates and without a queued write,
    // because the values come from the saved record itself.
    _level = record_->level;
    _pieceAmount = record_->pieceAmount;
    _isOwned = record_->isOwned;
    _isSyncIOP = true;
}

void CardGroupData::_QueueWrite()
{
    // Cleared before the write is queued, and it stays false until CompleteSyncIOP or ResetData
    // sets it again.
    _isSyncIOP = false;
    IOProcessManager::instance().WriteData(IOProcessType::CARD_GROUP, nullptr);
}

void CardGroupData::AddPieceAmount(int delta_)
{
    // Delegates get the change and the new total: from 7 pieces, a delta of -5 reports -5 and 2.
    // They run before the write is queued.
    _pieceAmount += delta_;
    if (delegateChangePieceAmount)
        delegateChangePieceAmount(delta_, _pieceAmount);
    _QueueWrite();
}

void CardGroupData::AddLevel(int delta_)
{
    _level += delta_;
    if (delegateChangeLevel)
        delegateChangeLevel(delta_, _level);
    _QueueWrite();
}

// Saved on the device alone, so this neither clears _isSyncIOP nor queues a card-group write.
void CardGroupData::ChangeEquip(bool isEquip_)
{
    _isEquip = isEquip_;
    LocalPrefsManager::instance().SaveBoolData(
        LocalPrefsManager::ItemKey(LocalPrefsManager::Key::CARD_EQUIP, _groupID), _isEquip, true);
}

void CardGroupData::OnOwned()
{
    _isOwned = true;
    _QueueWrite();
}

void CardGroupData::AddCard(CardData* cardData_)
{
    if (cardData_ == nullptr)
    {
        LogManager::LogError("CardGroupData::AddCardGroup cardData is null.");
        return;
    }
    const CharacterCardTableInfo* info = cardData_->cardInfo();
    if (info == nullptr)
    {
        LogManager::LogError("CardGroupData::AddCardGroup cardInfo is null.");
        return;
    }
    if (info->groupID() != _groupID)
    {
        LogManager::LogError(
            "CardGroupData::AddCardGroup groupID is invalid. groupID : {0}, cardGroupID : {1}, cardID : {2}",
            _groupID, info->groupID(), info->id());
        return;
    }
    // The first card of a grade wins; a second one is logged and dropped instead of replacing it.
    if (_cardDataDic.contains(info->grade()))
    {
        LogManager::LogError(
            "CardGroupData::AddCardGroup This grade already exists. grade : {0}, cardID : {1}", info->grade(),
            info->id());
        return;
    }
    _cardDataDic.emplace(info->grade(), cardData_);
}

void CardGroupData::RemoveCard(CardData* cardData_)
{
    if (cardData_ == nullptr || cardData_->cardInfo() == nullptr)
        return;
    const auto found = _cardDataDic.find(cardData_->cardInfo()->grade());
    // The pointer is compared as well, so a card that AddCard turned away cannot remove the
    // accepted one of the same grade.
    if (found != _cardDataDic.end() && found->second == cardData_)
        _cardDataDic.erase(found);
}

CardData* CardGroupData::GetCard(int grade_) const
{
    const auto found = _cardDataDic.find(grade_);
    return found != _cardDataDic.end() ? found->second : nullptr;
}

int CardGroupData::GetCost() const
{
    // The grade 1 card speaks for the whole group, here and in GetJobType; without it the cost is
    // INVALID_COST.
    const CardData* card = GetCard(1);
    return card != nullptr && card->cardInfo() != nullptr ? card->cardInfo()->cost() : INVALID_COST;
}

const CardLevelUpInfoTableInfo* CardGroupData::GetCardLevelUpInfo(int grade_, int level_) const
{
    const CardLevelUpInfoTable* table = TableManager::instance().cardLevelUpInfoTable();
    return table != nullptr ? table->GetInfo(_groupID, grade_, level_) : nullptr;
}

int CardGroupData::GetLevelUpAmount() const
{
    // Looks up the row of the current level, not of the next one, and again uses grade 1 for the
    // group.
    const CardLevelUpInfoTableInfo* info = GetCardLevelUpInfo(1, _level);
    return info != nullptr ? info->levelupCount() : MISSING_LEVEL_UP_AMOUNT;
}

int CardGroupData::GetMaxLevel() const
{
    const CardLevelUpInfoTable* table = TableManager::instance().cardLevelUpInfoTable();
    return table != nullptr ? table->GetMaxLevel(_groupID) : 1;
}

// Shared body of the four stat getters. Each passes its own PickStat instance, called once for
// either kind of row, and a name used only in the log.
int CardGroupData::_GetStat(int grade_, int level_, const char* name_, int (*pick_)(const void*, bool)) const
{
    const CardData* card = GetCard(grade_);
    const CardLevelUpInfoTableInfo* levelUp = GetCardLevelUpInfo(grade_, level_);
    // Both rows are required: a missing level-up row gives 0 here, whereas CardData falls back to
    // the card row alone.
    if (card == nullptr || card->cardInfo() == nullptr || levelUp == nullptr)
    {
        LogManager::LogError("CardGroup::{0} cardGroupData is null. grade : {1}, level : {2}", name_, grade_,
                             level_);
        return 0;
    }
    // A level-up row with 5 attack and a card row with 30 give 35.
    return pick_(levelUp, true) + pick_(card->cardInfo(), false);
}

int CardGroupData::GetHP(int grade_, int level_) const
{
    return _GetStat(grade_, level_, "GetHP", &PickStat<0>);
}

int CardGroupData::GetAttack(int grade_, int level_) const
{
    return _GetStat(grade_, level_, "GetAttack", &PickStat<1>);
}

int CardGroupData::GetCritical(int grade_, int level_) const
{
    return _GetStat(grade_, level_, "GetCritical", &PickStat<2>);
}

int CardGroupData::GetAvoid(int grade_, int level_) const
{
    return _GetStat(grade_, level_, "GetAvoid", &PickStat<3>);
}

AIJobType CardGroupData::GetJobType() const
{
    const CardData* card = GetCard(1);
    return card != nullptr && card->aiAtkInfo() != nullptr ? card->aiAtkInfo()->jobType() : AIJobType::NONE;
}

} // namespace mf
