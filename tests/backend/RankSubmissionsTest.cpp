/*
 * Follows a posted score from submission to verdict: a player puts a score with its replay, an
 * operator claims the replay and decides, and the lists change only on a verified verdict. The
 * RankSubmissionsTest cases talk to the fixture's server, with Players as the game and an Operator
 * as the verifier. Prepare has to run before Submit, which needs the id of a mission row, and the
 * submission id Submit returns is what a verdict names. The last two tests use ClockedBackend, one
 * to move time by hand and one to call a Router directly.
 */
#include "BackendTest.h"
#include "ClockedBackend.h"
#include "RankedScores.h"
#include "backend/core_crypto.h"

#include <boost/json.hpp>

namespace json = boost::json;

namespace backend::test
{

namespace
{

class RankSubmissionsTest : public BackendTest
{
protected:
    // A player with a nickname and a mission row.
    std::string Prepare(Player& player_)
    {
        // UniqueName puts the pid and the counter before the random part, so cutting to 20
        // characters costs random digits first and the nickname normally stays unique.
        player_.Json("POST", "/v1/user/nickname", json::object{{"nickname", UniqueName("n").substr(0, 20)}},
                     201);
        return std::string(player_.Json("POST", "/v1/tables/mission", json::object{{"wave", 0}}, 201)
                               .at("inDate")
                               .as_string());
    }

    int64_t Submit(Player& player_, const std::string& inDate_, int64_t score_,
                   const std::string& replay_ = TestReplay())
    {
        // 202 means accepted but not yet ranked. The score enters the lists only when a verdict is
        // given for the returned id.
        json::value answer =
            player_.Json("PUT", "/v1/ranks/realtime/update", RankUpdate(inDate_, score_, replay_), 202);
        EXPECT_EQ(answer.at("status").as_string(), "pending");
        return answer.at("submissionId").as_int64();
    }

    std::string RankUuid(Player& player_)
    {
        // The tests take the first real-time ranking the service lists. The uuid is wrapped in an
        // S field, as numbers are wrapped in N.
        return std::string(
            player_.Json("GET", "/v1/ranks/realtime", 200).at("rows").at(0).at("uuid").at("S").as_string());
    }

