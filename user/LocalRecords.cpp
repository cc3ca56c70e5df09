/*
 * Converts the local records to and from the generic record form, a class name plus a list of
 * named values. ToRecord lists the members in a fixed order, and FromRecord walks the same order
 * with a MemberReader, then lets Finish decide whether the result counts. A member added or
 * removed therefore has to change in ToRecord, in the Read calls and in the expected count
 * together.
 */
#include "user/LocalRecords.h"

#include "formats/LocalRecordSchema.h"

namespace mf
{

namespace
{

using formats::NrbfRecord;

// Reads the members in declaration order; any other class, count, name or type is no record.
class MemberReader
{
public:
    // A wrong class name or member count fails the reader at once, so a record saved with 4
    // members is not read by code that expects 5.
    MemberReader(const NrbfRecord& record_, const char* className_, std::size_t count_)
        : _record(record_), _ok(record_.className == className_ && record_.members.size() == count_)
    {
    }

    template <class T> void Read(const char* name_, T& out_)
    {
        // The first failure sticks: later calls return here and leave their targets alone. The
        // bounds check covers more Read calls than members.
        if (!_ok || _next >= _record.members.size() || _record.members[_next].name != name_)
        {
            _ok = false;
            return;
        }
        // get_if needs the exact type and converts nothing: a bool is not accepted for an int.
        const T* value = std::get_if<T>(&_record.members[_next].value);
        if (value == nullptr)
        {
            _ok = false;
            return;
        }
        out_ = *value;
        ++_next;
    }

    bool ok() const { return _ok; }

private:
    // A reference, so the record must outlive the reader; FromRecord keeps the reader within its
    // own call.
    const NrbfRecord& _record;
    bool _ok;
    std::size_t _next = 0;
};

// The data may be half filled after a failure: if level has the wrong type, groupID is already
// set. Only here is the result dropped as a whole.
template <class T> std::optional<T> Finish(const MemberReader& reader_, T data_)
{
    return reader_.ok() ? std::optional<T>(std::move(data_)) : std::nullopt;
}

} // namespace

const char* IOPCardGroupData::ClassName()
{
    return formats::CARD_GROUP_RECORD;
}

NrbfRecord IOPCardGroupData::ToRecord() const
{
    return {ClassName(),
            {{"groupID", groupID}, {"level", level}, {"pieceAmount", pieceAmount}, {"isOwned", isOwned}}};
}

std::optional<IOPCardGroupData> IOPCardGroupData::FromRecord(const NrbfRecord& record_)
{
    IOPCardGroupData data;
    MemberReader reader(record_, ClassName(), 4);
    reader.Read("groupID", data.groupID);
    reader.Read("level", data.level);
    reader.Read("pieceAmount", data.pieceAmount);
    reader.Read("isOwned", data.isOwned);
    return Finish(reader, data);
}

const char* IOPMoneyData::ClassName()
{
    return formats::MONEY_RECORD;
}

NrbfRecord IOPMoneyData::ToRecord() const
{
    return {ClassName(), {{"gold", gold}, {"gem", gem}}};
}

// A record that lists gem before gold is refused by the name check, not read with the two amounts
// swapped.
std::optional<IOPMoneyData> IOPMoneyData::FromRecord(const NrbfRecord& record_)
{
    IOPMoneyData data;
    MemberReader reader(record_, ClassName(), 2);
    reader.Read("gold", data.gold);
    reader.Read("gem", data.gem);
    return Finish(reader, data);
}

const char* IOPMissionData::ClassName()
{
    return formats::MISSION_RECORD;
}

NrbfRecord IOPMissionData::ToRecord() const
{
    return {ClassName(),
            {{"clearChapter", clearChapter}, {"clearStage", clearStage}, {"clearWave", clearWave}}};
}

std::optional<IOPMissionData> IOPMissionData::FromRecord(const NrbfRecord& record_)
{
    IOPMissionData data;
    MemberReader reader(record_, ClassName(), 3);
    reader.Read("clearChapter", data.clearChapter);
    reader.Read("clearStage", data.clearStage);
    reader.Read("clearWave", data.clearWave);
    return Finish(reader, data);
}

const char* IOPQuestData::ClassName()
{
    return formats::QUEST_RECORD;
}

NrbfRecord IOPQuestData::ToRecord() const
{
    return {ClassName(), {{"id", id}, {"count", count}, {"isComplete", isComplete}}};
}

std::optional<IOPQuestData> IOPQuestData::FromRecord(const NrbfRecord& record_)
{
    IOPQuestData data;
    MemberReader reader(record_, ClassName(), 3);
    reader.Read("id", data.id);
    reader.Read("count", data.count);
    reader.Read("isComplete", data.isComplete);
    return Finish(reader, data);
}

const char* IOPMailData::ClassName()
{
    return formats::MAIL_RECORD;
}

NrbfRecord IOPMailData::ToRecord() const
{
    return {ClassName(), {{"id", id}, {"count", count}}};
}

// A quest record also begins with id and count, but its third member makes the count check fail,
// so it is not read as mail.
std::optional<IOPMailData> IOPMailData::FromRecord(const NrbfRecord& record_)
{
    IOPMailData data;
    MemberReader reader(record_, ClassName(), 2);
    reader.Read("id", data.id);
    reader.Read("count", data.count);
    return Finish(reader, data);
}

const char* IOPShopData::ClassName()
{
    return formats::SHOP_RECORD;
}

NrbfRecord IOPShopData::ToRecord() const
{
    return {ClassName(), {{"id", id}, {"purchase", purchase}}};
}

std::optional<IOPShopData> IOPShopData::FromRecord(const NrbfRecord& record_)
{
    IOPShopData data;
    MemberReader reader(record_, ClassName(), 2);
    reader.Read("id", data.id);
    reader.Read("purchase", data.purchase);
    return Finish(reader, data);
}

const char* IOPAdsData::ClassName()
{
    return formats::ADS_RECORD;
}

NrbfRecord IOPAdsData::ToRecord() const
{
    return {ClassName(),
            {{"rewardCount", rewardCount}, {"lastRewardReceiveUtcTime", lastRewardReceiveUtcTime}}};
}

// The time is kept as plain text; any string is accepted here, without a check that it is a time.
std::optional<IOPAdsData> IOPAdsData::FromRecord(const NrbfRecord& record_)
{
    IOPAdsData data;
    MemberReader reader(record_, ClassName(), 2);
    reader.Read("rewardCount", data.rewardCount);
    reader.Read("lastRewardReceiveUtcTime", data.lastRewardReceiveUtcTime);
    return Finish(reader, data);
}

const char* IOPRankData::ClassName()
{
    return formats::RANK_RECORD;
}

NrbfRecord IOPRankData::ToRecord() const
{
    return {ClassName(), {{"rank", rank}, {"score", score}}};
}

// An empty result is distinct from a stored rank and score of 0, which is a valid record.
std::optional<IOPRankData> IOPRankData::FromRecord(const NrbfRecord& record_)
{
    IOPRankData data;
    MemberReader reader(record_, ClassName(), 2);
    reader.Read("rank", data.rank);
    reader.Read("score", data.score);
    return Finish(reader, data);
}

} // namespace mf
