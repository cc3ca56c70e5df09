#pragma once

#include "Player.h"

#include <boost/json.hpp>
#include <cstdint>
#include <string>

namespace backend::test
{

// Base64 of bytes that pass the service's replay check: the header of `gameVersion_` and a body the
// service never reads.
std::string TestReplay(const std::string& gameVersion_ = "test-1");

// The rank update a game sends: the score and its replay.
boost::json::object RankUpdate(const std::string& inDate_, int64_t score_,
                               const std::string& replay_ = TestReplay());

// Operator calls to the service on `port_`, with the token the test processes get.
class Operator
{
public:
    explicit Operator(uint16_t port_,
                      const std::string& token_ = testsupport::ServiceOptions().operatorToken);

    ClientResponse Claim(const std::string& gameVersion_, int limit_ = 10);
    ClientResponse Verdict(int64_t submissionId_, const std::string& verdict_,
                           const std::string& reason_ = "");

private:
    Player _caller;
};

// Posts a score and has it verified, as the game and a verifier do: after this it is in the ranking.
void VerifiedScore(Player& player_, Operator& operator_, const std::string& inDate_, int64_t score_);

} // namespace backend::test
