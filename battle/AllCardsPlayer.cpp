/*
 * Fills a battle player's inventory straight from the character card table. Both public builds end
 * in one routine that drops the old set, makes a group for each new group id and ties every
 * accepted card to its group. The card vector and the group map own the objects, while the flat
 * list holds raw pointers for lookup and reordering. Pointers handed out earlier dangle once a new
 * build starts.
 */
#include "battle/AllCardsPlayer.h"

#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "tables/CharacterCardTable.h"
#include "tables/TableManager.h"
#include "user/LocalRecords.h"

#include <algorithm>

namespace mf
{

AllCardsPlayer::~AllCardsPlayer()
{
    _Clear();
}

void AllCardsPlayer::Build()
{
    _Build(nullptr);
}

void AllCardsPlayer::Build(const std::map<int, int>& groupLevels_)
{
    _Build(&groupLevels_);
}

void AllCardsPlayer::OrderGroups(const std::vector<int>& groupIDs_)
{
    // A group ranks by its position in the list, and an unlisted one gets the list's size. With
    // {7, 3}, group 7 ranks 0, group 3 ranks 1 and the others 2. The stable sort keeps the
    // existing order inside a rank.
    const auto rank = [&](const CardData* card_)
    {
        const auto found = std::find(groupIDs_.begin(), groupIDs_.end(), card_->cardInfo()->groupID());
        return found - groupIDs_.begin();
    };
    std::stable_sort(_cardList.begin(), _cardList.end(),
                     [&](const CardData* a_, const CardData* b_) { return rank(a_) < rank(b_); });
}

CardData* AllCardsPlayer::Card(int cardID_) const
{
    for (CardData* card : _cardList)
        if (card->cardInfo()->id() == cardID_)
            return card;
    return nullptr;
}

int AllCardsPlayer::GetEquipCardGroupCount() const
{
    int count = 0;
    for (const auto& [id, group] : _groups)
        count += group->isEquip() ? 1 : 0;
    return count;
}

void AllCardsPlayer::_Clear()
{
    // Groups are shut down while the cards they were given still exist.
    for (auto& [id, group] : _groups)
        group->UnInitialize();
    _cardList.clear();
    _cards.clear();
    _groups.clear();
}

void AllCardsPlayer::_Build(const std::map<int, int>* groupLevels_)
{
    _Clear();
    const CharacterCardTable* table = TableManager::instance().characterCardTable();
    if (table == nullptr)
        return;
    for (const auto& [id, row] : table->GetInfoEnumerator())
    {
        if (row->type() != CharacterCardType::CHARACTER)
            continue;
        int level = 1;
        if (groupLevels_ != nullptr)
        {
            const auto found = groupLevels_->find(row->groupID());
            if (found == groupLevels_->end())
                continue;
            level = found->second;
        }
        // Indexing adds an empty slot for a new id, so the group's first card creates it and later
        // ones share it.
        auto& group = _groups[row->groupID()];
        if (!group)
        {
            group = std::make_unique<CardGroupData>();
            group->Initialize(row->groupID(), true);
            IOPCardGroupData record;
            record.groupID = row->groupID();
            record.level = level;
            record.isOwned = true;
            group->ResetData(&record);
        }
        auto card = std::make_unique<CardData>();
        card->Initialize(row);
        card->SetCardGroupData(group.get());
        group->AddCard(card.get());
        _cardList.push_back(card.get());
        _cards.push_back(std::move(card));
    }
}

} // namespace mf
