/*
 * Supplies the score traffic of the ranking tests: a replay that passes the format check, the
 * update that carries it, and the operator calls that decide on it. VerifiedScore joins them,
 * passing the submissionId from the player's answer to the operator's verdict. An Operator is a
 * Player whose token is set directly instead of by signing in.
 */
#include "RankedScores.h"

#include "backend/core_crypto.h"

#include <gtest/gtest.h>

namespace json = boost::json;

namespace backend::test
{

std::string TestReplay(const std::string& gameVersion_)
{
    Crypto::Initialize();
    std::string bytes = "MFRP";
    bytes += '\x01';
    // The version length is one byte, so a version may have at most 255 characters. "1.4.0" gives
    // 5 and 25 bytes in all: 4 + 1 + 1 + 5 + 14.
    bytes += static_cast<char>(gameVersion_.size());
    bytes += gameVersion_;
    // The explicit 14 counts three control bytes and eleven characters of text; without it the
    // string would end at the leading zero byte.
    bytes += std::string("\x00\x01\x02 the battle", 14);
    return Crypto::ToBase64(bytes, false);
}

json::object RankUpdate(const std::string& inDate_, int64_t score_, const std::string& replay_)
{
    return json::object{{"table", "mission"},
                        {"column", "waveRank"},
                        {"value", score_},
                        {"inDate", inDate_},
                        {"replay", replay_}};
}

Operator::Operator(uint16_t port_, const std::string& token_) : _caller(port_)
{
    _caller.token = token_;
}

ClientResponse Operator::Claim(const std::string& gameVersion_, int limit_)
{
    return _caller.Call("POST", "/v1/operator/replays/claim",
                        json::object{{"gameVersion", gameVersion_}, {"limit", limit_}});
}

ClientResponse Operator::Verdict(int64_t submissionId_, const std::string& verdict_,
                                 const std::string& reason_)
{
    return _caller.Call("POST", "/v1/operator/replays/" + std::to_string(submissionId_) + "/verdict",
                        json::object{{"verdict", verdict_}, {"reason", reason_}});
}

void VerifiedScore(Player& player_, Operator& operator_, const std::string& inDate_, int64_t score_)
{
    json::value answer = player_.Json("PUT", "/v1/ranks/realtime/update", RankUpdate(inDate_, score_), 202);
    ClientResponse verdict = operator_.Verdict(answer.at("submissionId").as_int64(), "verified");
    EXPECT_EQ(verdict.status, 200) << verdict.body;
}

} // namespace backend::test
