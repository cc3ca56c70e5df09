// Handing out and giving back pooled records, against plain allocation of the same record.

#include "app/ObjectPoolManager.h"
#include "app/StringBuilderBinder.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace
{

class Record : public mf::IPoolObject
{
public:
    void OnWarmUp() override {}
    void OnEnterPool() override {}
    void OnRemove() override {}
    void OnClear() override
    {
        for (int& v : values)
            v = 0;
    }

    int values[16] = {};
};

// One record out and back, the usual pattern of a combat formula.
void BM_PoolClaimRestore(benchmark::State& state_)
{
    mf::ObjectPoolManager::RegistObjectPool<Record>(40);
    for (auto _ : state_)
    {
        Record* record = mf::ObjectPoolManager::Get<Record>();
        benchmark::DoNotOptimize(record);
        mf::ObjectPoolManager::Restore(record);
    }
    mf::ObjectPoolManager::UnRegistObjectPools();
}
BENCHMARK(BM_PoolClaimRestore);

// A batch out, then all back, as a battle turn does with its buff and search records.
void BM_PoolBatch(benchmark::State& state_)
{
    const int batch = static_cast<int>(state_.range(0));
    mf::ObjectPoolManager::RegistObjectPool<Record>(batch);
    std::vector<Record*> taken(static_cast<size_t>(batch));
    for (auto _ : state_)
    {
        for (Record*& record : taken)
            record = mf::ObjectPoolManager::Get<Record>();
        for (Record* record : taken)
            mf::ObjectPoolManager::Restore(record);
    }
    state_.SetItemsProcessed(state_.iterations() * batch);
    mf::ObjectPoolManager::UnRegistObjectPools();
}
BENCHMARK(BM_PoolBatch)->Arg(10)->Arg(100);

void BM_NewDelete(benchmark::State& state_)
{
    for (auto _ : state_)
    {
        auto record = std::make_unique<Record>();
        benchmark::DoNotOptimize(record.get());
    }
}
BENCHMARK(BM_NewDelete);

void BM_StringBuilderBinderNumbers(benchmark::State& state_)
{
    mf::StringBuilderBinder binder(32);
    int value = -1000;
    for (auto _ : state_)
    {
        binder.Clear();
        binder.Append(value++).Append("/").Append(9999);
        benchmark::DoNotOptimize(binder.bindedString().data());
    }
}
BENCHMARK(BM_StringBuilderBinderNumbers);

} // namespace
