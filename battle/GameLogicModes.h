#pragma once
// The two game modes: a scenario stage (won or lost once, with rewards) and the ranking battle
// (played for the number of turns survived).

#include "battle/GameLogicAbstract.h"

namespace mf
{

class GameLogicScenario final : public GameLogicAbstract
{
public:
    GameModeType modeType() const override { return GameModeType::SCENARIO; }

protected:
    void _OnEnterPrepareState() override;
    void _OnEnterStartState() override;
    void _OnEnterInGameState() override {}
    void _OnUpdateInGameState() override { _UpdateInGameCommon(); }
    void _OnEnterResultState() override;
};

class GameLogicRankingBattle final : public GameLogicAbstract
{
public:
    GameModeType modeType() const override { return GameModeType::RANKING_BATTLE; }

protected:
    void _OnEnterPrepareState() override;
    void _OnEnterStartState() override;
    void _OnEnterInGameState() override {}
    void _OnUpdateInGameState() override { _UpdateInGameCommon(); }
    void _OnEnterResultState() override;
};

} // namespace mf
