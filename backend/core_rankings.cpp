/*
 * Keeps the real-time ranking in the database and, when a cache is given, reads it from a Redis
 * copy. Initialize has to run first, as it sets the uuids that the other calls compare and pass
 * on. Update writes the database before the cache. A failed cache call or a reconnect sets
 * `_stale`, which sends reads to the database until CheckCache gets a rebuild done. The periodic
 * ranking is a copy made by SnapshotPeriodic and read from the database alone.
 */
#include "backend/core_rankings.h"

#include "backend/api/wire.h"
#include "backend/core_clock.h"
#include "backend/core_columns.h"
#include "backend/core_crypto.h"
#include "backend/core_failure.h"
#include "backend/core_log.h"

#include <algorithm>
#include <boost/json.hpp>

namespace json = boost::json;

namespace backend
{

namespace
{
json::object EntryJson(const RankEntry& entry_)
{
    return json::object{{api::KEY_RANK, Columns::Number(entry_.rank)},
                        {api::KEY_SCORE, Columns::Number(entry_.score)},
                        {api::KEY_NICKNAME, Columns::Text(entry_.nickname)},
                        {api::KEY_GAMER_ID, Columns::Text(std::to_string(entry_.userId))}};
}

// Table and column are the same constants in every row, since a single column is ranked.
json::object TablesJson(const std::vector<CouponEntry>& tables_)
{
    json::array rows;
    for (const auto& table : tables_)
    {
        rows.push_back(json::object{{api::KEY_UUID, Columns::Text(table.uuid)},
                                    {api::KEY_TITLE, Columns::Text(table.title)},
                                    {api::KEY_TABLE, Columns::Text(Rankings::RANKED_TABLE)},
                                    {api::KEY_COLUMN, Columns::Text(Rankings::RANKED_COLUMN)}});
    }
    return json::object{{api::KEY_ROWS, std::move(rows)}};
}
} // namespace

// A null `cache_` turns the cache off. The stores and the clock are kept by reference and must
// outlive this object.
Rankings::Rankings(RowStore& rows_, ContentStore& content_, std::unique_ptr<RedisRankCache> cache_,
                   const Clock& clock_)
    : _rows(rows_), _content(content_), _cache(std::move(cache_)), _clock(clock_)
{
}

void Rankings::Initialize()
{
    // The uuids are made once per database and kept, so clients may hold on to them.
    _realtimeUuid = _content.EnsureMeta("rank.realtime.uuid", Crypto::RandomToken(12));
    _periodicUuid = _content.EnsureMeta("rank.periodic.uuid", Crypto::RandomToken(12));
    _content.EnsureRankTable("realtime", _realtimeUuid, RANKED_TABLE, RANKED_COLUMN, "waveRank");
    _content.EnsureRankTable("periodic", _periodicUuid, RANKED_TABLE, RANKED_COLUMN, "waveRank (periodic)");
    // Comes after the uuids are set, because the cached set is addressed by the real-time one. An
    // error while filling it is passed on to the caller.
    RebuildCache();
}

bool Rankings::RebuildCache()
{
    if (!_cache)
    {
        return false;
    }
    // Keeps threads of this process apart; the token taken by BeginRebuild does the same between
    // nodes.
    std::lock_guard lock(_rebuildMutex);
    // Built aside and swapped in, so reads never see a half-filled set; scores set meanwhile, by any
    // node, go to both. One node rebuilds at a time; the others find it done.
    std::string token = Crypto::RandomToken(12);
    // Read before the rebuild starts: if the connection is lost midway, the count moves past this
    // value and CacheTrusted reports doubt instead of accepting the new set.
    const uint64_t reconnects = _cache->reconnects();
    if (!_cache->BeginRebuild(_realtimeUuid, token))
    {
        // Another node is at work. Starting the count again gives it time, as two more mismatches
        // are needed before this node tries once more.
        _mismatches = 0;
        return false;
    }
    int64_t count = 0;
    try
    {
        // Scores arrive in batches that are passed straight on, so the whole ranking is not
        // collected here.
        _rows.ForEachScore(_realtimeUuid,
                           [&](const std::vector<std::pair<int64_t, int64_t>>& scores_)
                           {
                               _cache->AddMany(_realtimeUuid + ":building", scores_);
                               count += static_cast<int64_t>(scores_.size());
                           });
        _cache->FinishRebuild(_realtimeUuid, token);
        _trustedReconnects = reconnects;
    }
    catch (...)
    {
        // An error during the clean-up is swallowed, so the caller gets the one that stopped the
        // rebuild.
        try
        {
            _cache->AbandonRebuild(_realtimeUuid, token);
        }
        catch (const std::exception&)
        {
            // Redis is away: the lease expires by itself.
        }
        throw;
    }
    _mismatches = 0;
    Log::Info("rank cache rebuilt from the database: {0} scores", count);
    return true;
}

void Rankings::CheckCache()
{
    if (!_cache)
    {
        return;
    }
    if (_stale.exchange(false))
    {
        // A write missed the cache (Redis was away): the set may hold an old score of someone.
        // Only a rebuild of our own is sure to hold the score that missed; another node's may have
        // read the database before it.
        try
        {
            // When another node holds the rebuild, the mark stays and the next check tries again.
            _stale = !RebuildCache();
        }
        catch (const std::exception&)
        {
            // The exchange above cleared the mark; without this line reads would go back to a set
            // that was not rebuilt.
            _stale = true;
            throw;
        }
        return;
    }
    // Compares only the number of players, so a wrong score is not noticed here. A single
    // difference may be an update that has reached the database but not yet Redis. With 99 against
    // 100 twice in a row the set is rebuilt; an equal count in between starts again from 0.
    bool differs = _cache->Size(_realtimeUuid) != _rows.ScoreCount(_realtimeUuid);
    _mismatches = differs ? _mismatches + 1 : 0;
    if (_mismatches >= 2)
    {
        RebuildCache();
    }
}

void Rankings::Reset()
{
    // The database goes first: if clearing Redis then throws, the two counts differ and CheckCache
    // can notice it.
    _rows.ResetRank(_realtimeUuid);
    if (_cache)
    {
        _cache->Clear(_realtimeUuid);
    }
}

void Rankings::Update(int64_t userId_, const std::string& table_, const std::string& column_, int64_t value_,
                      const std::string& inDate_)
{
    if (table_ != RANKED_TABLE || column_ != RANKED_COLUMN)
    {
        throw BadRequest("only mission.waveRank is ranked");
    }
    // An empty `inDate_` names no row, so it gets the same 428 without asking the database.
    if (inDate_.empty() ||
        !_rows.UpdateRankedColumn(userId_, table_, inDate_, column_, _realtimeUuid, value_, _clock.NowMs()))
    {
        throw Failure(428, "no_row", "the mission row must exist before its rank is updated");
    }
    if (_cache)
    {
        // The database has the score: a cache that cannot take it is rebuilt by the next check.
        try
        {
            _cache->Set(_realtimeUuid, userId_, value_);
            // Checked after the write, so that a reconnect made during the write itself is noticed
            // too.
            if (!CacheTrusted())
            {
                _stale = true;
            }
        }
        catch (const std::runtime_error& e)
        {
            // The caller still gets a success, as the score is stored; only the reads move to the
            // database.
            _stale = true;
            // Reads and updates are separate kinds, so a flood of one does not use up the ten
            // lines a minute of the other.
            _cacheErrors.Write(LogLevel::WARNING, "update", _clock.NowMs(),
                               std::string("rank cache missed a score: ") + e.what());
        }
    }
}

bool Rankings::CacheTrusted()
{
    // A connection to Redis was lost since the last rebuild: Redis may have come back empty, and
    // the set then holds only what was written since. The next check rebuilds it.
    if (_cache->reconnects() != _trustedReconnects)
    {
        _stale = true;
    }
    // Also false when another thread set the mark in the meantime.
    return !_stale;
}

json::object Rankings::RealtimeTables()
{
    return TablesJson(_content.RankTables("realtime"));
}

json::object Rankings::PeriodicTables()
{
    return TablesJson(_content.RankTables("periodic"));
}

void Rankings::CheckRealtime(const std::string& uuid_) const
{
    if (uuid_ != _realtimeUuid)
    {
        throw NotFound("no real-time rank table with this uuid");
    }
}

json::object Rankings::MyRealtimeRank(int64_t userId_, const std::string& uuid_, int range_)
{
    CheckRealtime(uuid_);
    // Bounds the work a caller can ask for: 200 becomes 50, -3 becomes 0 and returns no
    // neighbours.
    range_ = std::clamp(range_, 0, 50);
    std::optional<RankEntry> me;
    std::vector<RankEntry> neighbours;
    bool fromCache = _cache && !_stale;
    if (fromCache)
    {
        try
        {
            MyRankFromCache(userId_, range_, me, neighbours);
            // Asked again after the read, because the connection may have been lost and restored
            // during it. The result is then thrown away and read from the database.
            if (!CacheTrusted())
            {
                fromCache = false;
                me.reset();
                neighbours.clear();
            }
        }
        catch (const std::runtime_error& e)
        {
            // Redis is away: the database answers the same, a little slower.
            _stale = true;
            // Nothing to clear here: MyRankFromCache fills its outputs only after its calls to
            // Redis and the database are done.
            fromCache = false;
            _cacheErrors.Write(LogLevel::WARNING, "read", _clock.NowMs(),
                               std::string("rank cache unreachable: ") + e.what());
        }
    }
    // The assignment is part of the condition: neighbours are looked up only for a player with a
    // rank. A player missing from a cache in good standing is not looked up again and gets the 404
    // below.
    if (!fromCache && (me = _rows.RankOf(_realtimeUuid, userId_)))
    {
        neighbours = _rows.Around(_realtimeUuid, *me, range_);
    }
    if (!me)
    {
        throw Failure(404, "no_score", "you have no score in this ranking yet");
    }
    json::array rows;
    for (const auto& entry : neighbours)
    {
        rows.push_back(EntryJson(entry));
    }
    return json::object{{api::KEY_ROWS, json::array{EntryJson(*me)}}, {api::KEY_NEIGHBOURS, std::move(rows)}};
}

void Rankings::MyRankFromCache(int64_t userId_, int range_, std::optional<RankEntry>& me_,
                               std::vector<RankEntry>& neighbours_)
{
    // One round trip to Redis and one read for all the nicknames.
    auto placed = _cache->Around(_realtimeUuid, userId_, range_);
    // The player is not in the set; both outputs stay empty, which the caller turns into a 404.
    if (!placed)
    {
        return;
    }
    std::vector<RankEntry> entries;
    for (const auto& entry : *placed)
    {
        // Ranks start at 1, so a player with nobody above gets 0 + 1. The nickname is left empty
        // for FillNicknames, as Redis holds only ids and scores.
        entries.push_back(RankEntry{entry.userId, entry.score, entry.above + 1, ""});
    }
    _rows.FillNicknames(entries);
    for (auto& entry : entries)
    {
        // The player's own entry comes back among the others and is split off; the rest keep their
        // order.
        if (entry.userId == userId_)
        {
            me_ = std::move(entry);
        }
        else
        {
            neighbours_.push_back(std::move(entry));
        }
    }
}

json::object Rankings::RealtimeTop(const std::string& uuid_, int64_t offset_, int64_t limit_)
{
    CheckRealtime(uuid_);
    offset_ = std::max<int64_t>(0, offset_);
    // At least one row and at most 100, so a limit of 0 gives 1 and 500 gives 100.
    limit_ = std::clamp<int64_t>(limit_, 1, 100);
    std::vector<RankEntry> entries;
    bool fromCache = _cache && !_stale;
    if (fromCache)
    {
        try
        {
            // The end of the range is inclusive, hence the -1: offset 20 with limit 10 reads
            // positions 20 to 29.
            for (const auto& [userId, score] : _cache->Range(_realtimeUuid, offset_, offset_ + limit_ - 1))
            {
                // The rank comes from the score, not from the position, so equal scores share one
                // even across pages: 90, 80, 80, 70 rank 1, 2, 2, 4.
                entries.push_back(RankEntry{userId, score, _cache->CountAbove(_realtimeUuid, score) + 1, ""});
            }
            _rows.FillNicknames(entries);
            if (!CacheTrusted())
            {
                fromCache = false;
                entries.clear();
            }
        }
        catch (const std::runtime_error& e)
        {
            _stale = true;
            fromCache = false;
            // The loop may have added some entries before Redis failed.
            entries.clear();
            _cacheErrors.Write(LogLevel::WARNING, "read", _clock.NowMs(),
                               std::string("rank cache unreachable: ") + e.what());
        }
    }
    if (!fromCache)
    {
        entries = _rows.Top(_realtimeUuid, offset_, limit_);
    }
    json::array rows;
    for (const auto& entry : entries)
    {
        rows.push_back(EntryJson(entry));
    }
    return json::object{{api::KEY_ROWS, std::move(rows)}};
}

json::object Rankings::MyPeriodicRank(int64_t userId_, const std::string& uuid_, int range_)
{
    if (uuid_ != _periodicUuid)
    {
        throw NotFound("no periodic rank table with this uuid");
    }
    // The cache plays no part here, so a Redis failure does not touch this answer.
    auto me = _rows.PeriodicRankOf(_periodicUuid, userId_);
    if (!me)
    {
        throw Failure(404, "no_score", "you have no score in the last periodic ranking");
    }
    json::array neighbours;
    for (const auto& entry : _rows.PeriodicAround(_periodicUuid, *me, std::clamp(range_, 0, 50)))
    {
        neighbours.push_back(EntryJson(entry));
    }
    return json::object{{api::KEY_ROWS, json::array{EntryJson(*me)}},
                        {api::KEY_NEIGHBOURS, std::move(neighbours)}};
}

void Rankings::SnapshotPeriodic()
{
    _rows.SnapshotPeriodic(_realtimeUuid, _periodicUuid);
    // Written after the copy: if copying throws, the stored time is still that of the previous
    // snapshot.
    _content.SetMeta("rank.periodic.at", std::to_string(_clock.NowMs()));
}

} // namespace backend
