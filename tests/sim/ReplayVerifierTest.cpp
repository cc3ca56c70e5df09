// Replays of simulated battles played again by the verifier: what was recorded verifies, also when it
// was recorded at another frame rate; every kind of tampering is rejected with its reason.

#include "game/replay/ReplayVerifier.h"

#include "engine/Engine.h"
#include "formats/BattleReplay.h"
#include "game/sim/BattleSimulator.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mf::test
{
namespace
{

constexpr int RANKING_STAGE = 9001;

// Plays at most 300 turns and hands back the encoded replay. A battle without an outcome gives an
// empty vector, so the result has to be checked for that before it is decoded.
std::vector<std::uint8_t> Record(BattleSimulator& runner_, int stage_, std::uint64_t seed_,
                                 sim::SimPolicy policy_)
{
    const auto outcome = runner_.PlayBattle(stage_, seed_, 300, policy_);
    return outcome ? outcome->replay : std::vector<std::uint8_t>{};
}

// Each recording, played again by the runner the verifier uses, reaches what it recorded.
void ExpectVerifiedOnTheFastRunner(const std::vector<std::vector<std::uint8_t>>& recorded_)
{
    BattleSimulator runner;
    std::string error;
    // An assert leaves only this function, not the test that called it, so the tests call it as
    // their last step.
    ASSERT_TRUE(runner.Initialize(MF_CONTENT_DIR, MF_RESOURCE_DIR, error)) << error;
    for (const std::vector<std::uint8_t>& bytes : recorded_)
    {
        // Tells a battle that was never recorded apart from a recording the verifier refuses.
        ASSERT_FALSE(bytes.empty());
        const ReplayVerification verification = VerifyReplay(bytes, runner);
        EXPECT_TRUE(verification.verified) << verification.reason;
    }
}

class ReplayVerifierTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(runner.Initialize(MF_CONTENT_DIR, MF_RESOURCE_DIR, error)) << error;
    }
    // The same runner records and verifies in these tests, so both sides play at one frame rate;
    // the tests without this fixture cover differing rates.
    BattleSimulator runner;
};

TEST_F(ReplayVerifierTest, ARecordedRankingBattleVerifiesWithItsOutcome)
{
    const std::vector<std::uint8_t> bytes = Record(runner, RANKING_STAGE, 7, sim::SimPolicy::ALL_MERGE);
    ASSERT_FALSE(bytes.empty());
    // The replay holds the seed, the deck and the inputs instead of the states of the board, which
    // is why a whole battle stays this small.
    EXPECT_LT(bytes.size(), 2048u);
    const formats::BattleReplay replay = *formats::DecodeReplay(bytes).value;
    EXPECT_EQ(replay.worldMapID, static_cast<std::uint32_t>(RANKING_STAGE));
    EXPECT_EQ(replay.seed, 7u);
    EXPECT_EQ(replay.outcome.wave, replay.outcome.turn);
    const ReplayVerification verification = VerifyReplay(bytes, runner);
    EXPECT_TRUE(verification.verified) << verification.reason;
    // The flag shows that the verdict comes from a battle really played again, and the next check
    // that this battle ended as the recorded one did.
    EXPECT_TRUE(verification.wasReplayed);
    EXPECT_EQ(verification.replayed, replay.outcome);
}

TEST(ReplayFrameRateTest, ABattleRecordedAtAScreensFrameRateVerifiesOnTheFastRunner)
{
    std::vector<std::vector<std::uint8_t>> recorded;
    {
        // Only the recorded bytes leave this block. The simulator with the slow frames is
        // destroyed before the verifier's runner is built, so the two never exist side by side.
        BattleSimulator screen(1.0 / 30.0);
        std::string error;
        ASSERT_TRUE(screen.Initialize(MF_CONTENT_DIR, MF_RESOURCE_DIR, error)) << error;
        for (const int stage : {101, 205, RANKING_STAGE})
            recorded.push_back(Record(screen, stage, 3, sim::SimPolicy::ALL_MERGE));
    }
    ExpectVerifiedOnTheFastRunner(recorded);
}

// Double speed on a screen that stalls at four frames a second: half a second of game time a frame
// played these battles to other ends before the frame's game time was capped.
TEST(ReplayFrameRateTest, ABattleAtDoubleSpeedOnAStallingScreenVerifiesOnTheFastRunner)
{
    // Stage and index of each battle; both go into GameSeed, so {101, 3} and {210, 3} are played
    // from their own seeds although the index is the same.
    const std::pair<int, int> battles[] = {{101, 3}, {108, 0}, {210, 3}};
    std::vector<std::vector<std::uint8_t>> recorded;
    {
        BattleSimulator screen(0.25);
        std::string error;
        ASSERT_TRUE(screen.Initialize(MF_CONTENT_DIR, MF_RESOURCE_DIR, error)) << error;
        for (const auto& [stage, index] : battles)
        {
            const auto outcome =
                screen.PlayBattle(stage, BattleSimulator::GameSeed(9, stage, index), 300,
                                  [](GameScene& scene_)
                                  {
                                      // Set before each step, so double speed holds for the whole
                                      // battle even if something in the game sets the scale in
                                      // between.
                                      engine::Engine::Current().GetTime().SetTimeScale(2);
                                      return sim::PlayTurnStep(scene_, sim::SimPolicy::ALL_MERGE);
                                  });
            // A battle without an outcome is kept as empty bytes, so the check at the end fails on
            // it instead of passing over a missing entry.
            recorded.push_back(outcome ? outcome->replay : std::vector<std::uint8_t>{});
        }
        // Back to normal, so that double speed does not outlast the recordings.
        engine::Engine::Current().GetTime().SetTimeScale(1);
    }
    ExpectVerifiedOnTheFastRunner(recorded);
}

