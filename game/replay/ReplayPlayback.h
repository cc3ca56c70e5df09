#pragma once
// Plays a replay's inputs into a battle on its game scene, each at the turn and phase it was made,
// through the same buttons and drops a player uses. A replay whose input cannot be made where it
// says (no such card, a tile that takes none, a turn already gone) stops with the reason.

#include "formats/BattleReplay.h"

#include <cstddef>
#include <string>

namespace mf
{

class GameScene;

class ReplayPlayback
{
public:
    enum class Step : std::uint8_t
    {
        WAITING, // the battle is not where the next input was made yet
        INPUT,   // an input was made
        ENDED,   // the battle is over and every input was made
        FAILED,  // the replay does not fit the battle: see error()
    };

    explicit ReplayPlayback(formats::BattleReplay replay_) : _replay(std::move(replay_)) {}

    // At most one input a frame, as a player's hand makes them.
    Step Advance(GameScene& scene_);

    const formats::BattleReplay& replay() const { return _replay; }
    std::size_t nextInput() const { return _next; }
    const std::string& error() const { return _error; }

private:
    Step _Fail(std::string error_);
    Step _Apply(GameScene& scene_, const formats::ReplayInput& input_);

    formats::BattleReplay _replay;
    std::size_t _next = 0;
    std::string _error;
};

} // namespace mf
