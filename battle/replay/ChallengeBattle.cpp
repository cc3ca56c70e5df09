/*
 * Turns a challenge into a running battle and a finished battle back into a code. Play checks the
 * stage and the whole deck against the tables before it touches the game, so a refused challenge
 * leaves the current player and seed as they were. The lent player, the seed and the stage then go
 * to the GameManager in that order, because the load must find the first two in place.
 */
#include "battle/replay/ChallengeBattle.h"

#include "battle/GameManager.h"
#include "battle/replay/ReplayDeckPlayer.h"
#include "tables/CharacterCardTable.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"

#include <limits>
#include <memory>

namespace mf
{

namespace
{

// The lent deck outlives the lobby that starts the battle; the next challenge replaces it.
std::unique_ptr<ReplayDeckPlayer>& LentDeck()
{
    static std::unique_ptr<ReplayDeckPlayer> player;
    return player;
}

} // namespace

bool ChallengeBattle::Play(const Challenge& challenge_, std::string& error_)
{
    const TableManager& tables = TableManager::instance();
    if (tables.worldMapTable() == nullptr ||
        tables.worldMapTable()->GetInfo(static_cast<int>(challenge_.worldMapID)) == nullptr)
    {
        error_ = "there is no stage " + std::to_string(challenge_.worldMapID);
        return false;
    }
    for (const formats::ReplayDeckEntry& entry : challenge_.deck)
    {
        // The range check comes before the cast: a group above 2147483647 would not fit the int
        // the table is asked with.
        const CharacterCardTableInfo* row =
            tables.characterCardTable() != nullptr && entry.groupID <= std::numeric_limits<int>::max()
                ? tables.characterCardTable()->GetInfo(static_cast<int>(entry.groupID), 1)
                : nullptr;
        if (row == nullptr || row->type() != CharacterCardType::CHARACTER || entry.level > 100)
        {
            error_ = "the deck's group " + std::to_string(entry.groupID) + " cannot be played";
            return false;
        }
    }
    GameManager& game = GameManager::instance();
    LentDeck() = std::make_unique<ReplayDeckPlayer>(challenge_.deck);
    // The game gets a bare pointer; ownership stays with the static holder.
    game.SetPlayer(LentDeck().get());
    game.SetBattleSeed(challenge_.seed);
    return game.LoadGame(static_cast<int>(challenge_.worldMapID));
}

std::optional<std::string> ChallengeBattle::CodeOfLastBattle()
{
    GameManager& game = GameManager::instance();
    if (game.lastReplay().empty())
        return std::nullopt;
    const formats::BattleReplay& replay = game.replayRecorder().replay();
    // A code has four bytes for the seed, so a wider one would lose its upper bits and name
    // another battle.
    if (replay.seed > std::numeric_limits<std::uint32_t>::max() || replay.deck.empty())
        return std::nullopt;
    const std::string code =
        ChallengeCode::Encode({replay.worldMapID, static_cast<std::uint32_t>(replay.seed), replay.deck});
    return code.empty() ? std::nullopt : std::optional<std::string>(code);
}

} // namespace mf
