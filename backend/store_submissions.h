#pragma once

#include "backend/store_database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backend
{

// A ranked score waiting for, or past, its verdict.
struct Submission
{
    int64_t id = 0;
    int64_t userId = 0;
    std::string rankUuid;
    std::string inDate;
    int64_t score = 0;
    std::string gameVersion;
    std::string replay; // Base64, as the game sent it
    std::string status;
    std::string reason;
    int64_t createdAt = 0;
};

// The ranked scores with their replays. A player has at most one pending submission per ranking: a
// newer one supersedes it, so verdicts can never apply an older score over a newer one.
class SubmissionStore
{
public:
    static constexpr const char* pending = "pending";
    static constexpr const char* verified = "verified";
    static constexpr const char* rejected = "rejected";
    static constexpr const char* superseded = "superseded";

    explicit SubmissionStore(Database& database_) : _database(database_) {}

    // The new submission's id; 0 when the player has no such row of `table_`.
    int64_t Insert(const Submission& submission_, const std::string& table_, int64_t now_);
    // Up to `limit_` pending submissions of `gameVersion_` that nobody holds, oldest first, each
    // held until `leaseUntil_`.
    std::vector<Submission> Claim(const std::string& gameVersion_, int limit_, int64_t now_,
                                  int64_t leaseUntil_);
    std::optional<Submission> Find(int64_t id_);
    // Sets the verdict of a pending submission; false when it is not pending (any more).
    bool Decide(int64_t id_, const std::string& status_, const std::string& reason_, int64_t now_);
    std::optional<Submission> LatestPending(int64_t userId_, const std::string& rankUuid_);
    // Newest first, of one status or (empty) all; without their replays.
    std::vector<Submission> List(const std::string& status_, int64_t limit_);

private:
    Database& _database;
};

} // namespace backend
