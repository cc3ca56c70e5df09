/*
 * Keeps a count of waiting mails per reward id, and pays one out at a time through the local user.
 * The dictionary is created on first write, while reads of a missing one see an empty box.
 * Received mails stay as entries with count 0, so the totals go by count and not by entry. Changes
 * that must be saved queue a MAIL write, and screens learn of them through the refresh delegate or
 * hook.
 */
#include "user/UserMail.h"

#include "app/LogManager.h"
#include "app/ScreenHooks.h"
#include "tables/RewardTables.h"
#include "tables/TableManager.h"
#include "user/IOProcessAbstract.h"
#include "user/IOProcessManager.h"
#include "user/UserManager.h"

#include <boost/json/object.hpp>
#include <fmt/format.h>

namespace mf
{

const RewardTableInfo* UserMail::Data::rewardInfo() const
{
    const RewardTable* table = TableManager::instance().rewardTable();
    return table != nullptr ? table->GetInfo(id) : nullptr;
}

UserMail::DataDic& UserMail::_Dic()
{
    if (_dataDic == nullptr)
        _dataDic = std::make_unique<DataDic>();
    return *_dataDic;
}

const UserMail::DataDic& UserMail::dataDic() const
{
    // One shared empty dictionary stands in for a missing one, so readers can loop without a null
    // test.
    static const DataDic EMPTY;
    return _dataDic != nullptr ? *_dataDic : EMPTY;
}

void UserMail::_Refresh() const
{
    if (delegateRefreshMail)
        delegateRefreshMail();
}

void UserMail::UnInitilaize()
{
    _dataDic.reset();
}

// Counts never go below 0: adding -5 to 2 leaves 0, and a new id with -5 is stored as 0. Nothing
// is saved here; the caller queues the write.
void UserMail::Add(const Data& data_)
{
    if (Data* found = _Dic().Find(data_.id))
        found->AddCount(data_.count);
    else
        _Dic().Set(data_.id, Data(data_.id, data_.count > 0 ? data_.count : 0));
    // The log gets the count that was asked for, not the clamped result.
    if (delegateMailLog && IOProcessAbstract::IsLogin())
        delegateMailLog(data_.id, data_.count);
    _Refresh();
}

void UserMail::Add(const GameReward* reward_)
{
    if (reward_ == nullptr)
        return;
    for (const GameReward::Data& entry : reward_->rewardDataList())
        Add(Data(entry.id, 1));
    IOProcessManager::instance().WriteData(IOProcessType::MAIL, nullptr);
}

void UserMail::ReceiveMail(Data& data_)
{
    // No mail, no reward: an entry without a count would otherwise pay again and again.
    if (data_.count <= 0)
    {
        LogManager::LogError("UserMail::ReceiveMail data count is invalid. id : {0}, count : {1}", data_.id,
                             data_.count);
        return;
    }
    // The mail is used up before its reward is paid, so anything that looks at the box during the
    // payout already sees the lower count.
    data_.AddCount(-1);
    GameReward reward;
    reward.ResetData(data_.id);
    if (UserLocal* user = UserManager::instance().localUser())
        user->AddRewardData(&reward);
    // data_ must not be used from here on, since this write may remove the entry.
    IOProcessManager::instance().WriteData(IOProcessType::MAIL, nullptr);
    ScreenHooks::instance().Refresh(UserDataLayer::MAIL);
}

void UserMail::ResetFromServer(const std::vector<Data>& list_)
{
    // The server's list replaces the box. Its counts are stored unclamped, so the readers below
    // test for count > 0.
    _Dic().Clear();
    for (const Data& data : list_)
        _Dic().Set(data.id, data);
    _Refresh();
}

void UserMail::Clear()
{
    if (_dataDic != nullptr)
        _dataDic->Clear();
}

// A box whose entries have all dropped to 0 counts as empty, though the dictionary still holds
// them.
bool UserMail::IsEmpty() const
{
    for (const auto& [id, data] : dataDic())
    {
        if (data.count > 0)
            return false;
    }
    return true;
}

int UserMail::GetMailCount() const
{
    int count = 0;
    for (const auto& [id, data] : dataDic())
    {
        if (data.count > 0)
            count += data.count;
    }
    return count;
}

UserMail::Data* UserMail::Find(int id_)
{
    return _dataDic != nullptr ? _dataDic->Find(id_) : nullptr;
}

boost::json::object UserMail::GetParam() const
{
    boost::json::object entries;
    for (const auto& [id, data] : dataDic())
    {
        boost::json::object entry;
        entry["id"] = data.id;
        entry["count"] = data.count;
        // Entries with count 0 are written too. Reward id 7 goes under "mail_7" inside the "mail"
        // object.
        entries[fmt::format("mail_{0}", id)] = std::move(entry);
    }
    boost::json::object param;
    param["mail"] = std::move(entries);
    return param;
}

} // namespace mf
