/*
 * Builds the table that stored record streams are checked against, one Record call per class.
 * Member order counts: NrbfReader compares names and reads values in this order, so moving,
 * renaming, adding or retyping a member makes it refuse records stored earlier.
 */
#include "formats/LocalRecordSchema.h"

namespace formats
{

namespace
{

NrbfMemberSchema Int(const char* name_)
{
    return NrbfMemberSchema::Primitive(name_, NrbfPrimitive::INT32);
}

NrbfMemberSchema Bool(const char* name_)
{
    return NrbfMemberSchema::Primitive(name_, NrbfPrimitive::BOOLEAN);
}

NrbfClassSchema Record(const char* className_, std::vector<NrbfMemberSchema> members_)
{
    return NrbfClassSchema{className_, LOCAL_RECORD_LIBRARY, std::move(members_)};
}

} // namespace

const NrbfSchema& LocalRecordSchema()
{
    // Built on the first call, once even with several threads, and kept until the program ends, so
    // callers may hold the reference.
    static const NrbfSchema schema({
        Record(CARD_GROUP_RECORD, {Int("groupID"), Int("level"), Int("pieceAmount"), Bool("isOwned")}),
        Record(MONEY_RECORD, {Int("gold"), Int("gem")}),
        Record(MISSION_RECORD, {Int("clearChapter"), Int("clearStage"), Int("clearWave")}),
        Record(QUEST_RECORD, {Int("id"), Int("count"), Bool("isComplete")}),
        Record(MAIL_RECORD, {Int("id"), Int("count")}),
        Record(SHOP_RECORD, {Int("id"), Bool("purchase")}),
        Record(ADS_RECORD, {Int("rewardCount"), NrbfMemberSchema::String("lastRewardReceiveUtcTime")}),
        Record(RANK_RECORD, {Int("rank"), Int("score")}),
    });
    return schema;
}

} // namespace formats
