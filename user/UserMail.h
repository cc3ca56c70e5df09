#pragma once
// The mail box: rewards waiting to be received, counted by reward id.

#include "battle/GameReward.h"
#include "tables/OrderedMap.h"
#include "user/GameData.h"

#include <functional>
#include <memory>
#include <vector>

namespace mf
{

class RewardTableInfo;

class UserMail final : public GameData
{
public:
    class Data
    {
    public:
        Data() = default;
        Data(int id_, int count_) : id(id_), count(count_) {}

        int id = 0;
        int count = 0;

        // The reward table row of id, or null.
        const RewardTableInfo* rewardInfo() const;
        void AddCount(int n_) { count = count + n_ > 0 ? count + n_ : 0; }
        void ClearCount() { count = 0; }
    };
    using DataDic = OrderedMap<int, Data>;

    void Initialize() {}
    void UnInitilaize();

    void Add(const Data& data_);
    // One mail per entry of the reward, whatever the entry's count; queues one mail write.
    void Add(const GameReward* reward_);
    // Grants one mail of data_ and queues the mail write. The write of a box left empty clears it, so
    // an entry of the box passed here may be gone when the call returns.
    void ReceiveMail(Data& data_);
    void ResetFromServer(const std::vector<Data>& list_);
    void Clear();
    bool IsEmpty() const;
    int GetMailCount() const;
    Data* Find(int id_);
    boost::json::object GetParam() const override;

    const DataDic& dataDic() const;

    std::function<void()> delegateRefreshMail;
    // The backend's mail log (sent only while signed in); the backend's commands connect it.
    std::function<void(int id_, int count_)> delegateMailLog;

private:
    DataDic& _Dic();
    void _Refresh() const;

    std::unique_ptr<DataDic> _dataDic;
};

} // namespace mf
