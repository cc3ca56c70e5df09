// mergefront-sim: plays whole battles headless with the simple player and prints, per stage, how they
// went. The same seed, deck and content always give the same battles.

#include "BattleSimulator.h"
#include "app/Debug.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using namespace mf;

constexpr const char* USAGE =
    "usage: mergefront-sim [--stage ID|all] [--games N] [--seed S] [--deck GROUP[:LEVEL],...]\n"
    "                      [--max-turns N] [--content DIR] [--resources DIR] [--json]\n"
    "  --stage      a world-map id, or all (default all)\n"
    "  --games      battles per stage (default 100)\n"
    "  --seed       run seed (default 1); the same seed gives the same battles\n"
    "  --deck       equipped groups with levels, e.g. 1:3,2,3:2 (default: the starting deck at level 1)\n"
    "  --max-turns  a battle still running after this many turns counts as undecided (default 80)\n"
    "  --content    folder holding TableDatas/ (default: the source tree's content)\n"
    "  --resources  the game's generated pictures and sounds (default: the build's resources)\n"
    "  --json       one JSON object per stage and line instead of the table\n";

struct Options
{
    std::string stage = "all";
    int games = 100;
    std::uint64_t seed = 1;
    std::string deck;
    int maxTurns = 80;
    std::string content = MF_CONTENT_DIR;
    std::string resources = MF_RESOURCE_DIR;
    bool json = false;
};

struct StageStats
{
    int stage = 0;
    int games = 0;
    int wins = 0;
    int losses = 0;
    int undecided = 0;
    int ruleErrors = 0;
    double sumTurns = 0;
    double sumTurnsSquared = 0;
    double sumBaseHp = 0;
    double sumFrames = 0;
    double seconds = 0;

    double Mean(double sum_) const { return games > 0 ? sum_ / games : 0; }
    double TurnSpread() const
    {
        const double mean = Mean(sumTurns);
        return games > 0 ? std::sqrt(std::max(0.0, sumTurnsSquared / games - mean * mean)) : 0;
    }
    double BattlesPerSecond() const { return seconds > 0 ? games / seconds : 0; }
};

bool ParsePositive(const char* text_, long long& value_)
{
    char* end = nullptr;
    value_ = std::strtoll(text_, &end, 10);
    return end != text_ && *end == '\0' && value_ >= 0;
}

bool ParseOptions(int argc_, char** argv_, Options& options_)
{
    for (int i = 1; i < argc_; ++i)
    {
        const std::string_view arg = argv_[i];
        if (arg == "--help" || arg == "-h")
        {
            std::fputs(USAGE, stdout);
            std::exit(0);
        }
        if (arg == "--json")
        {
            options_.json = true;
            continue;
        }
        if (i + 1 >= argc_)
        {
            std::fprintf(stderr, "mergefront-sim: %s needs a value\n%s", argv_[i], USAGE);
            return false;
        }
        const char* value = argv_[++i];
        long long number = 0;
        if (arg == "--stage")
            options_.stage = value;
        else if (arg == "--deck")
            options_.deck = value;
        else if (arg == "--content")
            options_.content = value;
        else if (arg == "--resources")
            options_.resources = value;
        else if (arg == "--games" && ParsePositive(value, number) && number >= 1 && number <= 1000000)
            options_.games = static_cast<int>(number);
        else if (arg == "--max-turns" && ParsePositive(value, number) && number >= 1 && number <= 100000)
            options_.maxTurns = static_cast<int>(number);
        else if (arg == "--seed" && ParsePositive(value, number))
            options_.seed = static_cast<std::uint64_t>(number);
        else
        {
            std::fprintf(stderr, "mergefront-sim: bad option or value: %s %s\n%s", argv_[i - 1], value,
                         USAGE);
            return false;
        }
    }
    return true;
}

StageStats RunStage(BattleSimulator& simulator_, int stage_, const Options& options_)
{
    StageStats stats;
    stats.stage = stage_;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < options_.games; ++i)
    {
        const auto outcome = simulator_.PlayBattle(
            stage_, BattleSimulator::GameSeed(options_.seed, stage_, i), options_.maxTurns);
        if (!outcome)
            break;
        ++stats.games;
        stats.wins += outcome->result == GameResultType::WIN ? 1 : 0;
        stats.losses += outcome->result == GameResultType::LOSE ? 1 : 0;
        stats.undecided += outcome->result == GameResultType::NONE ? 1 : 0;
        stats.ruleErrors += outcome->ruleErrors;
        stats.sumTurns += outcome->turns;
        stats.sumFrames += outcome->frames;
        stats.sumTurnsSquared += static_cast<double>(outcome->turns) * outcome->turns;
        stats.sumBaseHp += outcome->playerBaseHp;
    }
    stats.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return stats;
}

