#pragma once
// A hash of the battle's state that two runs of the same battle must agree on: the turn, the result,
// the MP, every tile's unit with its HP, and both bases.

#include <cstdint>

namespace mf
{

class GameLogicAbstract;

std::uint64_t HashBattleState(const GameLogicAbstract& logic_);

} // namespace mf
