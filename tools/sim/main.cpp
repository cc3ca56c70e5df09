// mergefront-sim: plays whole battles headless with the simulator's player and prints reports for
// tuning the content: per stage, per deck level, per group, per deck and per kind of player. The same seed,
// deck and content always give the same battles.

#include "EconomyModel.h"
#include "SimReports.h"
#include "app/Debug.h"
#include "game/sim/BattleSimulator.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using namespace mf;

// Goes to stdout for --help and to stderr after a bad option. The defaults named here are plain
// text, so they must be changed together with those in Options and RunSettings.
constexpr const char* USAGE =
    "usage: mergefront-sim [--report stages|swap|best-decks|economy] [--stage ID,...|all] [--games N]\n"
    "                      [--seed S] [--deck GROUP[:LEVEL],...] [--levels A-B] [--policy simple|all-merge]\n"
    "                      [--max-turns N] [--content DIR] [--resources DIR] [--record DIR] [--json]\n"
    "  --report      stages: one row per stage (default); swap: each group in place of a card of the deck;\n"
    "                best-decks: every allowed deck of --deck-size groups at --level; economy: battles\n"
    "                to clear the chapters for three kinds of player\n"
    "  --stage       world-map ids, comma-separated, or all (default all)\n"
    "  --games       battles per stage and deck (default 100)\n"
    "  --seed        run seed (default 1); the same seed gives the same battles\n"
    "  --deck        equipped groups with levels, e.g. 1:3,2,3:2 (default: the starting deck at level 1)\n"
    "  --levels      stages report: the deck at each level from A to B in turn, e.g. 1-5\n"
    "  --policy      simple plays cards and ends turns; all-merge also presses all-merge (default simple)\n"
    "  --max-turns   a battle still running after this many turns counts as a stall (default 80)\n"
    "  --swap-slot   swap report: the deck's card a fighter replaces (default 0, the first)\n"
    "  --deck-size   best-decks report: groups in a deck (default 5)\n"
    "  --level       best-decks report: their level (default 1)\n"
    "  --top         best-decks report: decks printed (default 10)\n"
    "  --runs        economy report: campaigns of each kind of player (default 20)\n"
    "  --max-battles economy report: battles a campaign may take (default 400)\n"
    "  --content     folder holding TableDatas/ (default: the source tree's content)\n"
    "  --resources   the game's generated pictures and sounds (default: the build's resources)\n"
    "  --replay      one battle of the one --stage from this battle seed (as a stall line names it)\n"
    "  --record      write the replay of each battle that reaches its result into this folder\n"
    "  --json        stages report: one JSON object per stage and line instead of the table\n";

// The initial values are the defaults: ParseOptions writes only the fields whose options appear on
// the command line.
struct Options
{
    std::string report = "stages";
    std::string stage = "all";
    std::string deck;
    // 0 to 0 stands for no level sweep. ParseRange accepts nothing below 1, so a given range
    // cannot be mistaken for it.
    int levelFrom = 0;
    int levelTo = 0;
    int swapSlot = 0;
    int deckSize = 5;
    int level = 1;
    int top = 10;
    int runs = 20;
    int maxBattles = 400;
    // A value here makes main play one battle instead of a report. Battle seeds use the full
    // unsigned 64 bits, so they are read with strtoull and not with ParsePositive, whose signed
    // range is too small for the upper half. A seed of 0 is refused, since strtoull also returns 0
    // for text without a number.
    std::optional<std::uint64_t> replay;
    sim::RunSettings run;
    std::string content = MF_CONTENT_DIR;
    std::string resources = MF_RESOURCE_DIR;
};

// Zero is accepted as well, which --seed and --swap-slot rely on.
bool ParsePositive(const char* text_, long long& value_)
{
    char* end = nullptr;
    value_ = std::strtoll(text_, &end, 10);
    // The first test rejects text without digits, the second rejects anything left after the
    // number, such as "12x". A number too large for long long comes back as the largest one, which
    // the upper limits of ParseRange and inRange then refuse.
    return end != text_ && *end == '\0' && value_ >= 0;
}

