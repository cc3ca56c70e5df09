/*
 * Holds the cards and their groups in two dictionaries that own the objects, while cards and
 * groups refer to each other by raw pointer. AddCard builds both from the card table, and
 * ResetFromServer then lays saved records over the groups. Level, pieces, ownership and the equip
 * flag are read from the group, so the deck checks and totals walk the group dictionary.
 * GetUnsyncedRecords collects the groups whose sync flag is off, and GetParam turns them into the
 * object to save.
 */
#include "user/UserCardInventory.h"

#include "app/LogManager.h"
#include "tables/AITables.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/TableManager.h"
#include "user/IOProcessManager.h"

#include <boost/json/object.hpp>
#include <fmt/format.h>

namespace mf
{

namespace
{

const ConstTable* Constants()
{
    return TableManager::instance().constTable();
}

// Reads one constant through a member pointer, giving INVALID_VALUE when the constant table is not
// loaded.
int ConstantOr(int (ConstTable::*get_)() const)
{
    const ConstTable* constants = Constants();
    return constants != nullptr ? (constants->*get_)() : ConstTable::INVALID_VALUE;
}

} // namespace

void UserCardInventory::Initialize()
{
    _cardDic.Clear();
    _cardGroupDic.Clear();
}

void UserCardInventory::UnInitialize()
{
    // Both loops finish before either dictionary is cleared, because cards and groups point at
    // each other and must all be alive while they shut down.
    for (auto& [id, card] : _cardDic)
        card->UnInitialize();
    for (auto& [id, group] : _cardGroupDic)
        group->UnInitialize();
    _cardDic.Clear();
    _cardGroupDic.Clear();
}

// An id without a table row is logged and ignored. A known id is left as it is, so pointers
// already handed out for that card stay valid.
void UserCardInventory::AddCard(int id_)
{
    const CharacterCardTable* table = TableManager::instance().characterCardTable();
    const CharacterCardTableInfo* info = table != nullptr ? table->GetInfo(id_) : nullptr;
    if (info == nullptr)
    {
        LogManager::LogError("UserBase::AddCard cardInfo is null. id : {0}", id_);
        return;
    }
    if (_cardDic.Contains(id_))
        return;
    auto card = std::make_unique<CardData>();
    card->Initialize(info);
    // The raw pointer is taken before the move. The card stays at the same heap address when the
    // dictionary takes ownership.
    CardData* cardPtr = card.get();
    _cardDic.Set(id_, std::move(card));

    // The first card of a group creates it; later cards with the same groupID join the existing
    // one.
    CardGroupData* group = GetCardGroup(info->groupID());
    if (group == nullptr)
    {
        auto created = std::make_unique<CardGroupData>();
        created->Initialize(info->groupID(), true);
        group = created.get();
        _cardGroupDic.Set(info->groupID(), std::move(created));
    }
    // The link is set in both directions: the card reads its level through the group, and the
    // group finds its cards by grade.
    cardPtr->SetCardGroupData(group);
    group->AddCard(cardPtr);
}

void UserCardInventory::ResetFromServer(const std::vector<IOPCardGroupData>& list_)
{
    for (const IOPCardGroupData& data : list_)
        ResetFromServer(&data);
}

// Overwrites an existing group in place, so its cards keep their link. A record for an unknown
// group creates one without cards, and its data is kept.
void UserCardInventory::ResetFromServer(const IOPCardGroupData* data_)
{
    if (data_ == nullptr)
        return;
    CardGroupData* group = GetCardGroup(data_->groupID);
    if (group == nullptr)
    {
        auto created = std::make_unique<CardGroupData>();
        created->Initialize(data_->groupID, false);
        group = created.get();
        _cardGroupDic.Set(data_->groupID, std::move(created));
    }
    group->ResetData(data_);
}

void UserCardInventory::OnOwned(int groupID_)
{
    if (CardGroupData* group = GetCardGroup(groupID_))
        group->OnOwned();
}

void UserCardInventory::RemoveCard(int id_)
{
    _cardDic.Remove(id_);
}

CardData* UserCardInventory::GetCard(int id_) const
{
    const std::unique_ptr<CardData>* card = _cardDic.Find(id_);
    return card != nullptr ? card->get() : nullptr;
}

CardData* UserCardInventory::GetCard(int groupID_, int grade_) const
{
    const CardGroupData* group = GetCardGroup(groupID_);
    return group != nullptr ? group->GetCard(grade_) : nullptr;
}

// Find yields a pointer to the owning unique_ptr, so a missing id has to be caught before get().
// The result is borrowed and must not be deleted.
CardGroupData* UserCardInventory::GetCardGroup(int groupID_) const
{
    const std::unique_ptr<CardGroupData>* group = _cardGroupDic.Find(groupID_);
    return group != nullptr ? group->get() : nullptr;
}

// The level is the group's, so each card linked to the same group gets the same answer. A missing
// card or link counts as not at maximum.
bool UserCardInventory::IsMaxCardLevel(int cardID_) const
{
    const CardData* card = GetCard(cardID_);
    if (card == nullptr || card->cardGroupData() == nullptr)
        return false;
    return card->cardGroupData()->level() == card->cardGroupData()->GetMaxLevel();
}

// Unlike the level, the grade comes from the card's own table row, so cards of one group can
// differ here.
bool UserCardInventory::IsMaxCardGrade(int cardID_) const
{
    const CardData* card = GetCard(cardID_);
    if (card == nullptr || card->cardInfo() == nullptr)
        return false;
    return card->cardInfo()->grade() == ConstantOr(&ConstTable::maxGrade);
}

void UserCardInventory::AddCardPieceAmount(int groupID_, int count_)
{
    if (CardGroupData* group = GetCardGroup(groupID_))
        group->AddPieceAmount(count_);
}

// Needs a level below the maximum and enough pieces. With a cost of 10, 10 pieces pass and 9 do
// not.
bool UserCardInventory::IsLevelUpCard(int groupID_) const
{
    const CardGroupData* group = GetCardGroup(groupID_);
    return group != nullptr && group->level() < group->GetMaxLevel() &&
           group->pieceAmount() >= group->GetLevelUpAmount();
}

// Does nothing unless IsLevelUpCard agrees, which also guarantees that the group exists below.
void UserCardInventory::LevelUpCard(int groupID_)
{
    if (!IsLevelUpCard(groupID_))
        return;
    CardGroupData* group = GetCardGroup(groupID_);
    IOProcessManager& pipeline = IOProcessManager::instance();
    // The pipeline is off while pieces and level change, so the two go out as one batch. Any new
    // exit between these calls must switch it on again.
    pipeline.SetActive(false);
    // The cost is read before the level rises, so the amount taken is the one that was just
    // checked.
    group->AddPieceAmount(-group->GetLevelUpAmount());
    group->AddLevel(1);
    pipeline.SetActive(true);
}

// The tests run in a fixed order (ownership, count, cost, job) and the first failure is returned,
// so a card that breaks several rules reports just the earliest.
EquipCardResultType UserCardInventory::CanEquipCard(const CardData* card_) const
{
    const CardGroupData* candidate = card_ != nullptr ? card_->cardGroupData() : nullptr;
    if (candidate == nullptr || !candidate->isOwned())
        return EquipCardResultType::IMPOSSIBLE_NOT_OWN;
    // The candidate is counted as an addition to the deck. With a limit of 5, 4 equipped groups
    // pass and 5 are refused.
    if (ConstantOr(&ConstTable::equipMaxCardCount) < GetEquipCardCount() + 1)
        return EquipCardResultType::IMPOSSIBLE_OVER_CARD_COUNT;
    // The limit itself is allowed: with a maximum of 20 and 15 in use, a cost of 5 fits and 6 does
    // not.
    if (ConstantOr(&ConstTable::maxEquipCost) < GetEquipCost() + candidate->GetCost())
        return EquipCardResultType::IMPOSSIBLE_OVER_COST;
    // A deck takes one BUFFER and one HEALER, counted apart, so one of each may stand together.
    // Without attack info the job is NONE, which skips this rule.
    const AIJobType job = card_->aiAtkInfo() != nullptr ? card_->aiAtkInfo()->jobType() : AIJobType::NONE;
    if ((job == AIJobType::BUFFER || job == AIJobType::HEALER) && GetEquipCardCount(job) > 0)
        return EquipCardResultType::IMPOSSIBLE_EQUIP_CARD_EXCEEDED_BY_JOB;
    return EquipCardResultType::POSSIBLE;
}

// Summed afresh from the equip flags on each call, so there is no stored total to keep in step.
int UserCardInventory::GetEquipCost() const
{
    int cost = 0;
    for (const auto& [id, group] : _cardGroupDic)
    {
        if (group->isEquip())
            cost += group->GetCost();
    }
    return cost;
}

int UserCardInventory::GetEquipCardCount() const
{
    int count = 0;
    for (const auto& [id, group] : _cardGroupDic)
    {
        if (group->isEquip())
            ++count;
    }
    return count;
}

int UserCardInventory::GetEquipCardCount(AIJobType job_) const
{
    int count = 0;
    for (const auto& [id, group] : _cardGroupDic)
    {
        if (group->isEquip() && group->GetJobType() == job_)
            ++count;
    }
    return count;
}

// Copies the state without touching the sync flags, so calling it again returns the same groups
// until something else marks them as synced.
std::vector<IOPCardGroupData> UserCardInventory::GetUnsyncedRecords() const
{
    std::vector<IOPCardGroupData> records;
    for (const auto& [id, group] : _cardGroupDic)
    {
        if (!group->isSyncIOP())
            records.push_back({group->groupID(), group->level(), group->pieceAmount(), group->isOwned()});
    }
    return records;
}

boost::json::object UserCardInventory::GetParam() const
{
    boost::json::object param;
    for (const IOPCardGroupData& record : GetUnsyncedRecords())
    {
        boost::json::object column;
        column["groupID"] = record.groupID;
        column["level"] = record.level;
        column["pieceAmount"] = record.pieceAmount;
        column["isOwned"] = record.isOwned;
        // Each group gets its own key: group 12 is stored under "deck_12". With no unsynced group
        // the result is an empty object.
        param[fmt::format("deck_{0}", record.groupID)] = std::move(column);
    }
    return param;
}

} // namespace mf
