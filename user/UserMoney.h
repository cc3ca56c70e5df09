#pragma once
// The wallet: gold and gems. Every change calls its handler and queues a write of the money record.

#include "battle/GameReward.h"
#include "user/GameData.h"
#include "user/LocalRecords.h"

#include <functional>

namespace mf
{

class UserMoney final : public GameData
{
public:
    using ChangeDelegate = std::function<void(int amount_, int total_)>;

    void AddGold(int amount_);
    void AddGem(int amount_);
    void AddData(const GameReward::Data& data_);
    void AddData(ItemType itemType_, int amount_);
    bool IsSufficiency(ItemType itemType_, int amount_) const;
    // Sets both without handlers and without a write; a null record does nothing.
    void ResetFromServer(const IOPMoneyData* data_);
    IOPMoneyData GetLocalRecord() const { return {_gold, _gem}; }
    boost::json::object GetParam() const override;
    void UnInitilaize();

    int gold() const { return _gold; }
    int gem() const { return _gem; }

    ChangeDelegate delegateChangeGold;
    ChangeDelegate delegateChangeGem;

private:
    int _gold = 0;
    int _gem = 0;
};

} // namespace mf