// Reads "2-5" as 2 to 5 and a single "3" as 3 to 3. The outputs are written only when the whole
// range is valid, so a refused value leaves the defaults in place.
bool ParseRange(std::string_view text_, int& from_, int& to_)
{
    const std::size_t dash = text_.find('-');
    long long from = 0, to = 0;
    const std::string first(text_.substr(0, dash));
    // Everything after the first dash must be one number, so "1-5-7" fails on "5-7". A leading
    // dash leaves the first part empty and fails too.
    const std::string last(dash == std::string_view::npos ? first : std::string(text_.substr(dash + 1)));
    if (!ParsePositive(first.c_str(), from) || !ParsePositive(last.c_str(), to) || from < 1 || to < from ||
        to > 100)
        return false;
    from_ = static_cast<int>(from);
    to_ = static_cast<int>(to);
    return true;
}

// Options without a value are handled first; the rest are read in pairs of name and value. When an
// option is repeated, the later value wins. A false result means the message has been printed
// already, and main only has to exit.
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
            options_.run.json = true;
            continue;
        }
        // From here on each option needs a value, so an unknown word at the very end also gets
        // this message.
        if (i + 1 >= argc_)
        {
            std::fprintf(stderr, "mergefront-sim: %s needs a value\n%s", argv_[i], USAGE);
            return false;
        }
        // Moves i on to the value, so the loop continues after the pair and the error below finds
        // the option's name at i - 1.
        const char* value = argv_[++i];
        long long number = 0;
        // Parsed up front for all options. For those that take text the result is simply not used.
        const bool isNumber = ParsePositive(value, number);
        auto inRange = [&](long long low_, long long high_)
        {
            return isNumber && number >= low_ && number <= high_;
        };
        // Where a value is limited, it is tested together with the name. A known option with a bad
        // value therefore matches no branch and ends in the error at the bottom, just like an
        // unknown option.
        if (arg == "--report" &&
            (std::string_view(value) == "stages" || std::string_view(value) == "swap" ||
             std::string_view(value) == "best-decks" || std::string_view(value) == "economy"))
            options_.report = value;
        else if (arg == "--stage")
            options_.stage = value;
        else if (arg == "--deck")
            options_.deck = value;
        else if (arg == "--content")
            options_.content = value;
        else if (arg == "--resources")
            options_.resources = value;
        else if (arg == "--record")
            options_.run.recordDir = value;
        else if (arg == "--levels" && ParseRange(value, options_.levelFrom, options_.levelTo))
            continue;
        else if (arg == "--policy" && sim::ParsePolicy(value))
            options_.run.policy = *sim::ParsePolicy(value);
        else if (arg == "--games" && inRange(1, 1000000))
            options_.run.games = static_cast<int>(number);
        else if (arg == "--max-turns" && inRange(1, 100000))
            options_.run.maxTurns = static_cast<int>(number);
        else if (arg == "--seed" && isNumber)
            options_.run.seed = static_cast<std::uint64_t>(number);
        else if (arg == "--swap-slot" && inRange(0, 100))
            options_.swapSlot = static_cast<int>(number);
        else if (arg == "--deck-size" && inRange(1, 5))
            options_.deckSize = static_cast<int>(number);
        else if (arg == "--level" && inRange(1, 100))
            options_.level = static_cast<int>(number);
        else if (arg == "--top" && inRange(1, 100000))
            options_.top = static_cast<int>(number);
        else if (arg == "--runs" && inRange(1, 10000))
            options_.runs = static_cast<int>(number);
        else if (arg == "--replay" && std::strtoull(value, nullptr, 10) > 0)
            options_.replay = std::strtoull(value, nullptr, 10);
        else if (arg == "--max-battles" && inRange(1, 100000))
            options_.maxBattles = static_cast<int>(number);
        else
        {
            std::fprintf(stderr, "mergefront-sim: bad option or value: %s %s\n%s", argv_[i - 1], value,
                         USAGE);
            return false;
        }
    }
    return true;
}

