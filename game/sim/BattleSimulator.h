#pragma once
// Whole battles with no display, as fast as the CPU allows: the tables, the frame loop, the game
// scene with its layers and card board, an inventory with the chosen deck, and the simple player
// acting on that card board as a player's drags do.

#include "battle/AllCardsPlayer.h"
#include "battle/BattleFairEnd.h"
#include "game/sim/SimPolicy.h"
#include "tables/GameEnums.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Engine;
}

namespace mf
{

class GameScene;

struct DeckEntry
{
    int groupID = -1;
    int level = 1;
    bool operator==(const DeckEntry&) const = default;
};

// "1:3,2,7:5": group ids, each with an optional level (1 when left out). Empty on bad input, with
// the reason in error_.
std::vector<DeckEntry> ParseDeck(std::string_view text_, std::string& error_);

struct BattleOutcome
{
    GameResultType result = GameResultType::NONE;
    int turns = 0;
    // Frames of FRAME_SECONDS the battle took, from the scene's build to its result.
    int frames = 0;
    int playerBaseHp = 0;
    int monsterBaseDamage = 0;
    int cardsPlayed = 0;
    int allMerges = 0;
    // Turns from the second on that began with no Murk on the board: a walk against nobody.
    int unopposedTurns = 0;
    // How the battle's fair end began, if it did: the Murk withdrew, or the Keepers marched.
    BattleFairEnd::Step fairEnd = BattleFairEnd::Step::NONE;
    int ruleErrors = 0;
    // A hash of the final board, to tell two runs apart.
    std::uint64_t stateHash = 0;
    // The battle's replay; empty for a battle stopped before its result.
    std::vector<std::uint8_t> replay;
};

class BattleSimulator
{
public:
    static constexpr double FRAME_SECONDS = 0.25;

    // frameSeconds_: the game time each frame advances (a screen's frame rate, for a recording
    // that must verify on the fast default).
    explicit BattleSimulator(double frameSeconds_ = FRAME_SECONDS);
    ~BattleSimulator();
    BattleSimulator(const BattleSimulator&) = delete;
    BattleSimulator& operator=(const BattleSimulator&) = delete;

    // Loads the tables below contentDir_ (the folder holding TableDatas/); the scene's pictures and
    // sounds come from resourceDir_. False with the reason.
    bool Initialize(const std::string& contentDir_, const std::string& resourceDir_, std::string& error_);
    void UnInitialize();
    // An empty deck means the default deck of the constant table, at level 1. With inOrder_ the
    // battle takes the groups in the deck's order (a replay's deck), otherwise in the tables' order.
    bool SetDeck(std::vector<DeckEntry> deck_, std::string& error_, bool inOrder_ = false);
    const std::vector<DeckEntry>& deck() const { return _deck; }

    // Every world-map id, scenario stages in chapter and stage order, the ranking battle last.
    std::vector<int> GetStageIDs() const;
    // One battle of the stage from a fresh seed; a battle past maxTurns_ is stopped undecided.
    std::optional<BattleOutcome> PlayBattle(int worldMapID_, std::uint64_t seed_, int maxTurns_,
                                            sim::SimPolicy policy_ = sim::SimPolicy::SIMPLE);
    // The same with another player: one call a frame, from the scene's start to the result; STOP
    // leaves the battle undecided.
    using TurnStep = std::function<sim::SimAction(GameScene& scene_)>;
    std::optional<BattleOutcome> PlayBattle(int worldMapID_, std::uint64_t seed_, int maxTurns_,
                                            const TurnStep& step_);

    // The seed of game index_ of a run: the same run seed, stage and index give the same battle.
    static std::uint64_t GameSeed(std::uint64_t runSeed_, int worldMapID_, int index_);

private:
    static void _CountTurnStart(int turn_, BattleOutcome& outcome_);

    std::unique_ptr<engine::Engine> _engine;
    // Only the deck's groups, each at its level.
    AllCardsPlayer _player;
    std::vector<DeckEntry> _deck;
    bool _isInitialize = false;
    double _frameSeconds = FRAME_SECONDS;
};

} // namespace mf
