#pragma once
// The end of a scenario battle once its final wave has arrived. No more Murk will come then, so the
// battle is decided, yet it could go on for ever: a healer out-heals the Murk in front of it, a unit has
// nowhere to go, every spawner is held. So: when two whole turns pass with no base damage and no unit
// death on either side, the Murk still on the board withdraw; and once no Murk is left on the board,
// the Keepers march on the nest, which falls.
// The ranking battle's waves never end, but its board can lock as well. After two quiet turns with
// Keepers on every Murk spawner the tide floods the lighthouse, and the run ends with the wave it
// reached; with every spawner of both sides taken, the Murk on the board withdraw and make way for
// the stronger waves behind them.

#include "engine/routine/Routine.h"

#include <set>

namespace mf
{

class GameLogicAbstract;

class BattleFairEnd
{
public:
    static constexpr int QUIET_TURNS_TO_WITHDRAW = 2;
    static constexpr int WITHDRAW_STRING_ID = 905201;
    static constexpr int MARCH_STRING_ID = 905202;
    static constexpr int FLOOD_STRING_ID = 905203;
    static constexpr float MESSAGE_TIME = 1.5f;
    // How long the Murk take to leave, and the Keepers to reach the nest.
    static constexpr double WITHDRAW_TIME = 1.0;
    static constexpr double MARCH_TIME = 1.0;
    static constexpr int WITHDRAW_FX_ID = 900080;
    static constexpr int MARCH_FX_ID = 900110;

    enum class Step : unsigned char
    {
        NONE,     // the battle goes on
        WITHDRAW, // the Murk withdraw, then the Keepers march
        MARCH,    // the Keepers march on the nest
        FLOOD,    // the tide floods the lighthouse: the ranking run ends
    };

    void Reset();
    // At each turn's end, after the respawn: what the battle does before the next turn.
    Step OnTurnEnd(const GameLogicAbstract& logic_, int turnNumber_);
    // Shows the step and carries it out; the fallen nest then ends the battle as any win does.
    static engine::Routine Play(Step step_);

    int quietTurns() const { return _quietTurns; }

private:
    struct Snapshot
    {
        int playerBaseHp = 0;
        int monsterBaseHp = 0;
        std::set<int> unitIDs;
    };
    static Snapshot _Take();
    // No base lost HP and every unit of before_ is still on the board.
    static bool _IsQuiet(const Snapshot& before_, const Snapshot& now_);
    // Keepers stand on every Murk spawner, so no wave can arrive.
    static bool _AreSpawnersHeld(const GameLogicAbstract& logic_);
    // Every spawner of both sides is taken: no wave can arrive and no card can be played.
    static bool _IsBoardFull(const GameLogicAbstract& logic_);

    bool _hasSnapshot = false;
    Snapshot _snapshot;
    int _quietTurns = 0;
};

} // namespace mf
