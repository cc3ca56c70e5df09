// Local records: writing each record class to its stored text and reading it back; and the save
// pipeline sending a thousand queued writes, one per frame, to the preference store.
#include "app/LocalPrefsManager.h"
#include "app/Serializer.h"
#include "user/IOProcessManager.h"
#include "user/LocalRecords.h"
#include "user/UserManager.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace
{

// T is deduced from the record passed in, so one body serves every record class registered below.
// A new class needs only its own capture line, provided Serializer can write and read it.
template <class T> void BM_RecordToTextAndBack(benchmark::State& state_, T record_)
{
    for (auto _ : state_)
    {
        const std::string text = mf::Serializer::ObjectToStringSerialize(record_);
        std::optional<T> back = mf::Serializer::Deserialize<T>(text);
        benchmark::DoNotOptimize(back);
    }
}

BENCHMARK_CAPTURE(BM_RecordToTextAndBack, CardGroup, mf::IOPCardGroupData{12, 3, 40, true});
BENCHMARK_CAPTURE(BM_RecordToTextAndBack, Money, mf::IOPMoneyData{123456, 789});
BENCHMARK_CAPTURE(BM_RecordToTextAndBack, Mission, mf::IOPMissionData{3, 7, 42});
BENCHMARK_CAPTURE(BM_RecordToTextAndBack, Quest, mf::IOPQuestData{700, 3, false});
BENCHMARK_CAPTURE(BM_RecordToTextAndBack, Mail, mf::IOPMailData{101, 2});
BENCHMARK_CAPTURE(BM_RecordToTextAndBack, Shop, mf::IOPShopData{9, true});
BENCHMARK_CAPTURE(BM_RecordToTextAndBack, Ads, mf::IOPAdsData{4, "2026-12-23T06:00:00Z"});
BENCHMARK_CAPTURE(BM_RecordToTextAndBack, Rank, mf::IOPRankData{17, 250});

struct Sink
{
    int calls = 0;
    void On(bool /*success_*/) { ++calls; }
};

// Distinct callbacks keep the thousand requests from merging into one.
void BM_PipelineSendsQueuedWrites(benchmark::State& state_)
{
    const auto count = static_cast<std::size_t>(state_.range(0));
    // The process id in the name gives two runs at the same time separate folders, so the
    // remove_all at the end cannot delete another run's store.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mf-bench-user-" + std::to_string(::getpid()));
    engine::PreferencesSettings settings;
    settings.syncEachWrite = false;
    mf::LocalPrefsManager::instance().OpenStore(folder.string(), settings);
    mf::IOProcessManager& pipeline = mf::IOProcessManager::instance();
    pipeline.Initialize();
    mf::UserManager::instance().Initialize();
    // Sized once, before the loop: the callbacks are bound to the addresses of these elements, so
    // the vector must not grow while requests wait.
    std::vector<Sink> sinks(count);
    for (auto _ : state_)
    {
        // Queueing and draining are both inside the timed loop, so one iteration measures a whole
        // batch, from the first WriteData to an empty queue.
        pipeline.SetActive(false);
        for (Sink& sink : sinks)
            pipeline.WriteData(mf::IOProcessType::MONEY, mf::SaveCallback::Bind(&sink, &Sink::On));
        pipeline.SetActive(true);
        while (pipeline.GetWaitingQueCount() > 0)
            pipeline.Update();
    }
    // Counts writes, not batches: 20 iterations with a count of 1000 give 20000 items.
    state_.SetItemsProcessed(static_cast<int64_t>(state_.iterations() * count));
    // Teardown runs against the order of the setup: user manager, pipeline, store. The folder goes
    // last, after the store has been shut down.
    mf::UserManager::instance().Reset();
    pipeline.UnInitialize();
    mf::LocalPrefsManager::instance().UnInitialize();
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_PipelineSendsQueuedWrites)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
