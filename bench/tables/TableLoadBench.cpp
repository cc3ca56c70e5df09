// The whole table load (parse, row mapping, indexing) next to a bare parse of the same bytes, on the
// shipped content and on a synthetic set ten times as large.

#include "tables/TableManager.h"

#include <benchmark/benchmark.h>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace mf
{
namespace
{

using TextFiles = std::map<std::string, std::string>; // "TableDatas/<name>" → text

// The files are read on the first call and kept for the life of the process. Callers pass the
// result as an argument before their loop starts, so disk access is not timed.
const TextFiles& ShippedFiles()
{
    static const TextFiles files = []
    {
        TextFiles loaded;
        for (const auto& entry : std::filesystem::directory_iterator(MF_CONTENT_DIR))
        {
            if (entry.path().extension() != ".json")
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // The key drops the extension: QuestTable.json is stored as TableDatas/QuestTable, the
            // form in which the manager asks for it.
            loaded["TableDatas/" + entry.path().stem().string()] = text.str();
        }
        return loaded;
    }();
    return files;
}

// Every row array repeated ten times, with the keys shifted so that no copy collides with another.
const TextFiles& SyntheticFiles()
{
    static const TextFiles files = []
    {
        // The shipped rows count as the first copy, so the loop below adds nine more.
        constexpr int COPIES = 10;
        // An ID of 101 becomes 1000101 in copy 1 and 9000101 in copy 9. The copies stay apart as
        // long as the shipped keys are smaller than this shift.
        constexpr std::int64_t SHIFT = 1000000;
        const char* keys[] = {"ID", "GroupID", "CharGroupID", "Chapter"};
        TextFiles grown;
        for (const auto& [path, text] : ShippedFiles())
        {
            // This file lists the tables themselves. Repeating its entries would name the same
            // tables again, not make them larger.
            if (path == "TableDatas/TableInfo")
            {
                grown[path] = text;
                continue;
            }
            boost::json::value root = boost::json::parse(text);
            boost::json::array& rows = root.as_object()["Infos"].as_array();
            // A separate copy is needed because rows grows inside the loop: adding to an array
            // while walking it would invalidate the iteration, and later rounds would repeat rows
            // that were already copies.
            const boost::json::array original = rows;
            for (int copy = 1; copy < COPIES; ++copy)
            {
                // Taken by value, so that shifting the keys leaves the original row as it was for
                // the next copy.
                for (boost::json::value row : original)
                {
                    for (const char* key : keys)
                    {
                        // A row without one of these keys, or with something other than an integer
                        // under it, keeps that part unchanged.
                        if (boost::json::value* cell = row.as_object().if_contains(key);
                            cell && cell->is_int64())
                            *cell = cell->get_int64() + SHIFT * copy;
                    }
                    rows.push_back(row);
                }
            }
            grown[path] = boost::json::serialize(root);
        }
        return grown;
    }();
    return files;
}

// Loading and bare parsing both report their rate against this same total, which is what makes the
// two comparable.
std::int64_t TotalBytes(const TextFiles& files_)
{
    std::int64_t bytes = 0;
    for (const auto& [path, text] : files_)
        bytes += static_cast<std::int64_t>(text.size());
    return bytes;
}

void LoadTables(benchmark::State& state_, const TextFiles& files_)
{
    TableManager& manager = TableManager::instance();
    // The source holds a reference, not a copy, and stays set in the singleton after this function
    // returns. Both file sets passed in are function statics, so they outlast it.
    manager.SetTextSource(
        [&files_](const std::string& path_) -> std::optional<std::string>
        {
            const auto found = files_.find(path_);
            return found == files_.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
    // A first load outside the timing brings up any errors, so that a broken set is reported and
    // not measured.
    manager.Initialize();
    if (!manager.loadErrors().empty())
    {
        state_.SkipWithError(manager.loadErrors().front().message.c_str());
        return;
    }
    for (auto _ : state_)
    {
        state_.PauseTiming(); // releasing the previous load is not part of a load
        // The untimed load above has already filled the tables, so even the first pass has
        // something to release, and each timed load starts from an empty manager.
        manager.UnInitialize();
        state_.ResumeTiming();
        manager.Initialize();
        benchmark::DoNotOptimize(manager.constTable());
    }
    state_.SetBytesProcessed(state_.iterations() * TotalBytes(files_));
    manager.UnInitialize();
}

void ParseOnly(benchmark::State& state_, const TextFiles& files_)
{
    for (auto _ : state_)
    {
        for (const auto& [path, text] : files_)
        {
            // Each file gets its own arena, declared before the value so that the value is
            // destroyed first, while its memory still exists. Releasing the arena falls inside the
            // timing here, unlike the release in LoadTables.
            boost::json::monotonic_resource arena;
            boost::json::value root = boost::json::parse(text, &arena);
            benchmark::DoNotOptimize(root);
        }
    }
    state_.SetBytesProcessed(state_.iterations() * TotalBytes(files_));
}

void BM_LoadShipped(benchmark::State& state_)
{
    LoadTables(state_, ShippedFiles());
}
void BM_ParseShipped(benchmark::State& state_)
{
    ParseOnly(state_, ShippedFiles());
}
void BM_LoadSyntheticTenTimes(benchmark::State& state_)
{
    LoadTables(state_, SyntheticFiles());
}
void BM_ParseSyntheticTenTimes(benchmark::State& state_)
{
    ParseOnly(state_, SyntheticFiles());
}

BENCHMARK(BM_LoadShipped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseShipped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSyntheticTenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSyntheticTenTimes)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace mf
