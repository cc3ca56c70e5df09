// Verifying replays of the ranking battle, as the verifier beside the service does, and their size.

#include "game/replay/ReplayVerifier.h"
#include "game/sim/BattleSimulator.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace mf;

constexpr int RANKING_STAGE = 9001;
// Several battles are recorded so that the timing does not hang on the length of a single one.
constexpr int REPLAYS = 16;

void BM_VerifyRankingReplay(benchmark::State& state_)
{
    BattleSimulator runner;
    std::string error;
    if (!runner.Initialize(MF_CONTENT_DIR, MF_RESOURCE_DIR, error))
    {
        state_.SkipWithError(error.c_str());
        return;
    }
    // The deck level of the run: a stronger deck plays longer battles.
    std::vector<DeckEntry> deck;
    // All five groups get the same level, taken from the benchmark's argument.
    for (const int group : {1, 2, 3, 4, 5})
        deck.push_back({group, static_cast<int>(state_.range(0))});
    if (!runner.SetDeck(deck, error))
    {
        state_.SkipWithError(error.c_str());
        return;
    }
    std::vector<std::vector<std::uint8_t>> replays;
    double bytes = 0, turns = 0, frames = 0;
    for (int i = 0; i < REPLAYS; ++i)
    {
        // The battle's index goes into the seed, so the battles differ from one another while each
        // deck level is played with the same set of seeds.
        const auto outcome = runner.PlayBattle(RANKING_STAGE, BattleSimulator::GameSeed(1, RANKING_STAGE, i),
                                               300, sim::SimPolicy::ALL_MERGE);
        // One battle without a replay ends the run, because the means below divide by the full
        // REPLAYS.
        if (!outcome || outcome->replay.empty())
        {
            state_.SkipWithError("a ranking battle did not reach its result");
            return;
        }
        bytes += static_cast<double>(outcome->replay.size());
        turns += outcome->turns;
        frames += outcome->frames;
        replays.push_back(outcome->replay);
    }
    std::size_t next = 0;
    int rejected = 0;
    for (auto _ : state_)
    {
        // The replays are taken in turn: with 16 of them, the 17th pass has index 16 and starts
        // again at replay 0. The runner is the one that recorded them, with its deck still set.
        const ReplayVerification verification = VerifyReplay(replays[next++ % replays.size()], runner);
        // A rejection is counted and does not stop the run. The same replay is counted again on
        // each round, so the total can exceed the number of replays; above 0, the timing includes
        // failed verifications.
        rejected += verification.verified ? 0 : 1;
    }
    state_.counters["verifications_per_second"] =
        benchmark::Counter(static_cast<double>(state_.iterations()), benchmark::Counter::kIsRate);
    // These means come from the recording, not the timed loop, so they do not change with the
    // number of iterations.
    state_.counters["mean_replay_bytes"] = bytes / REPLAYS;
    state_.counters["mean_turns"] = turns / REPLAYS;
    state_.counters["mean_frames"] = frames / REPLAYS;
    state_.counters["rejected"] = rejected;
}
// Deck levels 1, 5 and 8: the ranking battle's short, middle and long runs.
BENCHMARK(BM_VerifyRankingReplay)->Arg(1)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace
