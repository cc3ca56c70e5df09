/*
 * Holds the simulator's hand as a row of card pointers, merges neighbours and plays the cards onto
 * the battle's spawners. RegisterCard fills the row and PlayTurn empties it, and both end in
 * Merge, so no mergeable pair is left between calls. Reset has to run first: until then the slot
 * limit is 0 and every card is dropped.
 */
#include "SimCardBoard.h"

#include "battle/AvatarUnit.h"
#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "battle/GameLogicAbstract.h"
#include "battle/TileSearcher.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/TableManager.h"

#include <limits>

namespace mf
{

void SimCardBoard::Reset()
{
    _cards.clear();
    const ConstTable* constTable = TableManager::instance().constTable();
    _limitCardCount = constTable != nullptr ? constTable->waitingCardQueCount() : 0;
    _maxGrade = constTable != nullptr ? constTable->maxGrade() : 0;
}

bool SimCardBoard::IsFullCard() const
{
    return static_cast<int>(_cards.size()) >= _limitCardCount;
}

void SimCardBoard::RegisterCard(const std::vector<CardData*>& cards_)
{
    // Cards that find the board full are dropped, as on the real board.
    for (CardData* card : cards_)
    {
        // Room is checked before any merge, so with 5 slots and 4 cards held only one new card
        // gets in, even if merging would then free a slot.
        if (IsFullCard())
            break;
        if (card != nullptr)
            _cards.push_back(card);
    }
    Merge();
}

bool SimCardBoard::_CanMerge(const CardData* left_, const CardData* right_) const
{
    const CharacterCardTableInfo* left = left_->cardInfo();
    const CharacterCardTableInfo* right = right_->cardInfo();
    // Grades add up: with a top grade of 3, 1 + 2 may merge but 2 + 2 may not.
    return left->groupID() == right->groupID() && left->grade() + right->grade() <= _maxGrade;
}

void SimCardBoard::Merge()
{
    bool merged = true;
    while (merged)
    {
        merged = false;
        for (std::size_t i = 0; i + 1 < _cards.size(); ++i)
        {
            if (!_CanMerge(_cards[i], _cards[i + 1]))
                continue;
            // The upgraded card comes from the inventory; without it the left card stays as it was.
            const int grade = _cards[i]->cardInfo()->grade() + _cards[i + 1]->cardInfo()->grade();
            CardGroupData* group = _cards[i]->cardGroupData();
            CardData* upgraded = group != nullptr ? group->GetCard(grade) : nullptr;
            if (upgraded != nullptr)
                _cards[i] = upgraded;
            _cards.erase(_cards.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            merged = true;
            // The scan starts again from the left, because the new card may now match a neighbour
            // already passed. Each merge removes a card, so the loop ends.
            break;
        }
    }
}

std::size_t SimCardBoard::_BestCardIndex() const
{
    std::size_t best = 0;
    long bestScore = std::numeric_limits<long>::min();
    for (std::size_t i = 0; i < _cards.size(); ++i)
    {
        const CardData& card = *_cards[i];
        // Grade 2 with attack 30 and HP 50 scores 200000 + 3000 + 50 = 203050. The leftmost of
        // equal scores wins.
        const long score =
            card.cardInfo()->grade() * 100000L + card.GetCurrentAttack() * 100L + card.GetCurrentHP();
        if (score > bestScore)
        {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

TileView* SimCardBoard::_PickSpawner(GameLogicAbstract& logic_)
{
    // The free spawner of the row whose nearest monster is closest; rows without monsters last.
    TileSearcher& board = *logic_.tileSearcher();
    TileView* pick = nullptr;
    int pickDistance = std::numeric_limits<int>::max();
    for (TileView* tile : board.playerSpawnTileList())
    {
        if (tile->CanSpawn(TileType::PLAYER_SPAWNER, false) != SpawnResultType::POSSIBLE)
            continue;
        // A row without monsters keeps the board's width as its distance, more than any column: on
        // 7 columns, a monster at x = 4 gives 4 and an empty row 7.
        int distance = board.tileCountX();
        for (int x = 1; x < board.tileCountX(); ++x)
        {
            const TileView* other = board.GetTile(x, tile->tileY());
            const AvatarUnit* unit = other != nullptr ? other->avatarOnTile() : nullptr;
            if (unit != nullptr && unit->IsMonster())
            {
                distance = x;
                break;
            }
        }
        if (distance < pickDistance)
        {
            pickDistance = distance;
            pick = tile;
        }
    }
    return pick;
}

int SimCardBoard::PlayTurn(GameLogicAbstract& logic_)
{
    int played = 0;
    while (!_cards.empty())
    {
        // Picked again for every card, since the last one spent MP and was put on a tile. The loop
        // has no MP check of its own; it stops when no spawner accepts a card.
        TileView* tile = _PickSpawner(logic_);
        if (tile == nullptr)
            break;
        const std::size_t index = _BestCardIndex();
        CardData* card = _cards[index];
        logic_.AddMp(-1.0f);
        tile->OnSpawn(card);
        _cards.erase(_cards.begin() + static_cast<std::ptrdiff_t>(index));
        ++played;
        // The neighbours of the played card may now merge.
        Merge();
    }
    return played;
}

} // namespace mf
