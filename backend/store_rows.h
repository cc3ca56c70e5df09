#pragma once

#include "backend/store_database.h"

#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backend
{

struct GameRow
{
    std::string inDate;
    boost::json::object columns;
    int64_t createdAt = 0;
    int64_t updatedAt = 0;
};

struct RankEntry
{
    int64_t userId = 0;
    int64_t score = 0;
    int64_t rank = 0;
    std::string nickname;
};

// The players' rows of the data tables. Every call names the owner: a row of another player is
// treated exactly like a row that does not exist.
class RowStore
{
public:
    explicit RowStore(Database& database_) : _database(database_) {}

    void Insert(int64_t userId_, const std::string& table_, const std::string& inDate_,
                const boost::json::object& columns_, int64_t now_);
    // Replaces only the columns carried; false when the player has no such row.
    bool Update(int64_t userId_, const std::string& table_, const std::string& inDate_,
                const boost::json::object& columns_, int64_t now_);
    std::vector<GameRow> List(int64_t userId_, const std::string& table_, int limit_);
    bool Delete(int64_t userId_, const std::string& table_, const std::string& inDate_);

    // Writes `column_` of the player's row and the player's score in `rankUuid_` together; false
    // when the player has no such row.
    bool UpdateRankedColumn(int64_t userId_, const std::string& table_, const std::string& inDate_,
                            const std::string& column_, const std::string& rankUuid_, int64_t score_,
                            int64_t now_);

    // Rankings answered from the database index.
    std::optional<RankEntry> RankOf(const std::string& rankUuid_, int64_t userId_);
    std::vector<RankEntry> Top(const std::string& rankUuid_, int64_t offset_, int64_t limit_);
    // Up to `range_` entries right above and right below the player, best first, the player excluded.
    std::vector<RankEntry> Around(const std::string& rankUuid_, const RankEntry& me_, int range_);
    // Every score, for rebuilding a cache: calls `sink_` in batches.
    void ForEachScore(const std::string& rankUuid_,
                      const std::function<void(const std::vector<std::pair<int64_t, int64_t>>&)>& sink_);
    std::string NicknameOf(int64_t userId_);
    // Fills the nickname of every entry in one read.
    void FillNicknames(std::vector<RankEntry>& entries_);
    int64_t ScoreCount(const std::string& rankUuid_);
    // Empties a ranking (a new season); the rows keep their column.
    void ResetRank(const std::string& rankUuid_);

    // The periodic ranking: a copy of the real-time scores with their positions at one moment.
    void SnapshotPeriodic(const std::string& sourceUuid_, const std::string& periodicUuid_);
    std::optional<RankEntry> PeriodicRankOf(const std::string& periodicUuid_, int64_t userId_);
    std::vector<RankEntry> PeriodicAround(const std::string& periodicUuid_, const RankEntry& me_, int range_);

private:
    int64_t CountAbove(SqlConnection& connection_, const std::string& rankUuid_, int64_t score_);

    Database& _database;
};

} // namespace backend
