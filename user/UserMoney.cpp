/*
 * Keeps both balances in step with their listeners and the saved record: a change updates the
 * balance, then calls its handler if set, then requests a MONEY write. Adding never checks the
 * balance, so a negative amount needs IsSufficiency first.
 */
#include "user/UserMoney.h"

#include "app/LogManager.h"
#include "user/IOProcessManager.h"

#include <boost/json/object.hpp>

namespace mf
{

void UserMoney::AddGold(int amount_)
{
    // Added before the handler runs, so 100 gold plus 20 reports (20, 120).
    _gold += amount_;
    if (delegateChangeGold)
        delegateChangeGold(amount_, _gold);
    IOProcessManager::instance().WriteData(IOProcessType::MONEY, nullptr);
}

void UserMoney::AddGem(int amount_)
{
    _gem += amount_;
    if (delegateChangeGem)
        delegateChangeGem(amount_, _gem);
    IOProcessManager::instance().WriteData(IOProcessType::MONEY, nullptr);
}

void UserMoney::AddData(const GameReward::Data& data_)
{
    AddData(data_.itemType, data_.count);
}

void UserMoney::AddData(ItemType itemType_, int amount_)
{
    // Other item types change nothing and trigger neither handler nor write.
    if (itemType_ == ItemType::GOLD)
        AddGold(amount_);
    else if (itemType_ == ItemType::GEM)
        AddGem(amount_);
}

bool UserMoney::IsSufficiency(ItemType itemType_, int amount_) const
{
    switch (itemType_)
    {
    case ItemType::GOLD:
        return _gold >= amount_;
    case ItemType::GEM:
        return _gem >= amount_;
    default:
        LogManager::LogError("UserMoney::IsSufficiency itemType is Invalid. itemType : {0}", itemType_);
        return false;
    }
}

void UserMoney::ResetFromServer(const IOPMoneyData* data_)
{
    if (data_ == nullptr)
        return;
    _gold = data_->gold;
    _gem = data_->gem;
}

boost::json::object UserMoney::GetParam() const
{
    boost::json::object param;
    param["gold"] = _gold;
    param["gem"] = _gem;
    return param;
}

void UserMoney::UnInitilaize()
{
    // Later changes then skip the handlers; the balances stay as they are.
    delegateChangeGold = nullptr;
    delegateChangeGem = nullptr;
}

} // namespace mf
