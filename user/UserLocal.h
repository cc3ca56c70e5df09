#pragma once
// The local player: identity, card inventory, money, scenario progress, mail and rank, and the two
// flags. UserBase holds what every user has; UserLocal adds the rest and applies rewards.

#include "battle/GameReward.h"
#include "user/UserCardInventory.h"
#include "user/UserMail.h"
#include "user/UserMission.h"
#include "user/UserMoney.h"
#include "user/UserRank.h"

#include <memory>
#include <string>

namespace mf
{

class UserBase
{
public:
    virtual ~UserBase() = default;

    void Initialize();
    void UnInitialize();
    void SetUserID(std::string userID_) { _userID = std::move(userID_); }
    void SetNickname(std::string nickname_) { _nickname = std::move(nickname_); }

    const std::string& userID() const { return _userID; }
    const std::string& nickname() const { return _nickname; }
    UserCardInventory* cardInventory() const { return _cardInventory.get(); }

protected:
    virtual void _OnInitialize() {}
    virtual void _OnUnInitialize() {}

    std::string _userID;
    std::string _nickname;
    std::unique_ptr<UserCardInventory> _cardInventory;
};

class UserLocal final : public UserBase
{
public:
    // Applies every entry as one batch on the save pipeline; a failing entry is skipped.
    void AddRewardData(const GameReward* reward_);
    void AddRewardData(const GameReward::Data* data_);
    void OnFirstPlay();

    bool firstPlay() const { return _firstPlay; }
    bool isLogin() const { return _isLogin; }
    void isLogin(bool isLogin_) { _isLogin = isLogin_; }

    UserMoney& money() { return *_money; }
    UserMail& mail() { return *_mail; }
    UserMission& mission() { return *_mission; }
    UserRank& rank() { return *_rank; }
    const UserMoney& money() const { return *_money; }
    const UserMail& mail() const { return *_mail; }
    const UserMission& mission() const { return *_mission; }
    const UserRank& rank() const { return *_rank; }

protected:
    void _OnInitialize() override;
    void _OnUnInitialize() override;

private:
    std::unique_ptr<UserMoney> _money;
    std::unique_ptr<UserMail> _mail;
    std::unique_ptr<UserMission> _mission;
    std::unique_ptr<UserRank> _rank;
    bool _firstPlay = false;
    bool _isLogin = false;
};

} // namespace mf