// The stages named by --stage, or an error on stderr.
bool ParseStages(const std::string& text_, const BattleSimulator& simulator_, std::vector<int>& stages_)
{
    // Needs an initialized simulator, since both the full list and the check of single ids depend
    // on loaded content.
    if (text_ == "all")
    {
        stages_ = simulator_.GetStageIDs();
        return true;
    }
    std::size_t start = 0;
    // The comparison includes the size so that an empty text or a trailing comma yields one more,
    // empty item, which is then refused. For "3,7" start goes 0, 2, 4, and 4 is past the size of
    // 3, which ends the loop.
    while (start <= text_.size())
    {
        // Without another comma find returns npos, and min turns that into the end of the text.
        const std::size_t comma = std::min(text_.find(',', start), text_.size());
        const std::string item = text_.substr(start, comma - start);
        char* end = nullptr;
        const long id = std::strtol(item.c_str(), &end, 10);
        // The empty test is needed because strtol stops right at the terminator of an empty item,
        // which would pass as id 0.
        if (item.empty() || *end != '\0' ||
            TableManager::instance().worldMapTable()->GetInfo(static_cast<int>(id)) == nullptr)
        {
            std::fprintf(stderr, "mergefront-sim: --stage: no world-map stage '%s'\n", item.c_str());
            return false;
        }
        // Repeated ids are kept, so "3,3" plays stage 3 twice.
        stages_.push_back(static_cast<int>(id));
        start = comma + 1;
    }
    return true;
}

} // namespace

// Exits with 0 when all went well, 1 when the content cannot be loaded or a replay gives no
// outcome, 2 for bad options, deck or stages, and 3 when rule errors occurred or a report stopped
// early.
int main(int argc_, char** argv_)
{
    Options options;
    if (!ParseOptions(argc_, argv_, options))
        return 2;
    BattleSimulator simulator;
    std::string error;
    // Must come before the deck and the stages, which are checked against the tables loaded here.
    if (!simulator.Initialize(options.content, options.resources, error))
    {
        std::fprintf(stderr, "mergefront-sim: %s\n", error.c_str());
        return 1;
    }
    if (!options.deck.empty())
    {
        std::vector<DeckEntry> deck = ParseDeck(options.deck, error);
        // Both steps report through the same error string, so one message serves a deck that
        // cannot be read and one that the simulator refuses.
        if (deck.empty() || !simulator.SetDeck(std::move(deck), error))
        {
            std::fprintf(stderr, "mergefront-sim: --deck: %s\n", error.c_str());
            return 2;
        }
    }
    std::vector<int> stages;
    if (!ParseStages(options.stage, simulator, stages))
        return 2;
    int errors = 0;
    if (options.replay)
    {
        // The default "all" expands to the full list, so a replay normally needs an explicit
        // --stage.
        if (stages.size() != 1)
        {
            std::fprintf(stderr, "mergefront-sim: --replay needs one --stage\n");
            return 2;
        }
        // The seed alone does not fix the battle: the deck, policy and turn limit must be those of
        // the run that printed it.
        const auto outcome =
            simulator.PlayBattle(stages[0], *options.replay, options.run.maxTurns, options.run.policy);
        if (!outcome)
            return 1;
        // Indexed by the value of fairEnd, so the names must stay in the order of the
        // BattleFairEnd::Step values.
        const char* ends[] = {"none", "withdraw", "march", "flood"};
        std::printf(
            "stage %d, battle seed %llu: result %s after %d turns, fair end %s, nest damage %d, base HP %d\n",
            stages[0], static_cast<unsigned long long>(*options.replay),
            outcome->result == GameResultType::WIN    ? "win"
            : outcome->result == GameResultType::LOSE ? "loss"
                                                      : "stall",
            outcome->turns, ends[static_cast<int>(outcome->fairEnd)], outcome->monsterBaseDamage,
            outcome->playerBaseHp);
        return outcome->ruleErrors > 0 ? 3 : 0;
    }
    if (options.report == "swap")
        errors = sim::ReportSwap(simulator, stages, options.run, options.swapSlot);
    else if (options.report == "best-decks")
        errors = sim::ReportBestDecks(simulator, stages, options.run, options.deckSize, options.level,
                                      options.top);
    else if (options.report == "economy")
        errors = sim::ReportEconomy(simulator, options.run, options.runs, options.maxBattles);
    else
    {
        std::vector<int> levels;
        // With the default of 0 the loop never starts, and the empty list tells ReportStages to
        // use the deck as it stands. A range of 2 to 4 gives 2, 3 and 4.
        for (int level = options.levelFrom; level >= 1 && level <= options.levelTo; ++level)
            levels.push_back(level);
        errors = sim::ReportStages(simulator, stages, options.run, levels);
    }
    // The count is reduced to one code because many systems keep only the low 8 bits of an exit
    // status, where 256 errors would look like success.
    return errors > 0 ? 3 : 0;
}
