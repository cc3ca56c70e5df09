#pragma once
// The process of the mail record. An empty mail box deletes the backend's row; locally every entry is
// kept as its own preference, entries received to 0 included, so a received mail never comes back.

#include "user/IOProcessAbstract.h"
#include "user/LocalRecords.h"
#include "user/UserMail.h"

#include <vector>

namespace mf
{

class IOPMail final : public IOProcessAbstract
{
public:
    using Data = IOPMailData;
    IOProcessType GetIOProcessType() const override { return IOProcessType::MAIL; }

protected:
    void _WriteData() override;
    void _ReadData() override;
    void _CompleteWriteData(bool /*success_*/) override {}
    void _CompleteLoadData(bool /*success_*/) override {}
    void _UnInitialize() override { _loadMailList.clear(); }

private:
    void _ReadFromServer(UserMail* mail_);

    std::vector<UserMail::Data> _loadMailList;
};

} // namespace mf