    // The scores of the top of the real-time list.
    std::vector<std::string> TopScores(Player& player_)
    {
        std::vector<std::string> scores;
        json::value top = player_.Json("GET", "/v1/ranks/realtime/" + RankUuid(player_), 200);
        for (const auto& row : top.at("rows").as_array())
        {
            // Numbers arrive as text inside N, so the tests compare strings such as "31". The
            // order of the list is kept, which lets one comparison check both content and order.
            scores.emplace_back(row.at("score").at("N").as_string());
        }
        return scores;
    }
};

TEST_P(RankSubmissionsTest, AScoreCountsOnlyOnceVerifiedAndAPlayerSeesTheirOwnPending)
{
    auto fair = SignedIn();
    auto cheat = SignedIn();
    auto other = SignedIn();
    std::string fairRow = Prepare(*fair);
    std::string cheatRow = Prepare(*cheat);
    // This player gets a nickname and a mission row but never posts. The 404 further down
    // therefore means no score, not a missing row.
    Prepare(*other);
    Operator verifier(server->port());
    std::string uuid = RankUuid(*fair);

    int64_t fairId = Submit(*fair, fairRow, 31);
    // 999 would lead the list if pending scores counted, so an empty list here and a lone 31 later
    // both show that it was held back.
    int64_t cheatId = Submit(*cheat, cheatRow, 999);
    // Pending: in nobody's list, but its player sees it as theirs, without a place.
    EXPECT_TRUE(TopScores(*other).empty());
    json::value mine = fair->Json("GET", "/v1/ranks/realtime/" + uuid + "/me", 200);
    EXPECT_TRUE(mine.at("rows").as_array().empty());
    EXPECT_EQ(mine.at("pending").at("score").at("N").as_string(), "31");
    // The pending score is private to its player: someone with neither a place nor a pending score
    // of their own gets 404.
    other->Json("GET", "/v1/ranks/realtime/" + uuid + "/me", 404);
    // Nor is the row's column written before the verdict.
    EXPECT_FALSE(
        fair->Json("GET", "/v1/tables/mission", 200).at("rows").at(0).as_object().contains("waveRank"));

    // The verdicts go in before the lists are read again, and ASSERT stops the test if one fails,
    // since all that follows depends on both.
    ASSERT_EQ(verifier.Verdict(fairId, "verified").status, 200);
    ASSERT_EQ(verifier.Verdict(cheatId, "rejected", "the re-played battle ended at wave 12, not 999").status,
              200);
    EXPECT_EQ(TopScores(*other), std::vector<std::string>{"31"});
    mine = fair->Json("GET", "/v1/ranks/realtime/" + uuid + "/me", 200);
    EXPECT_EQ(mine.at("rows").at(0).at("score").at("N").as_string(), "31");
    // Once decided, the pending entry has to go, or the player would see 31 both as a place and as
    // still waiting.
    EXPECT_FALSE(mine.as_object().contains("pending"));
    EXPECT_EQ(
        fair->Json("GET", "/v1/tables/mission", 200).at("rows").at(0).at("waveRank").at("N").as_string(),
        "31");
    // The rejected one has no score and no pending one; a second verdict cannot turn it round.
    cheat->Json("GET", "/v1/ranks/realtime/" + uuid + "/me", 404);
    // The first verdict is final. If this one were accepted, 999 would go to the top of the list,
    // which is why the list is read again after the 409.
    ClientResponse again = verifier.Verdict(cheatId, "verified");
    EXPECT_EQ(again.status, 409);
    EXPECT_NE(again.body.find("already_decided"), std::string::npos);
    EXPECT_EQ(TopScores(*other), std::vector<std::string>{"31"});

    // A better run waits as pending beside the verified place.
    int64_t better = Submit(*fair, fairRow, 40);
    mine = fair->Json("GET", "/v1/ranks/realtime/" + uuid + "/me", 200);
    // The verified 31 keeps its place until 40 is decided, so posting a new run never costs a
    // player the rank they hold.
    EXPECT_EQ(mine.at("rows").at(0).at("score").at("N").as_string(), "31");
    EXPECT_EQ(mine.at("pending").at("score").at("N").as_string(), "40");
    ASSERT_EQ(verifier.Verdict(better, "verified").status, 200);
    // One entry is expected, not two: a player's verified score replaces the earlier one instead
    // of standing beside it.
    EXPECT_EQ(TopScores(*other), std::vector<std::string>{"40"});
}

TEST_P(RankSubmissionsTest, ANewerScoreSupersedesThePendingOne)
{
    auto player = SignedIn();
    std::string row = Prepare(*player);
    Operator verifier(server->port());
    int64_t first = Submit(*player, row, 20);
    // Posting 25 while 20 is still undecided withdraws the first submission, so from here only the
    // second can be verified.
    int64_t second = Submit(*player, row, 25);
    // Verdicts come in any order; the older score can never land over the newer one.
    ASSERT_EQ(verifier.Verdict(second, "verified").status, 200);
    // The verdict says verified and still gets 409, because the submission was superseded.
    // Accepting it would put 20 over the 25 already ranked.
    EXPECT_EQ(verifier.Verdict(first, "verified").status, 409);
    EXPECT_EQ(TopScores(*player), std::vector<std::string>{"25"});
}

TEST_P(RankSubmissionsTest, MalformedReplaysAreRefusedAndNothingIsKept)
{
    auto player = SignedIn();
    std::string row = Prepare(*player);
    auto raw = [](const std::string& bytes_)
    {
        return Crypto::ToBase64(bytes_, false);
    };
    // The header is four magic bytes, a format version byte, a length byte and the game version:
    // here 1, then 3, then "1.4". The length 6 is passed explicitly because these bytes may
    // include a zero, as in the empty version case, where a plain C string would end early.
    const std::string header = std::string("MFRP\x01\x03", 6) + "1.4";
    // Each case spoils one thing and names the error code expected for it. The text after \x03 is
    // kept in a literal of its own, since a hex escape swallows every hex digit that follows and
    // \x031 would be read as one character. The length byte 9 with only three bytes after it tests
    // a read past the end, and 40000 filler bytes test the size limit.
    const struct
    {
        const char* what;
        std::optional<std::string> replay; // nullopt: the field is left out, as an old game does
        const char* code;
    } cases[] = {
        {"no replay", std::nullopt, "replay_required"},
        {"empty", std::string(), "replay_required"},
        {"not Base64", std::string("MFRP!!!"), "bad_replay"},
        {"other magic",
         raw("MFRQ\x01\x03"
             "1.4body"),
         "bad_replay"},
        {"other format version", raw(std::string("MFRP\x02\x03", 6) + "1.4body"), "bad_replay"},
        {"cut in the header", raw("MFRP"), "bad_replay"},
        {"version longer than the bytes", raw(std::string("MFRP\x01\x09", 6) + "1.4"), "bad_replay"},
        {"empty version", raw(std::string("MFRP\x01\x00", 6) + "body"), "bad_replay"},
        {"version not ASCII", raw(std::string("MFRP\x01\x02", 6) + "\xc3\xa9"), "bad_replay"},
        {"larger than the limit", raw(header + std::string(40000, 'x')), "replay_too_large"},
    };
    for (const auto& c : cases)
    {
        // Every round starts from a body that would be accepted, so the replay is the only
        // possible cause of the 400.
        json::object body = RankUpdate(row, 10);
        if (c.replay)
        {
            body["replay"] = *c.replay;
        }
        else
        {
            // RankUpdate always fills in a replay, so leaving the field out means erasing it.
            body.erase("replay");
        }
        ClientResponse answer = player->Call("PUT", "/v1/ranks/realtime/update", body);
        EXPECT_EQ(answer.status, 400) << c.what;
        EXPECT_NE(answer.body.find(c.code), std::string::npos) << c.what << ": " << answer.body;
    }
    // 404 rules out a pending score as well as a place, because a pending one would be shown to
    // its own player.
    player->Json("GET", "/v1/ranks/realtime/" + RankUuid(*player) + "/me", 404);
    Operator verifier(server->port());
    // The claim asks for the version the sample header spells, so an oversized replay that had
    // been stored despite the refusal would turn up here.
    EXPECT_EQ(json::parse(verifier.Claim("1.4").body).at("replays").as_array().size(), 0u);
}

TEST_P(RankSubmissionsTest, EachVerifierClaimsOnlyItsOwnVersionAndNoReplayTwice)
{
    auto player = SignedIn();
    auto rival = SignedIn();
    std::string row = Prepare(*player);
    std::string rivalRow = Prepare(*rival);
    // Two players are needed: a second score from the same player would supersede the first and
    // leave only one replay to claim.
    Submit(*player, row, 12, TestReplay("1.4.0"));
    Submit(*rival, rivalRow, 13, TestReplay("1.5.0"));
    Operator verifier(server->port());

    json::value old = json::parse(verifier.Claim("1.4.0").body);
    ASSERT_EQ(old.at("replays").as_array().size(), 1u);
    const json::value& claimed = old.at("replays").at(0);
    EXPECT_EQ(claimed.at("gameVersion").as_string(), "1.4.0");
    EXPECT_EQ(claimed.at("score").as_int64(), 12);
    // The verifier gets back exactly the Base64 text that the game sent, along with the version
    // read from its header and the score.
    EXPECT_EQ(claimed.at("replay").as_string(), TestReplay("1.4.0"));
    // Held: a second verifier of the same version finds nothing; one of another version its own.
    EXPECT_TRUE(json::parse(verifier.Claim("1.4.0").body).at("replays").as_array().empty());
    json::value newer = json::parse(verifier.Claim("1.5.0").body);
    ASSERT_EQ(newer.at("replays").as_array().size(), 1u);
    EXPECT_EQ(newer.at("replays").at(0).at("score").as_int64(), 13);
    // A version nobody has posted for is an empty list, not an error.
    EXPECT_TRUE(json::parse(verifier.Claim("2.0.0").body).at("replays").as_array().empty());
}

TEST_P(RankSubmissionsTest, OperatorCallsNeedTheOperatorToken)
{
    auto player = SignedIn();
    const struct
    {
        const char* what;
        std::string token;
        const char* code;
    } cases[] = {
        {"no token", "", "no_operator_token"},
        {"wrong token", "test-operator-token-0123456789abcdeX", "bad_operator_token"},
        {"a player's session", player->token, "bad_operator_token"},
    };
    // The same two calls are made with each token. Their bodies are well formed, so the 401 can
    // only come from the token. A valid player session is refused like any wrong token.
    for (const auto& c : cases)
    {
        Operator caller(server->port(), c.token);
        for (const ClientResponse& answer : {caller.Claim("1.4.0"), caller.Verdict(1, "verified")})
        {
            EXPECT_EQ(answer.status, 401) << c.what;
            EXPECT_NE(answer.body.find(c.code), std::string::npos) << c.what << ": " << answer.body;
        }
    }
    Operator verifier(server->port());
    // With the right token the calls get as far as their own checks: an unknown submission is 404,
    // while an unknown verdict, a rejection without a reason and an empty version are 400. Verdict
    // sends an empty reason by default, which is what the rejection case relies on.
    EXPECT_EQ(verifier.Verdict(987654, "verified").status, 404);
    EXPECT_EQ(verifier.Verdict(1, "maybe").status, 400);
    EXPECT_EQ(verifier.Verdict(1, "rejected").status, 400) << "a rejection names its reason";
    EXPECT_EQ(verifier.Claim("").status, 400);
}

MF_BACKEND_STORAGES(RankSubmissionsTest);

// The lease of a claim, on a clock the test moves.
TEST(RankSubmissionLeaseTest, AClaimWithoutVerdictGoesBackToPendingWhenItsLeaseEnds)
{
    ClockedBackend service({"--replay-lease", "30s"});
    std::string token = service.SignUpAndIn(UniqueName("lease"));
    std::string row(
        json::parse(service.Call("POST", "/v1/tables/mission", json::object{{"wave", 0}}, token).body)
            .at("inDate")
            .as_string());
    ASSERT_EQ(service.Call("PUT", "/v1/ranks/realtime/update", RankUpdate(row, 9, TestReplay("1.4.0")), token)
                  .status,
              202);
    // Counts the replays one claim hands out. A claim that finds something also takes the lease,
    // so calling this changes state and the order of the calls below matters.
    auto claim = [&]
    {
        return json::parse(service
                               .Call("POST", "/v1/operator/replays/claim",
                                     json::object{{"gameVersion", "1.4.0"}}, ClockedBackend::operatorToken)
                               .body)
            .at("replays")
            .as_array()
            .size();
    };
    EXPECT_EQ(claim(), 1u);
    // One millisecond short of the 30 s lease the replay is still held. The claim that finds
    // nothing must not extend the lease, or the next step would fail.
    service.clock.Advance(29999);
    EXPECT_EQ(claim(), 0u) << "still held by the first verifier";
    // 29999 + 1 = 30000 ms, so the lease ends exactly at its length and not one step later.
    service.clock.Advance(1);
    EXPECT_EQ(claim(), 1u) << "the lease ended without a verdict";
}

TEST(RankSubmissionLeaseTest, OperatorCallsAreOffWithoutAToken)
{
    ClockedBackend service;
    // The clocked service has a token; one without answers 503 on every operator call.
    Router router(service.backend().accounts(), 32, false, service.clock);
    // The routes are added to a router that was given no operator token, and the request is handed
    // to it directly, without a connection.
    AddOperatorRoutes(router, service.backend());
    HttpRequest request;
    request.method = "POST";
    request.target = "/v1/operator/replays/claim";
    request.body = R"({"gameVersion": "1.4.0"})";
    // This is the token the clocked service accepts, so the 503 comes from the router having none
    // and not from a bad one.
    request.authorization = std::string("Bearer ") + ClockedBackend::operatorToken;
    EXPECT_EQ(router.Handle(request).status, 503);
}

} // namespace

} // namespace backend::test
