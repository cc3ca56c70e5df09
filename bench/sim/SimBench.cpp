// Whole battles of the simulator, with the simple player, on the shipped content.

#include "game/sim/BattleSimulator.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace mf;

void BM_SimulatedBattle(benchmark::State& state_)
{
    BattleSimulator simulator;
    std::string error;
    if (!simulator.Initialize(MF_CONTENT_DIR, MF_RESOURCE_DIR, error))
    {
        state_.SkipWithError(error.c_str());
        return;
    }
    const int stage = static_cast<int>(state_.range(0));
    int index = 0;
    double turns = 0;
    for (auto _ : state_)
    {
        const auto outcome = simulator.PlayBattle(stage, BattleSimulator::GameSeed(1, stage, index++), 80);
        turns += outcome ? outcome->turns : 0;
    }
    state_.counters["battles_per_second"] =
        benchmark::Counter(static_cast<double>(state_.iterations()), benchmark::Counter::kIsRate);
    state_.counters["mean_turns"] = turns / static_cast<double>(state_.iterations());
}
// The first stage, a middle one, the last scenario stage and the ranking battle.
BENCHMARK(BM_SimulatedBattle)->Arg(101)->Arg(205)->Arg(310)->Arg(9001)->Unit(benchmark::kMillisecond);

} // namespace
