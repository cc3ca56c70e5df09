// Figures of the storage and hashing paths; the HTTP figures come from mergefront-backend-load.
#include "backend/core_crypto.h"
#include "backend/core_password.h"
#include "backend/core_settings.h"
#include "backend/store_content.h"
#include "backend/store_database.h"
#include "backend/store_redis.h"
#include "backend/store_rows.h"
#include "backend/store_schema.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <random>
#include <thread>
#include <unistd.h>

namespace
{

using namespace backend;
using Clock = std::chrono::steady_clock;

constexpr int64_t rankedPlayers = 1000000;

// The benchmark databases live in the temp folder for the run only.
struct TempFolders
{
    std::vector<std::filesystem::path> paths;
    ~TempFolders()
    {
        for (const auto& path : paths)
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
} tempFolders;
const std::string rankUuid = "bench-rank";

// Sign-ins per second on one core: one argon2id verification at the default (OWASP) cost.
void BM_SignInPasswordCheckOneCore(benchmark::State& state_)
{
    Crypto::Initialize();
    Settings defaults;
    PasswordHasher hasher(defaults.passwordOpsLimit, defaults.passwordMemLimit);
    std::string hash = hasher.Hash("correct horse battery staple");
    for (auto _ : state_)
    {
        benchmark::DoNotOptimize(hasher.Verify(hash, "correct horse battery staple"));
    }
    state_.SetItemsProcessed(state_.iterations());
}
BENCHMARK(BM_SignInPasswordCheckOneCore)->Unit(benchmark::kMillisecond)->UseRealTime();

// Sign-ins per second as workers grow: N threads verifying at once on one hasher, as the service's
// workers do. items_per_second is the whole process's rate.
void BM_SignInPasswordCheckWorkers(benchmark::State& state_)
{
    static PasswordHasher* hasher = nullptr;
    static std::string hash;
    if (state_.thread_index() == 0 && hasher == nullptr)
    {
        Crypto::Initialize();
        Settings defaults;
        hasher = new PasswordHasher(defaults.passwordOpsLimit, defaults.passwordMemLimit);
        hash = hasher->Hash("correct horse battery staple");
    }
    for (auto _ : state_)
    {
        benchmark::DoNotOptimize(hasher->Verify(hash, "correct horse battery staple"));
    }
    state_.SetItemsProcessed(state_.iterations());
}
BENCHMARK(BM_SignInPasswordCheckWorkers)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Threads(1)
    ->Threads(2)
    ->Threads(4)
    ->Threads(8);

// A SQLite file with a million ranked players, built once.
Database& RankedDatabase()
{
    static std::unique_ptr<Database> database;
    if (database)
    {
        return *database;
    }
    auto dir = std::filesystem::temp_directory_path() / ("mf_bench_rank_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    tempFolders.paths.push_back(dir);
    database = Database::OpenSqlite(dir.string(), "NORMAL", 4);
    Schema::Migrate(*database);
    database->Write(
        [](SqlConnection& connection_)
        {
            std::mt19937 random(7);
            std::vector<int64_t> perScore(5000, 0);
            for (int64_t user = 1; user <= rankedPlayers; ++user)
            {
                int64_t score = static_cast<int64_t>(random() % 5000);
                ++perScore[score];
                connection_.Exec("INSERT INTO accounts (user_id, nickname, created_at) VALUES (?, ?, 0)",
                                 {user, fmt::format("p{0}", user)});
                connection_.Exec(
                    "INSERT INTO rank_scores (rank_uuid, user_id, score, updated_at) VALUES (?, ?, ?, 0)",
                    {rankUuid, user, score});
            }
            for (int64_t score = 0; score < 5000; ++score)
            {
                connection_.Exec("INSERT INTO rank_counts (rank_uuid, score, players) VALUES (?, ?, ?)",
                                 {rankUuid, score, perScore[score]});
            }
        });
    return *database;
}

void ReportPercentiles(benchmark::State& state_, std::vector<double>& micros_)
{
    std::sort(micros_.begin(), micros_.end());
    if (!micros_.empty())
    {
        state_.counters["p50_us"] = micros_[micros_.size() / 2];
        state_.counters["p99_us"] = micros_[micros_.size() * 99 / 100];
    }
}

// My rank among a million players from the database index: rank, score and one neighbour on each side.
void BM_RankLookupMillionPlayersDatabase(benchmark::State& state_)
{
    RowStore rows(RankedDatabase());
    std::mt19937 random(11);
    std::vector<double> micros;
    for (auto _ : state_)
    {
        int64_t user = 1 + static_cast<int64_t>(random() % rankedPlayers);
        auto started = Clock::now();
        auto me = rows.RankOf(rankUuid, user);
        benchmark::DoNotOptimize(rows.Around(rankUuid, *me, 1));
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - started).count());
    }
    ReportPercentiles(state_, micros);
}
BENCHMARK(BM_RankLookupMillionPlayersDatabase)->Unit(benchmark::kMicrosecond);

// The same from Redis (MF_TEST_REDIS_ADDR), the cache filled from the same database.
void BM_RankLookupMillionPlayersRedis(benchmark::State& state_)
{
    const char* address = std::getenv("MF_TEST_REDIS_ADDR");
    if (address == nullptr)
    {
        state_.SkipWithError("MF_TEST_REDIS_ADDR is not set");
        return;
    }
    static std::unique_ptr<RedisPool> pool;
    static std::unique_ptr<RedisRankCache> cache;
    if (!cache)
    {
        pool = std::make_unique<RedisPool>(address, "", 2);
        cache = std::make_unique<RedisRankCache>(*pool, "mergefront-bench:");
        cache->Clear(rankUuid);
        RowStore(RankedDatabase())
            .ForEachScore(rankUuid, [&](const auto& scores_) { cache->AddMany(rankUuid, scores_); });
    }
    std::mt19937 random(11);
    std::vector<double> micros;
    for (auto _ : state_)
    {
        int64_t user = 1 + static_cast<int64_t>(random() % rankedPlayers);
        auto started = Clock::now();
        auto score = cache->Score(rankUuid, user);
        benchmark::DoNotOptimize(cache->CountAbove(rankUuid, score.value_or(0)));
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - started).count());
    }
    ReportPercentiles(state_, micros);
}
BENCHMARK(BM_RankLookupMillionPlayersRedis)->Unit(benchmark::kMicrosecond);

// Row writes through the group commit: `threads` writers at once, each write durable (FULL).
void BM_DurableRowWrites(benchmark::State& state_)
{
    static std::unique_ptr<Database> database;
    static std::unique_ptr<RowStore> rows;
    if (state_.thread_index() == 0 && !database)
    {
        auto dir = std::filesystem::temp_directory_path() / ("mf_bench_rows_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        tempFolders.paths.push_back(dir);
        database = Database::OpenSqlite(dir.string(), "FULL", 4);
        Schema::Migrate(*database);
        database->Write([](SqlConnection& connection_)
                        { connection_.Exec("INSERT INTO accounts (user_id, created_at) VALUES (1, 0)"); });
        rows = std::make_unique<RowStore>(*database);
    }
    while (!rows)
    {
        std::this_thread::yield();
    }
    boost::json::object columns{{"gold", 100}, {"gem", 5}};
    static std::atomic<int64_t> nextId{0};
    for (auto _ : state_)
    {
        rows->Insert(1, "money", std::to_string(++nextId), columns, 0);
    }
    state_.SetItemsProcessed(state_.iterations());
}
BENCHMARK(BM_DurableRowWrites)->Threads(1)->Threads(16)->Threads(64)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
