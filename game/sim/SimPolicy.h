#pragma once
// The simulator's player, acting on the battle's own card board as a player's drags do: the best card
// in the hand onto the free spawner of the row where a monster is nearest, while MP lasts, then the
// end of the turn. Merging is the board's own. Before the end of the turn it presses the buff button of
// every buffer whose aura has not reached every unit of its side. The all-merge player also presses the
// all-merge button whenever the board offers it.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace mf
{

class CardView;
class GameScene;
class TileSearcher;
class TileView;

namespace sim
{

enum class SimAction : std::uint8_t
{
    NONE,      // nothing to do: not the player's turn, or the hand is still arriving or merging
    CARD,      // a card was played
    END_TURN,  // the end-turn button was pressed
    BUFF,      // a buffer's buff button was pressed
    TUTORIAL,  // a tap on the tutorial or its closing message
    ALL_MERGE, // the all-merge button was pressed
    STOP,      // the player leaves: the battle is stopped undecided
};

enum class SimPolicy : std::uint8_t
{
    SIMPLE,    // plays cards and ends the turn
    ALL_MERGE, // the same, pressing all-merge whenever it is shown
};

// "simple" or "all-merge"; nothing for any other text.
std::optional<SimPolicy> ParsePolicy(std::string_view text_);
const char* PolicyName(SimPolicy policy_);

// Taps the tutorial or its closing message when one is open; false when none is.
bool PageThroughTutorial();
// The player's turn, with the hand in place and the board open to touches: when a player can act.
bool IsReadyForInput(GameScene& scene_);

// One action of the player's turn, at most one a frame.
SimAction PlayTurnStep(GameScene& scene_, SimPolicy policy_ = SimPolicy::SIMPLE);

// The highest grade first, then attack, then HP; the leftmost of equals. Null for an empty hand.
CardView* BestCard(const std::vector<CardView*>& hand_);
// A free player spawner (MP allowing), in the row whose nearest monster is closest; rows without
// monsters last, the first in the board's spawner order among equals. Null when none is free.
TileView* PickSpawner(TileSearcher& board_);

} // namespace sim
} // namespace mf
