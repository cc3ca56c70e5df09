#pragma once
// The processes of the records kept per item by other subsystems: quest progress and one-time
// purchases (one local preference per quest or shop item, one backend row of map columns).

#include "user/IOProcessAbstract.h"
#include "user/LocalRecords.h"

#include <vector>

namespace mf
{

class IOPQuest final : public IOProcessAbstract
{
public:
    using Data = IOPQuestData;
    IOProcessType GetIOProcessType() const override { return IOProcessType::QUEST; }

protected:
    void _WriteData() override;
    void _ReadData() override;
    void _CompleteWriteData(bool /*success_*/) override {}
    void _CompleteLoadData(bool /*success_*/) override {}

private:
    std::vector<Data> _questList;
};

class IOPShop final : public IOProcessAbstract
{
public:
    using Data = IOPShopData;
    IOProcessType GetIOProcessType() const override { return IOProcessType::SHOP; }

protected:
    void _WriteData() override;
    void _ReadData() override;
    void _CompleteWriteData(bool /*success_*/) override {}
    void _CompleteLoadData(bool /*success_*/) override {}

private:
    std::vector<Data> _shopList;
};

} // namespace mf