TEST_F(ReplayVerifierTest, ATamperedReplayIsRejectedWithTheReason)
{
    const std::vector<std::uint8_t> bytes = Record(runner, RANKING_STAGE, 11, sim::SimPolicy::SIMPLE);
    ASSERT_FALSE(bytes.empty());
    const formats::BattleReplay honest = *formats::DecodeReplay(bytes).value;
    using Spoil = std::function<void(formats::BattleReplay&)>;
    struct Case
    {
        const char* name;
        Spoil spoil;
        // A piece of the verifier's message, looked up with find, so the wording around it may
        // change without touching the test.
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"one input moved a turn later",
         [](formats::BattleReplay& r_)
         {
             // The first card of turn 2 is played at turn 3 instead.
             for (std::size_t i = 0; i + 1 < r_.inputs.size(); ++i)
                 if (r_.inputs[i].turn == 2 && r_.inputs[i].type == formats::ReplayInputType::CARD_DROP)
                 {
                     // Copied before the erase, which moves the later inputs down over its place.
                     formats::ReplayInput moved = r_.inputs[i];
                     r_.inputs.erase(r_.inputs.begin() + static_cast<std::ptrdiff_t>(i));
                     moved.turn = 3;
                     // Put in front of the first input of turn 3, which keeps the list in turn
                     // order: inputs at turns 1, 2, 2, 3 become 1, 2, 3, 3.
                     auto at = std::find_if(r_.inputs.begin(), r_.inputs.end(),
                                            [](const formats::ReplayInput& in_) { return in_.turn == 3; });
                     r_.inputs.insert(at, moved);
                     // One input is enough; going on would find the next card of turn 2 and move
                     // that too.
                     return;
                 }
         },
         ""},
        {"wave raised by one", [](formats::BattleReplay& r_) { ++r_.outcome.wave; }, "played again it is"},
        {"deck level raised", [](formats::BattleReplay& r_) { ++r_.deck[0].level; }, ""},
        {"seed changed", [](formats::BattleReplay& r_) { ++r_.seed; }, ""},
        {"another version", [](formats::BattleReplay& r_) { r_.gameVersion = "0.0.1-other"; },
         "game version"},
        {"other tables", [](formats::BattleReplay& r_) { r_.contentHash ^= 1; }, "other tables"},
        {"no such stage", [](formats::BattleReplay& r_) { r_.worldMapID = 4242; }, "no stage 4242"},
        {"a group twice", [](formats::BattleReplay& r_) { r_.deck.push_back(r_.deck[0]); }, "twice"},
        {"the last input dropped", [](formats::BattleReplay& r_) { r_.inputs.pop_back(); }, "inputs end"},
        {"an input after the end",
         [](formats::BattleReplay& r_)
         {
             // A copy of the last input set one turn later is well formed in itself. What gives it
             // away is that the battle ends while it is still waiting to be played.
             formats::ReplayInput extra = r_.inputs.back();
             extra.turn += 1;
             r_.inputs.push_back(extra);
         },
         "still to come"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        formats::BattleReplay spoilt = honest;
        c.spoil(spoilt);
        // A spoil that changed nothing, such as the search for a turn 2 card finding none, would
        // leave an honest replay that rightly verifies. This assert keeps that apart from a
        // verifier that lets tampering through.
        ASSERT_NE(spoilt, honest);
        // Encoded anew, so the bytes themselves are in order and the rejection has to come from
        // what they say.
        const std::vector<std::uint8_t> tampered = *formats::EncodeReplay(spoilt).value;
        const ReplayVerification verification = VerifyReplay(tampered, runner);
        EXPECT_FALSE(verification.verified);
        EXPECT_NE(verification.reason.find(c.reason), std::string::npos) << verification.reason;
        EXPECT_FALSE(verification.reason.empty());
    }
    // Prefixes of the honest bytes, down to a single byte missing. Each has to be refused while it
    // is being read, before a battle is played, which is why wasReplayed stays false.
    for (const std::size_t size : {std::size_t{0}, std::size_t{5}, bytes.size() / 2, bytes.size() - 1})
    {
        SCOPED_TRACE(size);
        const ReplayVerification verification =
            VerifyReplay(std::span<const std::uint8_t>(bytes.data(), size), runner);
        EXPECT_FALSE(verification.verified);
        EXPECT_NE(verification.reason.find("the bytes end"), std::string::npos) << verification.reason;
        EXPECT_FALSE(verification.wasReplayed);
    }
    // The honest bytes still verify after all that.
    EXPECT_TRUE(VerifyReplay(bytes, runner).verified);
}

} // namespace
} // namespace mf::test
