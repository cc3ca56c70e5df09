/*
 * Builds and tears down the user's data, pays out rewards and grants the starting deck. UserBase
 * creates the card inventory and then calls the hook in which UserLocal adds its own parts and
 * fills that inventory from the card table. Rewards are sent by item type to the money or to the
 * card inventory. Work that changes several things switches the save pipeline off first and on
 * again at the end.
 */
#include "user/UserLocal.h"

#include "app/LogManager.h"
#include "app/ScreenHooks.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/TableManager.h"
#include "user/IOProcessManager.h"

#include <array>

namespace mf
{

void UserBase::Initialize()
{
    _userID.clear();
    _nickname.clear();
    _cardInventory = std::make_unique<UserCardInventory>();
    // The inventory must exist before the hook runs, because UserLocal adds cards to it there.
    _cardInventory->Initialize();
    _OnInitialize();
}

void UserBase::UnInitialize()
{
    // Teardown mirrors the set-up: the hook runs while the inventory is still there.
    _OnUnInitialize();
    if (_cardInventory)
        _cardInventory->UnInitialize();
    _cardInventory.reset();
}

void UserLocal::_OnInitialize()
{
    _money = std::make_unique<UserMoney>();
    _mail = std::make_unique<UserMail>();
    _mail->Initialize();
    _mission = std::make_unique<UserMission>();
    _mission->Initialize();
    _rank = std::make_unique<UserRank>();
    _rank->Inititalize();
    _firstPlay = false;
    _isLogin = false;
    const CharacterCardTable* cards = TableManager::instance().characterCardTable();
    // Without the card table the user is still complete, just with an empty inventory. That is why
    // the other parts are created first.
    if (cards == nullptr)
        return;
    for (const auto& [id, row] : cards->GetInfoEnumerator())
    {
        // Rows of other types never enter the inventory, so their groups are not created here.
        if (row->type() == CharacterCardType::CHARACTER)
            _cardInventory->AddCard(id);
    }
}

// The parts are shut down but not freed, so money(), mail() and mission() still refer to live
// objects afterwards.
void UserLocal::_OnUnInitialize()
{
    if (_money)
        _money->UnInitilaize();
    if (_mail)
        _mail->UnInitilaize();
    if (_mission)
        _mission->UnInitilaize();
}

void UserLocal::AddRewardData(const GameReward* reward_)
{
    IOProcessManager& pipeline = IOProcessManager::instance();
    pipeline.SetActive(false);
    if (reward_ != nullptr)
    {
        for (const GameReward::Data& data : reward_->rewardDataList())
            AddRewardData(&data);
    }
    // Stands outside the null check, as does the switch-off, so the two calls pair up even when
    // there is no reward.
    pipeline.SetActive(true);
}

void UserLocal::AddRewardData(const GameReward::Data* data_)
{
    if (data_ == nullptr)
        return;
    switch (data_->itemType)
    {
    case ItemType::GEM:
    case ItemType::GOLD:
        _money->AddData(*data_);
        return;
    case ItemType::CARD_PIECE:
        _cardInventory->AddCardPieceAmount(data_->groupID, data_->count);
        return;
    case ItemType::CARD:
    {
        CardGroupData* group = _cardInventory->GetCardGroup(data_->groupID);
        if (group == nullptr)
        {
            LogManager::LogError("UserLocal::AddRewardData CardGroup is null.");
            return;
        }
        // A card the player already has is paid as a fixed number of pieces from the constant
        // table. Otherwise the group becomes owned.
        if (group->isOwned())
        {
            const ConstTable* constants = TableManager::instance().constTable();
            if (constants != nullptr)
                group->AddPieceAmount(constants->exchangeCardToPieceCount());
        }
        else
        {
            _cardInventory->OnOwned(data_->groupID);
        }
        return;
    }
    // The handled types return inside the switch, so just NONE and values without a case reach the
    // error below.
    case ItemType::NONE:
        break;
    }
    LogManager::LogError("UserLocal::AddData rewardData_ type is invalid. id : {0}", data_->id);
}

void UserLocal::OnFirstPlay()
{
    // Stays true until the user is initialized again.
    _firstPlay = true;
    const ConstTable* constants = TableManager::instance().constTable();
    if (constants != nullptr)
    {
        const std::array<int, 5> deck = {constants->defaultDeck1(), constants->defaultDeck2(),
                                         constants->defaultDeck3(), constants->defaultDeck4(),
                                         constants->defaultDeck5()};
        IOProcessManager& pipeline = IOProcessManager::instance();
        pipeline.SetActive(false);
        for (int groupID : deck)
        {
            CardGroupData* group = _cardInventory->GetCardGroup(groupID);
            // A deck entry without a group is skipped and the others are still granted.
            if (group == nullptr)
                continue;
            // Ownership is given before the equip flag. The deck is set directly, without asking
            // CanEquipCard.
            group->OnOwned();
            group->ChangeEquip(true);
        }
        pipeline.SetActive(true);
    }
    // Comes after the pipeline is back on, and also runs when the constants are missing.
    ScreenHooks::instance().OpenFirstPlayTutorial();
}

} // namespace mf
