/*
 * Builds the deck's cards inside a const getter: a call made before the tables are complete leaves
 * _isBuilt false, so a later call tries again, and after the one build the cards are not rebuilt.
 */
#include "battle/replay/ReplayDeckPlayer.h"

#include "tables/TableManager.h"

#include <map>

namespace mf
{

const std::vector<CardData*>& ReplayDeckPlayer::GetInventoryCards() const
{
    if (!_isBuilt && TableManager::instance().isCompleteLoadData())
    {
        std::map<int, int> levels;
        std::vector<int> order;
        for (const formats::ReplayDeckEntry& entry : _deck)
        {
            levels[static_cast<int>(entry.groupID)] = static_cast<int>(entry.level);
            order.push_back(static_cast<int>(entry.groupID));
        }
        _cards.Build(levels);
        _cards.OrderGroups(order);
        _isBuilt = true;
    }
    return _cards.GetInventoryCards();
}

} // namespace mf
