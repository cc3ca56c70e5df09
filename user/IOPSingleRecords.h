#pragma once
// The processes of the records stored as one row and one local preference each: money, mission
// progress, the ad counter and the rank.

#include "user/IOProcessAbstract.h"
#include "user/LocalRecords.h"

namespace mf
{

class IOPMoney final : public IOProcessAbstract
{
public:
    using Data = IOPMoneyData;
    IOProcessType GetIOProcessType() const override { return IOProcessType::MONEY; }

protected:
    void _WriteData() override;
    void _ReadData() override;
    void _CompleteWriteData(bool /*success_*/) override {}
    void _CompleteLoadData(bool success_) override;
};

class IOPMission final : public IOProcessAbstract
{
public:
    using Data = IOPMissionData;
    IOProcessType GetIOProcessType() const override { return IOProcessType::MISSION; }

protected:
    void _WriteData() override;
    void _ReadData() override;
    void _CompleteWriteData(bool /*success_*/) override {}
    void _CompleteLoadData(bool success_) override;
};

class IOPAds final : public IOProcessAbstract
{
public:
    using Data = IOPAdsData;
    IOProcessType GetIOProcessType() const override { return IOProcessType::ADS; }

protected:
    void _WriteData() override;
    void _ReadData() override;
    void _CompleteWriteData(bool /*success_*/) override {}
    void _CompleteLoadData(bool /*success_*/) override {}
};

class IOPRank final : public IOProcessAbstract
{
public:
    using Data = IOPRankData;
    IOProcessType GetIOProcessType() const override { return IOProcessType::RANK; }

protected:
    void _WriteData() override;
    void _ReadData() override;
    void _CompleteWriteData(bool /*success_*/) override {}
    void _CompleteLoadData(bool /*success_*/) override {}
};

} // namespace mf
