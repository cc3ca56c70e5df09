// Figures of the storage and hashing paths; the HTTP figures come from mergefront-backend-load.
#include "backend/core_clock.h"
#include "backend/core_crypto.h"
#include "backend/core_password.h"
#include "backend/core_rankings.h"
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
using SteadyClock = std::chrono::steady_clock;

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

// A SQLite file with a million ranked players (each with a nickname), built once, ranked in the
// service's own real-time ranking.
struct RankedPlayers
{
    std::unique_ptr<Database> database;
    std::unique_ptr<RowStore> rows;
    std::unique_ptr<ContentStore> content;
    std::unique_ptr<Rankings> rankings;
};

RankedPlayers& RankedDatabase()
{
    static RankedPlayers ranked;
    if (ranked.database)
    {
        return ranked;
    }
    auto dir = std::filesystem::temp_directory_path() / ("mf_bench_rank_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    tempFolders.paths.push_back(dir);
    ranked.database = Database::OpenSqlite(dir.string(), "NORMAL", 4);
    Schema::Migrate(*ranked.database);
    ranked.rows = std::make_unique<RowStore>(*ranked.database);
    ranked.content = std::make_unique<ContentStore>(*ranked.database);
    ranked.rankings = std::make_unique<Rankings>(*ranked.rows, *ranked.content, nullptr, Clock::System());
    ranked.rankings->Initialize();
    const std::string uuid = ranked.rankings->realtimeUuid();
    ranked.database->Write(
        [&uuid](SqlConnection& connection_)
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
                    {uuid, user, score});
            }
            for (int64_t score = 0; score < 5000; ++score)
            {
                connection_.Exec("INSERT INTO rank_counts (rank_uuid, score, players) VALUES (?, ?, ?)",
                                 {uuid, score, perScore[score]});
            }
        });
    return ranked;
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

// The answer of GET /v1/ranks/realtime/RANK_ID/me?range=1 among a million players, as the service
// builds it: the player's rank and score, one neighbour on each side, all with their nicknames.
void MeasureMyRank(benchmark::State& state_, Rankings& rankings_)
{
    std::mt19937 random(11);
    std::vector<double> micros;
    for (auto _ : state_)
    {
        int64_t user = 1 + static_cast<int64_t>(random() % rankedPlayers);
        auto started = SteadyClock::now();
        benchmark::DoNotOptimize(rankings_.MyRealtimeRank(user, rankings_.realtimeUuid(), 1));
        micros.push_back(std::chrono::duration<double, std::micro>(SteadyClock::now() - started).count());
    }
    ReportPercentiles(state_, micros);
}

void BM_MyRankMillionPlayersDatabase(benchmark::State& state_)
{
    MeasureMyRank(state_, *RankedDatabase().rankings);
}
BENCHMARK(BM_MyRankMillionPlayersDatabase)->Unit(benchmark::kMicrosecond);

// The same answer with the ranks from Redis (MF_TEST_REDIS_ADDR), the set rebuilt from the same
// database as the service does at start.
void BM_MyRankMillionPlayersRedis(benchmark::State& state_)
{
    const char* address = std::getenv("MF_TEST_REDIS_ADDR");
    if (address == nullptr)
    {
        state_.SkipWithError("MF_TEST_REDIS_ADDR is not set");
        return;
    }
    static std::unique_ptr<RedisPool> pool;
    static std::unique_ptr<Rankings> rankings;
    if (!rankings)
    {
        RankedPlayers& ranked = RankedDatabase();
        pool = std::make_unique<RedisPool>(address, "", 2);
        rankings = std::make_unique<Rankings>(*ranked.rows, *ranked.content,
                                              std::make_unique<RedisRankCache>(*pool, "mergefront-bench:"),
                                              Clock::System());
        rankings->Initialize();
    }
    MeasureMyRank(state_, *rankings);
}
BENCHMARK(BM_MyRankMillionPlayersRedis)->Unit(benchmark::kMicrosecond);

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
