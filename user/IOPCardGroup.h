#pragma once
// The process of the card-group record: one backend column, or one local preference, per group that
// changed since it was last saved. A successful write marks the groups it carried as in step, unless
// they changed again while the write was under way.

#include "user/IOProcessAbstract.h"
#include "user/LocalRecords.h"

#include <vector>

namespace mf
{

class UserCardInventory;

class IOPCardGroup final : public IOProcessAbstract
{
public:
    using Data = IOPCardGroupData;
    IOProcessType GetIOProcessType() const override { return IOProcessType::CARD_GROUP; }

protected:
    void _WriteData() override;
    void _ReadData() override;
    void _CompleteWriteData(bool success_) override;
    void _CompleteLoadData(bool success_) override;
    void _UnInitialize() override { _writtenList.clear(); }

private:
    static void _ApplyServerRow(UserCardInventory& inventory_, const boost::json::object* row_);

    // The records the current write carries, as they were when it was built.
    std::vector<Data> _writtenList;
};

} // namespace mf
