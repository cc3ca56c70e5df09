// The frame loop's hot paths: a frame of many active components, resuming routines, and a cache hit.

#include "engine/Engine.h"
#include "engine/routine/Waits.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{

class Ticker : public engine::Component
{
public:
    void Update() override { ++ticks; }
    uint64_t ticks = 0;
};

// A frame of 10,000 active components spread over 100 objects under 10 roots, each with Update.
void BM_FrameWithActiveComponents(benchmark::State& state_)
{
    engine::Engine engine;
    const int components = static_cast<int>(state_.range(0));
    for (int root = 0; root < 10; ++root)
    {
        engine::Object* parent = engine::Object::Create("Root");
        for (int object = 0; object < 10; ++object)
        {
            engine::Object* child = engine::Object::Create("Child", parent);
            for (int c = 0; c < components / 100; ++c)
                child->AddComponent<Ticker>();
        }
    }
    engine.Step();
    for (auto _ : state_)
        engine.Step();
    state_.SetItemsProcessed(state_.iterations() * components);
}
BENCHMARK(BM_FrameWithActiveComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

engine::Routine Forever()
{
    for (;;)
        co_await engine::NextFrame{};
}

// Per-resume cost: a frame with n routines each waiting for the next frame.
void BM_RoutineResume(benchmark::State& state_)
{
    engine::Engine engine;
    engine::RoutineHost host;
    const int64_t routines = state_.range(0);
    for (int64_t i = 0; i < routines; ++i)
        host.StartRoutine(Forever());
    engine.Step();
    for (auto _ : state_)
        engine.Step();
    state_.SetItemsProcessed(state_.iterations() * routines);
    host.StopAllRoutines();
}
BENCHMARK(BM_RoutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

// An empty frame, to subtract from the two above.
void BM_EmptyFrame(benchmark::State& state_)
{
    engine::Engine engine;
    for (auto _ : state_)
        engine.Step();
}
BENCHMARK(BM_EmptyFrame);

void BM_AssetCacheHit(benchmark::State& state_)
{
    const auto root =
        std::filesystem::temp_directory_path() / ("mf-bench-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "TableDatas");
    std::ofstream(root / "TableDatas" / "CharacterTable.json") << "{\"rows\":[]}";
    {
        engine::EngineOptions options;
        options.resourceRoot = root.string();
        engine::Engine engine(std::move(options));
        engine::Assets& assets = engine.GetAssets();
        assets.LoadText("TableDatas/CharacterTable");
        for (auto _ : state_)
            benchmark::DoNotOptimize(assets.LoadText("TableDatas/CharacterTable"));
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_AssetCacheHit);

} // namespace

BENCHMARK_MAIN();
