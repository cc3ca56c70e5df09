#pragma once
// The simulator's player: a card board with no animation that merges neighbours at once, and the
// simple play of a turn on it (best card first onto a free spawner while MP lasts, then end the turn).

#include "battle/BattleScreen.h"

#include <vector>

namespace mf
{

class GameLogicAbstract;
class TileView;

class SimCardBoard final : public IBattleCardBoard
{
public:
    // The slot count and the top grade come from the constant table.
    void Reset();

    bool IsFullCard() const override;
    void RegisterCard(const std::vector<CardData*>& cards_) override;
    bool IsCompleteRegisterAndMerge() const override { return true; }

    // Merges neighbouring cards of one character, from the left, until no pair merges.
    void Merge();
    // Plays cards while MP and free spawners last; returns the number played.
    int PlayTurn(GameLogicAbstract& logic_);

    const std::vector<CardData*>& cards() const { return _cards; }

private:
    bool _CanMerge(const CardData* left_, const CardData* right_) const;
    std::size_t _BestCardIndex() const;
    static TileView* _PickSpawner(GameLogicAbstract& logic_);

    std::vector<CardData*> _cards;
    int _limitCardCount = 0;
    int _maxGrade = 0;
};

// The screen the simulator shows: nothing but the card board.
class SimScreen final : public IBattleScreen
{
public:
    IBattleCardBoard* cardBoard() override { return &board; }
    void SetBlock(bool isBlock_) override { isBlocked = isBlock_; }

    SimCardBoard board;
    bool isBlocked = true;
};

} // namespace mf
