/*
 * Plays batches of simulated battles and prints what came of them. RunStage is the common base: it
 * plays one stage for the requested number of games and gathers a StageStats, from which the
 * reports print table rows, JSON lines or win percentages. The reports share one BattleSimulator
 * and change its deck through UseDeck, so each copies the deck it was given first and puts it back
 * once its loops finish. Card data is read from TableManager, whose tables must be loaded
 * beforehand. Figures go to stdout and problems to stderr, and a report's return value is above
 * zero when something went wrong.
 */
#include "SimReports.h"

#include "app/Debug.h"
#include "services/backend_client/PrivateFile.h"
#include "tables/AITables.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <functional>
#include <numeric>
#include <set>

namespace mf::sim
{

namespace
{

const CharacterCardTableInfo* GroupRow(int groupID_)
{
    return TableManager::instance().characterCardTable()->GetInfo(groupID_, 1);
}

// Two lookups in a row: the group's card row names an entry of the AI attack table, and that entry
// holds the job. If either is missing the result is NONE, which the deck rules count as neither
// healer nor buffer.
AIJobType GroupJob(int groupID_)
{
    const CharacterCardTableInfo* row = GroupRow(groupID_);
    const AIAtkTableInfo* attack =
        row != nullptr ? TableManager::instance().aiAtkTable()->GetInfo(row->aiAtkID()) : nullptr;
    return attack != nullptr ? attack->jobType() : AIJobType::NONE;
}

// Whatever is not a healer or buffer prints as "fighter", including the NONE that GroupJob gives
// for a failed lookup.
const char* JobName(AIJobType job_)
{
    return job_ == AIJobType::HEALER ? "healer" : job_ == AIJobType::BUFFER ? "buffer" : "fighter";
}

// In English whatever the machine's language: the simulator sets none, and the reports go into docs.
std::string GroupName(int groupID_)
{
    const CharacterCardTableInfo* row = GroupRow(groupID_);
    const StringTable* strings = TableManager::instance().stringTable();
    // Without a card row or a string table the id itself stands in for the name, so a report row
    // still identifies its group.
    return row != nullptr && strings != nullptr ? strings->GetString(row->nameID(), LanguageISOCode::ENG)
                                                : std::to_string(groupID_);
}

// Writes the GROUP:LEVEL list that --deck reads, so a printed deck can be passed back on the
// command line. Group 1 at level 3 and group 2 at level 1 give "1:3,2:1".
std::string DeckText(const std::vector<DeckEntry>& deck_)
{
    std::string text;
    for (const DeckEntry& entry : deck_)
    {
        if (!text.empty())
            text += ',';
        text += std::to_string(entry.groupID);
        text += ':';
        text += std::to_string(entry.level);
    }
    return text;
}

// The column widths here must match those in PrintStageRow, or the headings drift away from their
// figures.
void PrintStageHeader(bool withLevel_)
{
    if (withLevel_)
        std::printf("%5s ", "level");
    std::printf("%6s %6s %6s %6s %6s %8s %6s %5s %5s %5s %5s %8s %8s %8s\n", "stage", "games", "win%",
                "losses", "stalls", "withdraw", "turns", "p10", "p50", "p90", "max", "unopp50", "unopp90",
                "battle/s");
}

void PrintStageRow(const StageStats& stats_, int level_)
{
    // Level 0 means the deck was not swept. The level column is then left out, as PrintStageHeader
    // leaves out its heading.
    if (level_ > 0)
        std::printf("%5d ", level_);
    // The 100th percentile is the largest value, which fills the "max" column. The temporary
    // string for the rule errors lives until the printf call ends, so its c_str() stays valid
    // while it is printed.
    std::printf("%6d %6d %6.1f %6d %6d %8d %6.1f %5d %5d %5d %5d %8d %8d %8.1f%s\n", stats_.stage,
                stats_.games, stats_.WinPercent(), stats_.losses, stats_.stalls, stats_.withdrawals,
                stats_.MeanTurns(), Percentile(stats_.turns, 10), Percentile(stats_.turns, 50),
                Percentile(stats_.turns, 90), Percentile(stats_.turns, 100),
                Percentile(stats_.unopposedTurns, 50), Percentile(stats_.unopposedTurns, 90),
                stats_.BattlesPerSecond(),
                stats_.ruleErrors > 0 ? ("  rule errors: " + std::to_string(stats_.ruleErrors)).c_str() : "");
}

void PrintStageJson(const StageStats& stats_, int level_, SimPolicy policy_)
{
    // null where the build cannot count them.
    const std::string ruleErrors = Debug::isDebugBuild ? std::to_string(stats_.ruleErrors) : "null";
    // Each object ends in a newline and holds none inside, so the output can be read line by line.
    // A level of 0 means the deck's own levels were used. The mean base HP is guarded because
    // games is 0 when the first battle gave no outcome.
    std::printf("{\"stage\":%d,\"level\":%d,\"policy\":\"%s\",\"games\":%d,\"wins\":%d,\"losses\":%d,"
                "\"stalls\":%d,\"withdrawals\":%d,\"mean_turns\":%.3f,\"turns_p10\":%d,\"turns_p50\":%d,"
                "\"turns_p90\":%d,"
                "\"turns_max\":%d,\"unopposed_p50\":%d,\"unopposed_p90\":%d,\"mean_base_hp\":%.3f,"
                "\"rule_errors\":%s,\"battles_per_second\":%.1f}\n",
                stats_.stage, level_, PolicyName(policy_), stats_.games, stats_.wins, stats_.losses,
                stats_.stalls, stats_.withdrawals, stats_.MeanTurns(), Percentile(stats_.turns, 10),
                Percentile(stats_.turns, 50), Percentile(stats_.turns, 90), Percentile(stats_.turns, 100),
                Percentile(stats_.unopposedTurns, 50), Percentile(stats_.unopposedTurns, 90),
                stats_.games > 0 ? stats_.sumBaseHp / stats_.games : 0, ruleErrors.c_str(),
                stats_.BattlesPerSecond());
}

// Reports the simulator's refusal here, so callers need only the result to decide whether to stop
// or to skip the deck.
bool UseDeck(BattleSimulator& simulator_, std::vector<DeckEntry> deck_)
{
    std::string error;
    if (simulator_.SetDeck(std::move(deck_), error))
        return true;
    std::fprintf(stderr, "mergefront-sim: %s\n", error.c_str());
    return false;
}

// DIR/<stage>-<deck>-<index>.mfrp: the deck's tag keeps the replays of a level sweep apart.
void WriteReplay(const std::string& folder_, int stage_, int index_, const std::vector<std::uint8_t>& replay_,
                 const std::vector<DeckEntry>& deck_)
{
    // Group 1 at level 3 and group 2 at level 1 become "1x3_2x1".
    std::string deck;
    for (const DeckEntry& entry : deck_)
        deck += (deck.empty() ? "" : "_") + std::to_string(entry.groupID) + "x" + std::to_string(entry.level);
    // The index is padded to six digits so that names sort in game order: game 12 on stage 7 ends
    // in "-000012.mfrp".
    const std::string path = fmt::format("{0}/{1}-{2}-{3:06}.mfrp", folder_, stage_, deck, index_);
    std::string error;
    // A failed write is only reported. The battle has been played and RunStage still counts it.
    if (!services::PrivateFile::Write(path, {reinterpret_cast<const char*>(replay_.data()), replay_.size()},
                                      error))
        std::fprintf(stderr, "mergefront-sim: --record: %s\n", error.c_str());
}

} // namespace

// Each group must have a card row that GroupRow can find, because its cost is read without a null
// check. The card count is tested first, so a deck of the wrong size is turned down before any row
// is looked up.
bool IsAllowedDeck(const std::vector<int>& groups_)
{
    const ConstTable& constants = *TableManager::instance().constTable();
    const int count = static_cast<int>(groups_.size());
    if (count < constants.minimumEquipCardCount() || count > constants.equipMaxCardCount())
        return false;
    int cost = 0, healers = 0, buffers = 0;
    for (int group : groups_)
    {
        cost += GroupRow(group)->cost();
        healers += GroupJob(group) == AIJobType::HEALER ? 1 : 0;
        buffers += GroupJob(group) == AIJobType::BUFFER ? 1 : 0;
    }
    // The limits are inclusive: a deck that costs exactly the maximum is allowed.
    return cost <= constants.maxEquipCost() && healers <= 1 && buffers <= 1;
}

double StageStats::MeanTurns() const
{
    // The 0.0 start value makes accumulate add in double; an int 0 would keep the running sum in
    // int. An empty list gives 0 instead of a division by zero.
    return turns.empty()
               ? 0
               : std::accumulate(turns.begin(), turns.end(), 0.0) / static_cast<double>(turns.size());
}

// The list is taken by value because it is sorted here, and the caller's turns must keep the order
// of the games.
int Percentile(std::vector<int> values_, int percent_)
{
    if (values_.empty())
        return 0;
    std::sort(values_.begin(), values_.end());
    // Adding 99 before dividing rounds the rank up. For 10 values at 90 % it is (900 + 99) / 100 =
    // 9, the ninth smallest; for 5 values at 50 % it is (250 + 99) / 100 = 3, the middle one.
    const std::size_t rank =
        (values_.size() * static_cast<std::size_t>(std::clamp(percent_, 0, 100)) + 99) / 100;
    // Ranks count from 1. At 0 % the rank comes out as 0 and is lifted to 1, which gives the
    // smallest value and keeps the index from wrapping below zero.
    return values_[std::max<std::size_t>(rank, 1) - 1];
}

StageStats RunStage(BattleSimulator& simulator_, int stage_, const RunSettings& settings_)
{
    StageStats stats;
    stats.stage = stage_;
    // A steady clock is not moved by changes to the system time. The span includes writing
    // replays, so recording lowers the battles per second.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < settings_.games; ++i)
    {
        // The seed is made from the run seed, the stage and the game index but not from the deck,
        // so different decks meet the same seeds and their win rates can be compared.
        const std::uint64_t seed = BattleSimulator::GameSeed(settings_.seed, stage_, i);
        const auto outcome = simulator_.PlayBattle(stage_, seed, settings_.maxTurns, settings_.policy);
        // No outcome ends the batch early. games counts only battles that were played, so the
        // percentages stay correct for a shortened run.
        if (!outcome)
            break;
        if (!settings_.recordDir.empty() && !outcome->replay.empty())
            WriteReplay(settings_.recordDir, stage_, i, outcome->replay, simulator_.deck());
        // Stalls are rare and each is worth a look: the seed replays it.
        if (outcome->result == GameResultType::NONE)
            std::fprintf(stderr, "stall: stage %d, game %d, battle seed %llu\n", stage_, i,
                         static_cast<unsigned long long>(seed));
        ++stats.games;
        stats.wins += outcome->result == GameResultType::WIN ? 1 : 0;
        stats.losses += outcome->result == GameResultType::LOSE ? 1 : 0;
        stats.stalls += outcome->result == GameResultType::NONE ? 1 : 0;
        // This reads how the battle ended, not who won, so a withdrawal can also be counted as a
        // win or loss above.
        stats.withdrawals += outcome->fairEnd == BattleFairEnd::Step::WITHDRAW ? 1 : 0;
        stats.ruleErrors += outcome->ruleErrors;
        stats.sumBaseHp += outcome->playerBaseHp;
        stats.turns.push_back(outcome->turns);
        stats.unopposedTurns.push_back(outcome->unopposedTurns);
    }
    stats.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return stats;
}

std::vector<int> CharacterGroupIDs()
{
    // A group may have several card rows. The set keeps one id for each and hands them back in
    // ascending order, which fixes the row order of the reports.
    std::set<int> groups;
    for (const auto& [id, row] : TableManager::instance().characterCardTable()->GetInfoEnumerator())
        if (row->type() == CharacterCardType::CHARACTER)
            groups.insert(row->groupID());
    return {groups.begin(), groups.end()};
}

std::vector<DeckEntry> AtLevel(std::vector<DeckEntry> deck_, int level_)
{
    for (DeckEntry& entry : deck_)
        entry.level = level_;
    return deck_;
}

int ReportStages(BattleSimulator& simulator_, const std::vector<int>& stages_, const RunSettings& settings_,
                 const std::vector<int>& levels_)
{
    // Every level is applied to this copy, and it is restored after the sweep.
    const std::vector<DeckEntry> deck = simulator_.deck();
    // JSON output gets no heading lines, so each line on stdout is an object.
    if (!settings_.json)
    {
        std::printf("deck: %s   policy %s, seed %llu, %d games per stage, at most %d turns\n",
                    DeckText(deck).c_str(), PolicyName(settings_.policy),
                    static_cast<unsigned long long>(settings_.seed), settings_.games, settings_.maxTurns);
        // The shipped build leaves the log out, and with it the errors the battles would report.
        if (!Debug::isDebugBuild)
            std::printf("rule errors are counted in a development build only\n");
        PrintStageHeader(!levels_.empty());
    }
    int errors = 0;
    // Without a sweep the single level 0 runs the loop once and leaves the deck at its own levels.
    const std::vector<int> levels = levels_.empty() ? std::vector<int>{0} : levels_;
    for (int level : levels)
    {
        // The added 1 makes the result nonzero even when no battle reported a rule error, so main
        // exits with a failure code.
        if (level > 0 && !UseDeck(simulator_, AtLevel(deck, level)))
            return errors + 1;
        for (int stage : stages_)
        {
            const StageStats stats = RunStage(simulator_, stage, settings_);
            errors += stats.ruleErrors;
            if (settings_.json)
                PrintStageJson(stats, level, settings_.policy);
            else
                PrintStageRow(stats, level);
            // Shows each row as soon as its stage is done, even when stdout is a pipe or file and
            // would otherwise be buffered.
            std::fflush(stdout);
        }
    }
    UseDeck(simulator_, deck);
    return errors;
}

int ReportSwap(BattleSimulator& simulator_, const std::vector<int>& stages_, const RunSettings& settings_,
               int swapSlot_)
{
    const std::vector<DeckEntry> baseline = simulator_.deck();
    // The command line accepts slots up to 100 without knowing the deck, so the real size is
    // checked here.
    if (swapSlot_ < 0 || swapSlot_ >= static_cast<int>(baseline.size()))
    {
        std::fprintf(stderr, "mergefront-sim: --swap-slot %d: the deck has %zu cards\n", swapSlot_,
                     baseline.size());
        return 1;
    }
    std::printf("baseline deck: %s   policy %s, seed %llu, %d games per stage\n", DeckText(baseline).c_str(),
                PolicyName(settings_.policy), static_cast<unsigned long long>(settings_.seed),
                settings_.games);
    std::printf("%5s %-22s %-7s %4s %-14s", "group", "name", "job", "cost", "replaces");
    for (int stage : stages_)
        std::printf(" %7d", stage);
    std::printf("\n");
    int errors = 0;
    for (int group : CharacterGroupIDs())
    {
        // Each group starts from a fresh baseline, so swaps never pile up.
        std::vector<DeckEntry> deck = baseline;
        const auto inDeck =
            std::find_if(deck.begin(), deck.end(), [&](const DeckEntry& e_) { return e_.groupID == group; });
        std::string replaces = "(in deck)";
        // A group already in the deck is played with the baseline unchanged, so its row shows the
        // baseline's own win rates.
        if (inDeck == deck.end())
        {
            const AIJobType job = GroupJob(group);
            auto slot = deck.begin() + swapSlot_;
            // A second healer or buffer would break the one-of-each rule, so the newcomer takes
            // the place of the card with its job. With a healer at slot 2 and swapSlot_ 0, a new
            // healer goes to slot 2 and a fighter to slot 0. If the deck has no card of that job,
            // swapSlot_ is used after all.
            if (job == AIJobType::HEALER || job == AIJobType::BUFFER)
            {
                const auto same =
                    std::find_if(deck.begin(), deck.end(),
                                 [&](const DeckEntry& e_) { return GroupJob(e_.groupID) == job; });
                if (same != deck.end())
                    slot = same;
            }
            // The name must be read before the id is overwritten. Only the id changes, so the
            // newcomer fights at the level of the card it replaces.
            replaces = GroupName(slot->groupID);
            slot->groupID = group;
        }
        if (!UseDeck(simulator_, deck))
            return errors + 1;
        std::printf("%5d %-22s %-7s %4d %-14s", group, GroupName(group).c_str(), JobName(GroupJob(group)),
                    GroupRow(group)->cost(), replaces.c_str());
        for (int stage : stages_)
        {
            const StageStats stats = RunStage(simulator_, stage, settings_);
            errors += stats.ruleErrors;
            std::printf(" %6.1f%%", stats.WinPercent());
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    UseDeck(simulator_, baseline);
    return errors;
}

// Tries every combination, so the work grows quickly: 20 groups in decks of 5 make 15504
// combinations, and each allowed one plays the full number of games on every stage. Nothing is
// printed to stdout until all of them are ranked.
int ReportBestDecks(BattleSimulator& simulator_, const std::vector<int>& stages_,
                    const RunSettings& settings_, int deckSize_, int level_, int top_)
{
    const std::vector<DeckEntry> saved = simulator_.deck();
    const std::vector<int> groups = CharacterGroupIDs();
    // winPercent follows the order of stages_, so it lines up with the printed columns. total is
    // the sum that the ranking uses.
    struct Scored
    {
        std::vector<DeckEntry> deck;
        std::vector<double> winPercent;
        double total = 0;
    };
    std::vector<Scored> scored;
    std::vector<int> pick;
    int errors = 0;
    // Every combination of deckSize_ groups, in id order.
    std::function<void(std::size_t)> walk = [&](std::size_t from_)
    {
        if (static_cast<int>(pick.size()) == deckSize_)
        {
            if (!IsAllowedDeck(pick))
                return;
            Scored entry;
            for (int group : pick)
                entry.deck.push_back({group, level_});
            // A deck the simulator refuses is left out of the ranking and the search goes on.
            if (!UseDeck(simulator_, entry.deck))
                return;
            for (int stage : stages_)
            {
                const StageStats stats = RunStage(simulator_, stage, settings_);
                errors += stats.ruleErrors;
                entry.winPercent.push_back(stats.WinPercent());
                // Adding percentages gives each stage the same weight.
                entry.total += stats.WinPercent();
            }
            scored.push_back(std::move(entry));
            return;
        }
        // Going on from i + 1 keeps the picked ids ascending, so no combination comes up twice.
        // Groups 1, 2 and 3 in pairs give 1-2, 1-3 and 2-3.
        for (std::size_t i = from_; i < groups.size(); ++i)
        {
            pick.push_back(groups[i]);
            walk(i + 1);
            // Takes the group back out so that the next one can fill the same position.
            pick.pop_back();
        }
    };
    walk(0);
    // Decks with equal totals stay in the order they were found, which keeps the printed ranking
    // repeatable.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Scored& a_, const Scored& b_) { return a_.total > b_.total; });
    std::printf("%zu allowed decks of %d groups at level %d, policy %s, seed %llu, %d games per stage\n",
                scored.size(), deckSize_, level_, PolicyName(settings_.policy),
                static_cast<unsigned long long>(settings_.seed), settings_.games);
    std::printf("%-24s", "deck");
    for (int stage : stages_)
        std::printf(" %7d", stage);
    std::printf("\n");
    for (std::size_t i = 0; i < scored.size() && static_cast<int>(i) < top_; ++i)
    {
        std::printf("%-24s", DeckText(scored[i].deck).c_str());
        for (double win : scored[i].winPercent)
            std::printf(" %6.1f%%", win);
        std::printf("\n");
    }
    UseDeck(simulator_, saved);
    return errors;
}

} // namespace mf::sim
