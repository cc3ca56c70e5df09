/*
 * Plays campaigns through the battle simulator and turns what their rewards pay into deck levels,
 * to count the battles each kind of player needs. PlayCampaign runs the loop: it writes the
 * wallet's levels into the deck, fights one stage, grants the rewards, then calls Shop and
 * LevelUp, so a purchase already counts in the next battle. Wallet holds the currencies, pieces
 * and levels of one campaign, and CampaignRun collects its figures. ReportEconomy repeats this for
 * each player kind and prints one row per kind. The simulator's deck is changed during a campaign
 * and set back to the starting one at its end.
 */
#include "EconomyModel.h"

#include "shop/RandomBoxRoll.h"
#include "tables/CardLevelUpInfoTable.h"
#include "tables/RewardTables.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

namespace mf::sim
{

namespace
{

// The keys of levels are the owned groups. They are filled from the starting deck and no reward
// adds to them, so ownership stays fixed for the whole campaign.
struct Wallet
{
    long gold = 0;
    long gems = 0;
    std::map<int, int> pieces; // by owned group
    std::map<int, int> levels; // by owned group
};

// Books one reward into the wallet, and its pieces into the run's totals as well. Stage rewards
// and shop purchases both pass through here, so those totals cover both sources. An ID without a
// table row gives nothing.
void Grant(int rewardID_, Wallet& wallet_, CampaignRun& run_)
{
    const RewardTableInfo* reward = TableManager::instance().rewardTable()->GetInfo(rewardID_);
    if (reward == nullptr)
        return;
    switch (reward->itemType())
    {
    case ItemType::GOLD:
        wallet_.gold += reward->count();
        break;
    case ItemType::GEM:
        wallet_.gems += reward->count();
        break;
    case ItemType::CARD_PIECE:
        // Ownership is tested with contains because operator[] would insert the group and so make
        // it owned. Pieces for other groups are only counted in the run and can't be spent later.
        if (wallet_.levels.contains(reward->groupID()))
        {
            wallet_.pieces[reward->groupID()] += reward->count();
            run_.piecesForOwned += reward->count();
        }
        else
            run_.piecesForUnowned += reward->count();
        break;
    default:
        // A new card joins the collection, not the deck this player plays.
        break;
    }
}

// A stage without a reward list grants nothing. An ID listed twice is granted twice.
void GrantAll(const std::optional<std::vector<int>>& ids_, Wallet& wallet_, CampaignRun& run_)
{
    if (ids_)
        for (int id : *ids_)
            Grant(id, wallet_, run_);
}

// The pieces of owned groups an item is expected to give, over all its rewards and box odds.
double OwnedPieces(const ShopTableInfo& item_, const Wallet& wallet_)
{
    const TableManager& tables = TableManager::instance();
    auto worth = [&](int rewardID_)
    {
        const RewardTableInfo* reward = tables.rewardTable()->GetInfo(rewardID_);
        return reward != nullptr && reward->itemType() == ItemType::CARD_PIECE &&
                       wallet_.levels.contains(reward->groupID())
                   ? static_cast<double>(reward->count())
                   : 0.0;
    };
    double pieces = 0;
    for (int i = 0; i < item_.GetRewardIDsLength(); ++i)
        pieces += worth(item_.GetRewardID(i));
    // The box adds its expected value, with each entry's chance read as a percentage. An item with
    // a fixed reward of 5 owned pieces and a box entry of 10 owned pieces at 20 scores 5 + 0.2 *
    // 10 = 7.
    if (const RandomBoxTableInfo* box = tables.randomBoxTable()->GetInfo(item_.randomBoxID()))
        for (const std::vector<int>* entry : box->valuesList())
            pieces += (*entry)[RandomBoxTableInfo::CHANCE_INDEX] / 100.0 *
                      worth((*entry)[RandomBoxTableInfo::REWARD_INDEX]);
    return pieces;
}

// Counts the fixed rewards only. Gold that a random box might give is left out of the comparison,
// though Buy still grants it when it is rolled.
double GoldOf(const ShopTableInfo& item_)
{
    double gold = 0;
    for (int i = 0; i < item_.GetRewardIDsLength(); ++i)
        if (const RewardTableInfo* reward =
                TableManager::instance().rewardTable()->GetInfo(item_.GetRewardID(i)))
            gold += reward->itemType() == ItemType::GOLD ? reward->count() : 0;
    return gold;
}

// The unlimited item priced in priceType_ that gives the most of what value_ counts per unit of price.
const ShopTableInfo* BestBuy(PriceType priceType_, const std::function<double(const ShopTableInfo&)>& value_)
{
    const ShopTableInfo* best = nullptr;
    double bestRate = 0;
    for (const auto& [id, item] : TableManager::instance().shopTable()->GetInfoEnumerator())
    {
        // A price above zero keeps the division below valid and makes every purchase cost
        // something, which the loops in Shop need to come to an end. Items with a purchase limit
        // are left out, as the wallet keeps no count of purchases.
        if (item->priceType() != priceType_ || item->priceValue() <= 0 ||
            item->buyCountType() != ShopBuyCountType::UNLIMITED)
            continue;
        const double rate = value_(*item) / item->priceValue();
        // Starting from 0 with a strict comparison means an item worth nothing is never chosen, so
        // the result is null when no item helps. Among equal rates the first one enumerated stays.
        // For example, 500 gold for 40 gems (12.5) beats 100 gold for 10 gems (10).
        if (rate > bestRate)
        {
            bestRate = rate;
            best = item;
        }
    }
    return best;
}

// Takes the price without checking the balance, so the caller must make sure the wallet can pay.
// The random generator advances only for items with a box, so the sequence of purchases decides
// which roll each box gets.
void Buy(const ShopTableInfo& item_, Wallet& wallet_, CampaignRun& run_, std::mt19937_64& random_)
{
    (item_.priceType() == PriceType::GEM ? wallet_.gems : wallet_.gold) -= item_.priceValue();
    for (int i = 0; i < item_.GetRewardIDsLength(); ++i)
        Grant(item_.GetRewardID(i), wallet_, run_);
    if (const RandomBoxTableInfo* box =
            TableManager::instance().randomBoxTable()->GetInfo(item_.randomBoxID()))
        Grant(RandomBoxRoll::Pick(*box, static_cast<int>(random_() % RandomBoxRoll::ROLL_RANGE)), wallet_,
              run_);
}

// Spends in two stages, gems to gold first, so that the new gold is there for the pieces bought
// after it. Whatever is too little for another purchase stays in the wallet for the next battle's
// visit.
void Shop(PlayerKind kind_, Wallet& wallet_, CampaignRun& run_, std::mt19937_64& random_)
{
    if (kind_ == PlayerKind::GEMS_TO_GOLD)
        if (const ShopTableInfo* gold = BestBuy(PriceType::GEM, GoldOf))
            while (wallet_.gems >= gold->priceValue())
                Buy(*gold, wallet_, run_, random_);
    if (kind_ == PlayerKind::PLAYS_ONLY)
        return;
    // The best item may change as groups reach their top level; it is looked up again each time.
    while (const ShopTableInfo* pieces = BestBuy(PriceType::GOLD, [&](const ShopTableInfo& item_)
                                                 { return OwnedPieces(item_, wallet_); }))
    {
        // When the best item is too dear the player saves up for it and doesn't fall back on a
        // cheaper one with a worse rate.
        if (wallet_.gold < pieces->priceValue())
            break;
        Buy(*pieces, wallet_, run_, random_);
    }
}

// Runs for every player kind, including the one that never shops, since stage rewards can bring
// pieces too. It raises one group by one level per pass, until a pass finds no group that can
// rise.
void LevelUp(Wallet& wallet_)
{
    const CardLevelUpInfoTable& table = *TableManager::instance().cardLevelUpInfoTable();
    for (bool levelled = true; levelled;)
    {
        levelled = false;
        // The lowest group first, so the deck rises together.
        std::vector<std::pair<int, int>> order; // level, group
        for (const auto& [group, level] : wallet_.levels)
            order.emplace_back(level, group);
        // Pairs sort by level, then by group ID: group 3 at level 2 and group 5 at level 1 give
        // (1, 5), (2, 3), so group 5 is tried first.
        std::sort(order.begin(), order.end());
        for (const auto& [level, group] : order)
        {
            const CardLevelUpInfoTableInfo* info = table.GetInfo(group, 1, level);
            // A group at its top level or short of pieces is skipped, not waited for, so a higher
            // group with enough pieces can still rise.
            if (level >= table.GetMaxLevel(group) || info == nullptr ||
                wallet_.pieces[group] < info->levelupCount())
                continue;
            wallet_.pieces[group] -= info->levelupCount();
            ++wallet_.levels[group];
            levelled = true;
            // The order list is a copy taken before this level-up, so it is built again before the
            // next choice.
            break;
        }
    }
}

} // namespace

const char* PlayerKindName(PlayerKind kind_)
{
    switch (kind_)
    {
    case PlayerKind::PLAYS_ONLY:
        return "plays only";
    case PlayerKind::GOLD_SHOPPER:
        return "gold on pieces";
    case PlayerKind::GEMS_TO_GOLD:
        return "gems to gold";
    }
    return "";
}

CampaignRun PlayCampaign(BattleSimulator& simulator_, PlayerKind kind_, const RunSettings& settings_,
                         std::uint64_t runSeed_, int maxBattles_)
{
    const std::vector<DeckEntry> start = simulator_.deck();
    const WorldMapTable& worldMap = *TableManager::instance().worldMapTable();
    std::vector<const WorldMapTableInfo*> stages;
    for (int id : simulator_.GetStageIDs())
        if (const WorldMapTableInfo* row = worldMap.GetInfo(id); row->modeType() == GameModeType::SCENARIO)
            stages.push_back(row);
    int chapters = 0;
    for (const WorldMapTableInfo* row : stages)
        chapters = std::max(chapters, row->chapter());

    CampaignRun run;
    // Chapter numbers start at 1 and chapter n is kept at index n - 1.
    run.chapterClearedAt.assign(static_cast<std::size_t>(chapters), -1);
    Wallet wallet;
    // Every group starts at level 1, whatever level its deck entry carries; the loop below writes
    // the wallet's levels over the entries before each battle.
    for (const DeckEntry& entry : start)
        wallet.levels[entry.groupID] = 1;
    std::mt19937_64 random(runSeed_);
    std::size_t next = 0;
    // After a loss the player goes back to the last stage won, for its rewards, then tries again.
    bool replay = false;
    while (next < stages.size() && run.battles < maxBattles_)
    {
        std::vector<DeckEntry> deck = start;
        for (DeckEntry& entry : deck)
            entry.level = wallet.levels[entry.groupID];
        std::string error;
        if (!simulator_.SetDeck(deck, error))
            break;
        const bool isReplay = replay && next > 0;
        const WorldMapTableInfo& stage = *stages[isReplay ? next - 1 : next];
        // The battle count is part of the seed, so another try at the same stage is seeded from
        // different inputs.
        const auto outcome =
            simulator_.PlayBattle(stage.id(), BattleSimulator::GameSeed(runSeed_, stage.id(), run.battles),
                                  settings_.maxTurns, settings_.policy);
        // Counted before the outcome is checked, so chapterClearedAt includes the winning battle
        // itself, and a battle without an outcome still counts before it ends the campaign.
        ++run.battles;
        if (!outcome)
            break;
        const bool won = outcome->result == GameResultType::WIN;
        const auto& ids = won ? stage.winRewardIDs() : stage.loseRewardIDs();
        GrantAll(ids, wallet, run);
        // The nest's lost HP pays gems with any reward, as the battle's result does.
        if (ids && !ids->empty())
            wallet.gems += outcome->monsterBaseDamage;
        if (won && !isReplay)
        {
            // A chapter ends where the next stage belongs to another chapter, which relies on the
            // stages being listed chapter by chapter.
            if (next + 1 == stages.size() || stages[next + 1]->chapter() != stage.chapter())
                run.chapterClearedAt[static_cast<std::size_t>(stage.chapter() - 1)] = run.battles;
            ++next;
        }
        // Only a loss at the frontier asks for a replay, so a replay is followed by the frontier
        // stage whether it was won or lost. Losing at index 4 leads to index 3 once, then 4 again.
        // At index 0 there is nothing to go back to and the first stage is simply tried again.
        replay = !won && !isReplay;
        Shop(kind_, wallet, run, random);
        LevelUp(wallet);
    }
    run.cleared = next == stages.size();
    for (const auto& [group, level] : wallet.levels)
        run.finalLevelSum += level;
    std::string error;
    simulator_.SetDeck(start, error);
    return run;
}

int ReportEconomy(BattleSimulator& simulator_, const RunSettings& settings_, int runs_, int maxBattles_)
{
    std::printf("battles to clear, %d runs of each kind, seed %llu, policy %s, at most %d battles a run\n",
                runs_, static_cast<unsigned long long>(settings_.seed), PolicyName(settings_.policy),
                maxBattles_);
    std::printf("%-15s %7s %6s %6s %6s %6s %6s %6s %9s %10s\n", "player", "cleared", "ch1_50", "ch2_50",
                "ch3_10", "ch3_50", "ch3_90", "lvl", "own_pcs", "other_pcs");
    for (PlayerKind kind : {PlayerKind::PLAYS_ONLY, PlayerKind::GOLD_SHOPPER, PlayerKind::GEMS_TO_GOLD})
    {
        std::vector<std::vector<int>> cleared(3);
        int clearedRuns = 0;
        double levels = 0, owned = 0, other = 0;
        for (int i = 0; i < runs_; ++i)
        {
            // The kind's numeric value and the run's index go into the seed, so reordering
            // PlayerKind changes the seeds behind each row.
            const CampaignRun run = PlayCampaign(
                simulator_, kind, settings_,
                BattleSimulator::GameSeed(settings_.seed, static_cast<int>(kind), i), maxBattles_);
            clearedRuns += run.cleared ? 1 : 0;
            // A chapter not cleared counts as the cap, so the median stays honest.
            for (std::size_t c = 0; c < cleared.size(); ++c)
                cleared[c].push_back(c < run.chapterClearedAt.size() && run.chapterClearedAt[c] >= 0
                                         ? run.chapterClearedAt[c]
                                         : maxBattles_);
            levels += run.finalLevelSum;
            owned += run.piecesForOwned;
            other += run.piecesForUnowned;
        }
        // The level column is the mean per run and per deck entry: two runs with level sums 20 and
        // 28 and a deck of 8 give 48 / 2 / 8 = 3.0.
        std::printf("%-15s %3d/%-3d %6d %6d %6d %6d %6d %6.1f %9.0f %10.0f\n", PlayerKindName(kind),
                    clearedRuns, runs_, Percentile(cleared[0], 50), Percentile(cleared[1], 50),
                    Percentile(cleared[2], 10), Percentile(cleared[2], 50), Percentile(cleared[2], 90),
                    levels / runs_ / std::max<std::size_t>(1, simulator_.deck().size()), owned / runs_,
                    other / runs_);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace mf::sim
