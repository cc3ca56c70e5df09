// The cost of one preference write: with a sync to disk after it (how the game runs) and without.

#include "engine/prefs/Preferences.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdlib.h>
#include <string>

namespace
{

std::string MakeFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "mf-bench-prefs-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

void PreferenceWrite(benchmark::State& state_, bool sync_, size_t valueBytes_)
{
    const std::string folder = MakeFolder();
    {
        engine::PreferencesSettings settings;
        settings.syncEachWrite = sync_;
        engine::Preferences prefs(folder, settings);
        const std::string value(valueBytes_, 'r');
        int i = 0;
        for (auto _ : state_)
        {
            // A different value each time: an unchanged value is not written at all.
            if (!prefs.SetString("1234_IOP_MONEY", value + std::to_string(i++)))
                state_.SkipWithError("write failed");
        }
        state_.SetItemsProcessed(state_.iterations());
    }
    std::filesystem::remove_all(folder);
}

void BM_PreferenceWriteSynced(benchmark::State& state_)
{
    PreferenceWrite(state_, true, static_cast<size_t>(state_.range(0)));
}

void BM_PreferenceWriteUnsynced(benchmark::State& state_)
{
    PreferenceWrite(state_, false, static_cast<size_t>(state_.range(0)));
}

// 64 bytes: a small setting; 4 KiB: a serialised record of the player's data.
BENCHMARK(BM_PreferenceWriteSynced)->Arg(64)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreferenceWriteUnsynced)->Arg(64)->Arg(4096)->Unit(benchmark::kMicrosecond);

void BM_PreferencesOpen(benchmark::State& state_)
{
    const std::string folder = MakeFolder();
    {
        engine::PreferencesSettings settings;
        settings.syncEachWrite = false;
        engine::Preferences prefs(folder, settings);
        for (int i = 0; i < state_.range(0); ++i)
            prefs.SetString("key" + std::to_string(i), std::string(200, 'v'));
        prefs.Compact();
    }
    for (auto _ : state_)
    {
        engine::Preferences prefs(folder);
        benchmark::DoNotOptimize(prefs.Count());
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_PreferencesOpen)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
