/*
 * Turns replay bytes into a verdict by playing their inputs through a battle once more. The
 * decoded data passes the cheap checks first, and the first mismatch returns with its reason, so
 * the battle runs only for a replay that fits this version, these tables, a known stage and a
 * usable deck. ReplayPlayback then feeds one step a frame to the runner, and the replay that the
 * new battle records is decoded to get the outcome to compare. The verified flag is set only after
 * the last comparison.
 */
#include "game/replay/ReplayVerifier.h"

#include "battle/replay/ReplayRecorder.h"
#include "engine/platform/Platform.h"
#include "game/replay/ReplayPlayback.h"
#include "game/sim/BattleSimulator.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"

#include <algorithm>
#include <fmt/format.h>

namespace mf
{

namespace
{

// A battle runs past no turn the ranking battle could reach; a replay that says otherwise is refused
// before it is played.
constexpr std::uint32_t MAX_TURNS = 1000;

std::string Describe(const formats::ReplayOutcome& outcome_)
{
    // The table is indexed by the stored result, so its order must follow those numbers, and a
    // value of 4 or more prints "?". Result 1 at turn 12, wave 3 reads "WIN at turn 12, wave 3,
    // state " and 16 hex digits.
    static constexpr const char* RESULTS[] = {"LOSE", "WIN", "INVALID", "NONE"};
    return fmt::format("{0} at turn {1}, wave {2}, state {3:016x}",
                       outcome_.result < 4 ? RESULTS[outcome_.result] : "?", outcome_.turn, outcome_.wave,
                       outcome_.stateHash);
}

} // namespace

ReplayVerification VerifyReplay(std::span<const std::uint8_t> bytes_, BattleSimulator& runner_)
{
    ReplayVerification verification;
    formats::Result<formats::BattleReplay> decoded = formats::DecodeReplay(bytes_);
    if (!decoded)
    {
        verification.reason = decoded.error;
        return verification;
    }
    formats::BattleReplay& replay = *decoded.value;
    // Kept before the checks, so a rejection further down still carries what the replay claimed.
    verification.recorded = replay.outcome;
    if (replay.gameVersion != engine::Platform::Version())
    {
        verification.reason = fmt::format("the replay is of game version {0}; this verifier plays {1}",
                                          replay.gameVersion, engine::Platform::Version());
        return verification;
    }
    if (replay.contentHash != TableManager::instance().contentHash())
    {
        verification.reason =
            fmt::format("the replay was played on other tables ({0:016x}; these are {1:016x})",
                        replay.contentHash, TableManager::instance().contentHash());
        return verification;
    }
    const WorldMapTable* stages = TableManager::instance().worldMapTable();
    if (stages == nullptr || stages->GetInfo(static_cast<int>(replay.worldMapID)) == nullptr)
    {
        verification.reason = fmt::format("there is no stage {0}", replay.worldMapID);
        return verification;
    }
    // Turn 1000 still passes and 1001 is refused. The same limit goes to PlayBattle below, where
    // it ends a battle that never reaches a result.
    if (replay.outcome.turn > MAX_TURNS)
    {
        verification.reason = fmt::format("turn {0} is past any battle's end", replay.outcome.turn);
        return verification;
    }
    std::vector<DeckEntry> deck;
    for (const formats::ReplayDeckEntry& entry : replay.deck)
    {
        const DeckEntry next{static_cast<int>(entry.groupID), static_cast<int>(entry.level)};
        // SetDeck does not look for duplicates: it keeps levels by group, so 4:1 followed by 4:3
        // would quietly become one card at level 3.
        if (std::any_of(deck.begin(), deck.end(),
                        [&](const DeckEntry& e_) { return e_.groupID == next.groupID; }))
        {
            verification.reason = fmt::format("the deck: group {0} is in it twice", next.groupID);
            return verification;
        }
        deck.push_back(next);
    }
    std::string error;
    if (!runner_.SetDeck(std::move(deck), error, true))
    {
        verification.reason = "the deck: " + error;
        return verification;
    }

    // The playback takes its own copy, so replay.inputs can still be counted after the battle.
    ReplayPlayback playback(replay);
    const std::optional<BattleOutcome> outcome =
        runner_.PlayBattle(static_cast<int>(replay.worldMapID), replay.seed, static_cast<int>(MAX_TURNS),
                           [&playback](GameScene& scene_)
                           {
                               // Only FAILED stops the battle. WAITING and ENDED both let it run
                               // on, since it may need more frames to reach its result.
                               return playback.Advance(scene_) == ReplayPlayback::Step::FAILED
                                          ? sim::SimAction::STOP
                                          : sim::SimAction::NONE;
                           });
    if (!outcome)
    {
        verification.reason = fmt::format("stage {0} did not start", replay.worldMapID);
        return verification;
    }
    // Asked before the new replay is decoded: a stopped battle may leave no replay, and the
    // general reason below would then hide the exact one.
    if (!playback.error().empty())
    {
        verification.reason = playback.error();
        return verification;
    }
    // PlayBattle leaves the replay empty while the battle is still in play, so a failed decode is
    // read as a battle cut off at the turn limit.
    formats::Result<formats::BattleReplay> again = formats::DecodeReplay(outcome->replay);
    if (!again)
    {
        verification.reason = fmt::format("the battle did not reach its result by turn {0}", outcome->turns);
        return verification;
    }
    verification.wasReplayed = true;
    verification.replayed = again.value->outcome;
    // With 42 inputs and nextInput() at 40, the reason names 2 of 42. Without this check a battle
    // that ended early on an equal outcome would pass.
    if (playback.nextInput() < replay.inputs.size())
    {
        verification.reason =
            fmt::format("the battle ended at turn {0} with {1} of {2} inputs still to come", outcome->turns,
                        replay.inputs.size() - playback.nextInput(), replay.inputs.size());
        return verification;
    }
    if (verification.replayed != verification.recorded)
    {
        verification.reason = fmt::format("the replay says {0}; played again it is {1}",
                                          Describe(verification.recorded), Describe(verification.replayed));
        return verification;
    }
    verification.verified = true;
    return verification;
}

} // namespace mf
