#pragma once
// The simulator's player, acting on the battle's own card board as a player's drags do: the best card
// in the hand onto the free spawner of the row where a monster is nearest, while MP lasts, then the
// end of the turn. Merging is the board's own. Before the end of the turn it presses the buff button of
// every buffer whose aura has not reached every unit of its side.

#include <vector>

namespace mf
{

class CardView;
class GameScene;
class TileSearcher;
class TileView;

namespace sim
{

enum class SimAction
{
    NONE,     // nothing to do: not the player's turn, or the hand is still arriving or merging
    CARD,     // a card was played
    END_TURN, // the end-turn button was pressed
    BUFF,     // a buffer's buff button was pressed
    TUTORIAL, // a tap on the tutorial or its closing message
};

// One action of the player's turn, at most one a frame.
SimAction PlayTurnStep(GameScene& scene_);

// The highest grade first, then attack, then HP; the leftmost of equals. Null for an empty hand.
CardView* BestCard(const std::vector<CardView*>& hand_);
// A free player spawner (MP allowing), in the row whose nearest monster is closest; rows without
// monsters last, the first in the board's spawner order among equals. Null when none is free.
TileView* PickSpawner(TileSearcher& board_);

} // namespace sim
} // namespace mf
