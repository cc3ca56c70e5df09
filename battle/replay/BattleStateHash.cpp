/*
 * Chains the battle's values into one 64-bit number: each is XORed into the running hash and Mix
 * scrambles the result before the next one enters, so the order of the reads counts as much as the
 * values.
 */
#include "battle/replay/BattleStateHash.h"

#include "battle/AvatarManager.h"
#include "battle/AvatarUnit.h"
#include "battle/GameLogicAbstract.h"
#include "battle/TileSearcher.h"
#include "battle/TileView.h"
#include "battle/TurnLogic.h"

namespace mf
{

namespace
{

std::uint64_t Mix(std::uint64_t value_)
{
    value_ += 0x9e3779b97f4a7c15ULL;
    value_ = (value_ ^ (value_ >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value_ = (value_ ^ (value_ >> 27)) * 0x94d049bb133111ebULL;
    return value_ ^ (value_ >> 31);
}

} // namespace

std::uint64_t HashBattleState(const GameLogicAbstract& logic_)
{
    const int turn = logic_.turnLogic() != nullptr ? logic_.turnLogic()->turnNumber() : 0;
    std::uint64_t hash = Mix(static_cast<std::uint64_t>(turn));
    hash = Mix(hash ^ static_cast<std::uint64_t>(logic_.resultType()));
    // The MP enters in sixteenths: 2.5 counts as 40, and a finer remainder is cut off by the cast.
    hash = Mix(hash ^ static_cast<std::uint64_t>(logic_.currentMp() * 16.0f));
    if (logic_.tileSearcher() != nullptr)
    {
        for (const TileView& tile : logic_.tileSearcher()->tiles())
        {
            const AvatarUnit* unit = tile.avatarOnTile();
            const std::uint64_t cell = unit == nullptr ? 0
                                                       : (static_cast<std::uint64_t>(unit->cardID()) << 20) ^
                                                             static_cast<std::uint64_t>(unit->stat().hp);
            // The tile's place goes into the top 16 bits (x 2, y 3 gives 35), so a unit that moved
            // changes the hash.
            hash = Mix(hash ^ cell ^ (static_cast<std::uint64_t>(tile.tileX() * 16 + tile.tileY()) << 48));
        }
    }
    // A missing base enters as -1, which keeps it apart from a base at 0 HP.
    for (const AvatarUnit* base :
         {AvatarManager::instance().playerBaseUnit(), AvatarManager::instance().monsterBaseUnit()})
        hash = Mix(hash ^ static_cast<std::uint64_t>(base != nullptr ? base->stat().hp : -1));
    return hash;
}

} // namespace mf
