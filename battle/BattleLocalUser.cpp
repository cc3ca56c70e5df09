/*
 * Forwards a battle's requests to the local user, looked up afresh on each call, and its result
 * log and wave mission signal to two connectable callbacks. Without a user, queries give an empty
 * list or 0 and the other requests are dropped, each with an error logged under the caller's name.
 */
#include "battle/BattleLocalUser.h"

#include "app/LogManager.h"
#include "battle/GameManager.h"
#include "battle/GameReward.h"
#include "user/UserCardInventory.h"
#include "user/UserManager.h"
#include "user/UserMission.h"

namespace mf
{

namespace
{
UserLocal* LocalUser(const char* caller_)
{
    UserLocal* user = UserManager::instance().localUser();
    if (user == nullptr)
        LogManager::LogError("BattleLocalUser::{0} localUser is null.", caller_);
    return user;
}
} // namespace

const std::vector<CardData*>& BattleLocalUser::GetInventoryCards() const
{
    // The returned reference is to this member, so each call replaces what an earlier caller still
    // holds. Copy the list to keep it.
    _cardList.clear();
    const UserLocal* user = LocalUser("GetInventoryCards");
    if (user == nullptr || user->cardInventory() == nullptr)
        return _cardList;
    // The inventory keeps ownership of the cards; the list holds plain pointers that are valid
    // only as long as the inventory keeps them.
    for (const auto& [id, card] : user->cardInventory()->GetCardEnumerator())
        _cardList.push_back(card.get());
    return _cardList;
}

int BattleLocalUser::GetEquipCardGroupCount() const
{
    const UserLocal* user = LocalUser("GetEquipCardGroupCount");
    return user != nullptr && user->cardInventory() != nullptr ? user->cardInventory()->GetEquipCardCount()
                                                               : 0;
}

void BattleLocalUser::ClearGameScenario(int chapter_, int stage_)
{
    if (UserLocal* user = LocalUser("ClearGameScenario"))
        user->mission().ClearGameScenario(chapter_, stage_);
}

void BattleLocalUser::ClearGameWave(int turnNumber_)
{
    if (UserLocal* user = LocalUser("ClearGameWave"))
        user->mission().ClearGameWave(turnNumber_, GameManager::instance().lastReplay());
}

void BattleLocalUser::AddRewardData(GameReward& reward_)
{
    if (UserLocal* user = LocalUser("AddRewardData"))
        user->AddRewardData(&reward_);
}

void BattleLocalUser::SendGameResultLog(GameResultType resultType_)
{
    // Calling an empty std::function throws, so an unconnected callback is tested for and logged
    // instead.
    if (gameResultLog)
        gameResultLog(resultType_);
    else
        LogManager::LogError("BattleLocalUser::SendGameResultLog no backend log is connected. result : {0}",
                             resultType_);
}

void BattleLocalUser::TriggerWaveMissionClear()
{
    if (waveMissionClear)
        waveMissionClear();
    else
        LogManager::LogError("BattleLocalUser::TriggerWaveMissionClear no quest manager is connected.");
}

} // namespace mf
