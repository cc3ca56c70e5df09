#pragma once
// The eight records kept in local preferences while the player is not signed in, and the carriers of a
// backend read's values. Each maps itself onto the binary object format's record form; the mapping
// is strict both ways, so a stored text that does not hold exactly these members reads as nothing.

#include "formats/NrbfRecord.h"

#include <cstdint>
#include <optional>
#include <string>

namespace mf
{

struct IOPCardGroupData
{
    static const char* ClassName();
    int groupID = 0;
    int level = 0;
    int pieceAmount = 0;
    bool isOwned = false;

    formats::NrbfRecord ToRecord() const;
    static std::optional<IOPCardGroupData> FromRecord(const formats::NrbfRecord& record_);
    bool operator==(const IOPCardGroupData&) const = default;
};

struct IOPMoneyData
{
    static const char* ClassName();
    int gold = 0;
    int gem = 0;

    formats::NrbfRecord ToRecord() const;
    static std::optional<IOPMoneyData> FromRecord(const formats::NrbfRecord& record_);
    bool operator==(const IOPMoneyData&) const = default;
};

struct IOPMissionData
{
    static const char* ClassName();
    int clearChapter = 0;
    int clearStage = 0;
    int clearWave = 0;

    formats::NrbfRecord ToRecord() const;
    static std::optional<IOPMissionData> FromRecord(const formats::NrbfRecord& record_);
    bool operator==(const IOPMissionData&) const = default;
};

struct IOPQuestData
{
    static const char* ClassName();
    int id = 0;
    int count = 0;
    bool isComplete = false;

    formats::NrbfRecord ToRecord() const;
    static std::optional<IOPQuestData> FromRecord(const formats::NrbfRecord& record_);
    bool operator==(const IOPQuestData&) const = default;
};

struct IOPMailData
{
    static const char* ClassName();
    int id = 0;
    int count = 0;

    formats::NrbfRecord ToRecord() const;
    static std::optional<IOPMailData> FromRecord(const formats::NrbfRecord& record_);
    bool operator==(const IOPMailData&) const = default;
};

struct IOPShopData
{
    static const char* ClassName();
    int id = 0;
    bool purchase = false;

    formats::NrbfRecord ToRecord() const;
    static std::optional<IOPShopData> FromRecord(const formats::NrbfRecord& record_);
    bool operator==(const IOPShopData&) const = default;
};

struct IOPAdsData
{
    static const char* ClassName();
    int rewardCount = 0;
    std::string lastRewardReceiveUtcTime;

    formats::NrbfRecord ToRecord() const;
    static std::optional<IOPAdsData> FromRecord(const formats::NrbfRecord& record_);
    bool operator==(const IOPAdsData&) const = default;
};

struct IOPRankData
{
    static const char* ClassName();
    int rank = 0;
    int score = 0;

    formats::NrbfRecord ToRecord() const;
    static std::optional<IOPRankData> FromRecord(const formats::NrbfRecord& record_);
    bool operator==(const IOPRankData&) const = default;
};

} // namespace mf