void PrintJson(const StageStats& stats_)
{
    // null where the build cannot count them (see the table's note).
    const std::string ruleErrors = Debug::isDebugBuild ? std::to_string(stats_.ruleErrors) : "null";
    std::printf("{\"stage\":%d,\"games\":%d,\"wins\":%d,\"losses\":%d,\"undecided\":%d,\"mean_turns\":%.3f,"
                "\"turns_stddev\":%.3f,\"mean_base_hp\":%.3f,\"mean_frames\":%.1f,\"rule_errors\":%s,"
                "\"battles_per_second\":%.1f}\n",
                stats_.stage, stats_.games, stats_.wins, stats_.losses, stats_.undecided,
                stats_.Mean(stats_.sumTurns), stats_.TurnSpread(), stats_.Mean(stats_.sumBaseHp),
                stats_.Mean(stats_.sumFrames), ruleErrors.c_str(), stats_.BattlesPerSecond());
}

void PrintRow(const StageStats& stats_)
{
    std::printf("%6d %6d %6d %6d %9d %10.2f %9.2f %11.2f %8.1f%s\n", stats_.stage, stats_.games, stats_.wins,
                stats_.losses, stats_.undecided, stats_.Mean(stats_.sumTurns), stats_.TurnSpread(),
                stats_.Mean(stats_.sumBaseHp), stats_.BattlesPerSecond(),
                stats_.ruleErrors > 0 ? ("  rule errors: " + std::to_string(stats_.ruleErrors)).c_str() : "");
}

} // namespace

int main(int argc_, char** argv_)
{
    Options options;
    if (!ParseOptions(argc_, argv_, options))
        return 2;
    BattleSimulator simulator;
    std::string error;
    if (!simulator.Initialize(options.content, options.resources, error))
    {
        std::fprintf(stderr, "mergefront-sim: %s\n", error.c_str());
        return 1;
    }
    if (!options.deck.empty())
    {
        std::vector<DeckEntry> deck = ParseDeck(options.deck, error);
        if (deck.empty() || !simulator.SetDeck(std::move(deck), error))
        {
            std::fprintf(stderr, "mergefront-sim: --deck: %s\n", error.c_str());
            return 2;
        }
    }
    std::vector<int> stages;
    if (options.stage == "all")
        stages = simulator.GetStageIDs();
    else
    {
        char* end = nullptr;
        const long id = std::strtol(options.stage.c_str(), &end, 10);
        if (end == options.stage.c_str() || *end != '\0' ||
            TableManager::instance().worldMapTable()->GetInfo(static_cast<int>(id)) == nullptr)
        {
            std::fprintf(stderr, "mergefront-sim: --stage: no world-map stage '%s'\n", options.stage.c_str());
            return 2;
        }
        stages.push_back(static_cast<int>(id));
    }
    if (!options.json)
    {
        std::printf("deck:");
        for (const DeckEntry& entry : simulator.deck())
            std::printf(" %d:%d", entry.groupID, entry.level);
        std::printf("   seed %llu, %d games per stage, at most %d turns\n",
                    static_cast<unsigned long long>(options.seed), options.games, options.maxTurns);
        // The shipped build leaves the log out, and with it the errors the battles would report.
        if (!Debug::isDebugBuild)
            std::printf("rule errors are counted in a development build only\n");
        std::printf("%6s %6s %6s %6s %9s %10s %9s %11s %8s\n", "stage", "games", "wins", "losses",
                    "undecided", "mean_turns", "turns_sd", "mean_baseHP", "battle/s");
    }
    int errors = 0;
    for (int stage : stages)
    {
        const StageStats stats = RunStage(simulator, stage, options);
        errors += stats.ruleErrors;
        if (options.json)
            PrintJson(stats);
        else
            PrintRow(stats);
        std::fflush(stdout);
    }
    return errors > 0 ? 3 : 0;
}
