#pragma once
// One character as the player holds it: level, pieces, ownership, the equip flag (kept on the device)
// and the card of each grade. Every change that must be saved clears isSyncIOP and queues a write of
// the card-group record.

#include "tables/GameEnums.h"

#include <functional>
#include <map>

namespace mf
{

class CardData;
class CardLevelUpInfoTableInfo;
struct IOPCardGroupData;

class CardGroupData
{
public:
    static constexpr int INVALID_COST = -1;
    using ChangeDelegate = std::function<void(int delta_, int value_)>;

    void Initialize(int groupID_, bool isSyncIOP_);
    void UnInitialize();
    // Level, pieces and ownership from a saved record; a null record changes nothing.
    void ResetData(const IOPCardGroupData* record_);

    void AddPieceAmount(int delta_);
    void AddLevel(int delta_);
    void ChangeEquip(bool isEquip_);
    void OnOwned();
    void CompleteSyncIOP() { _isSyncIOP = true; }

    void AddCard(CardData* cardData_);
    void RemoveCard(CardData* cardData_);
    CardData* GetCard(int grade_) const;

    int GetCost() const;
    const CardLevelUpInfoTableInfo* GetCardLevelUpInfo(int grade_, int level_) const;
    int GetLevelUpAmount() const;
    int GetMaxLevel() const;
    int GetAttack(int grade_, int level_) const;
    int GetHP(int grade_, int level_) const;
    int GetCritical(int grade_, int level_) const;
    int GetAvoid(int grade_, int level_) const;
    AIJobType GetJobType() const;

    int groupID() const { return _groupID; }
    int level() const { return _level; }
    int pieceAmount() const { return _pieceAmount; }
    bool isEquip() const { return _isEquip; }
    bool isOwned() const { return _isOwned; }
    bool isSyncIOP() const { return _isSyncIOP; }
    const std::map<int, CardData*>& cardDataDic() const { return _cardDataDic; }

    ChangeDelegate delegateChangePieceAmount;
    ChangeDelegate delegateChangeLevel;

private:
    int _GetStat(int grade_, int level_, const char* name_, int (*pick_)(const void*, bool)) const;
    void _QueueWrite();

    int _groupID = -1;
    int _level = 1;
    int _pieceAmount = 0;
    bool _isEquip = false;
    bool _isOwned = false;
    bool _isSyncIOP = true;
    std::map<int, CardData*> _cardDataDic;
};

} // namespace mf
