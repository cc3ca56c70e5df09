// Text rendering: a text asked for again (the label redraws every frame) against a new text.

#include "engine/platform/Backend.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{

// Returns null when no back end can be created, so each caller checks the pointer before its first
// use.
std::unique_ptr<engine::Backend> MakeOffscreen()
{
    engine::BackendSettings settings;
    settings.kind = engine::BackendKind::OFFSCREEN;
    settings.resourceDir = MF_BENCH_RESOURCE_DIR;
    settings.sound = false;
    return engine::CreateBackend(settings);
}

void BM_RenderTextCached(benchmark::State& state_)
{
    auto backend = MakeOffscreen();
    // The null check has to come first, because || then skips the render call on a missing back
    // end. The trial render shows that text can be drawn at all and keeps first-use costs out of
    // the timed loop. Its text differs from the measured one, so the first timed pass still asks
    // for a text not seen before.
    if (backend == nullptr || backend->RenderText("warm up", 28, {}) == nullptr)
    {
        state_.SkipWithError("no offscreen back end or no font");
        return;
    }
    for (auto _ : state_)
        benchmark::DoNotOptimize(backend->RenderText("등대를 지켜라! Keep the light", 28, engine::Color{}));
}
BENCHMARK(BM_RenderTextCached)->Unit(benchmark::kMicrosecond);

void BM_RenderTextNew(benchmark::State& state_)
{
    auto backend = MakeOffscreen();
    if (backend == nullptr || backend->RenderText("warm up", 28, {}) == nullptr)
    {
        state_.SkipWithError("no offscreen back end or no font");
        return;
    }
    // The back end is created anew with each call of this function, so restarting the count at 0
    // never repeats a text on the same back end.
    int i = 0;
    for (auto _ : state_)
    {
        // A new number each time, as a changing counter label would be.
        const std::string text = "등대를 지켜라! " + std::to_string(i++);
        benchmark::DoNotOptimize(backend->RenderText(text, 28, engine::Color{}));
    }
}
BENCHMARK(BM_RenderTextNew)->Unit(benchmark::kMicrosecond);

void BM_RenderTextWrappedNew(benchmark::State& state_)
{
    auto backend = MakeOffscreen();
    if (backend == nullptr || backend->RenderText("warm up", 28, {}) == nullptr)
    {
        state_.SkipWithError("no offscreen back end or no font");
        return;
    }
    int i = 0;
    for (auto _ : state_)
    {
        const std::string text =
            "카드를 합치면 더 높은 등급이 됩니다. Merge neighbouring cards into higher grades. " +
            std::to_string(i++);
        // Size 24 and the longer two-language text also differ from the unwrapped case, so the gap
        // between the two timings is not the cost of wrapping alone.
        benchmark::DoNotOptimize(backend->RenderText(text, 24, engine::Color{}, 400));
    }
}
BENCHMARK(BM_RenderTextWrappedNew)->Unit(benchmark::kMicrosecond);

} // namespace
