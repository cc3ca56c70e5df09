// Resident memory of the whole process with the game on one screen at one size: the lobby's home
// and a battle, at 1280x720 and 2048x1536. A process only grows, so each case is read on its own:
//   bench_screen_memory --benchmark_filter='BM_ScreenMemory/lobby-home/1280x720'
// "rss_mb" is the resident set once the screen has settled, "peak_mb" the most it reached.

#include "ShotRunner.h"
#include "ShotScreens.h"
#include "ShotWorld.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <string>
#include <utility>

namespace
{

// A field of /proc/self/status in megabytes (its figures are in kB).
double StatusMegabytes(const std::string& field_)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field_ + ":", 0) == 0)
            return std::stod(line.substr(field_.size() + 1)) / 1024.0;
    return 0;
}

void BM_ScreenMemory(benchmark::State& state_, const std::string& screenName_, int width_, int height_)
{
    const mf::shots::ShotScreen* screen = mf::shots::FindShotScreen(screenName_);
    if (screen == nullptr)
    {
        state_.SkipWithError("no such screen");
        return;
    }
    mf::shots::ShotWorld world(MF_RESOURCES, width_, height_);
    if (!world.ok())
    {
        state_.SkipWithError("no offscreen back end");
        return;
    }
    for (auto _ : state_)
        benchmark::DoNotOptimize(mf::shots::RunScreen(world, *screen, "en"));
    state_.counters["rss_mb"] = StatusMegabytes("VmRSS");
    state_.counters["peak_mb"] = StatusMegabytes("VmHWM");
}

const bool registered = []
{
    for (const char* screen : {"lobby-home", "battle"})
        for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{2048, 1536}})
            benchmark::RegisterBenchmark(("BM_ScreenMemory/" + std::string(screen) + "/" +
                                          std::to_string(width) + "x" + std::to_string(height))
                                             .c_str(),
                                         BM_ScreenMemory, std::string(screen), width, height)
                ->Iterations(3);
    return true;
}();

} // namespace
