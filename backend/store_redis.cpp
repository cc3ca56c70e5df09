#include "backend/store_redis.h"

#include <fmt/format.h>
#include <hiredis/hiredis.h>
#include <stdexcept>

namespace backend
{

namespace
{
std::string Key(const std::string& rankUuid_)
{
    return "mergefront:rank:" + rankUuid_;
}

// Scores are stored negated and members as zero-padded ids, so ascending order (ZRANGE, ZRANK) is
// best first with equal scores by user id: the same order as the database answers.
std::string Member(int64_t userId_)
{
    return fmt::format("{0:020d}", userId_);
}

std::string StoredScore(int64_t score_)
{
    return std::to_string(-score_);
}

int64_t ReadScore(const char* text_, size_t size_)
{
    return -static_cast<int64_t>(std::stod(std::string(text_, size_)));
}
} // namespace

struct RedisRankCache::Connection
{
    redisContext* context = nullptr;
    ~Connection() { redisFree(context); }
};

struct RedisRankCache::Lease
{
    RedisRankCache* owner;
    Connection* connection;
    Lease(RedisRankCache* owner_, Connection* connection_) : owner(owner_), connection(connection_) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease()
    {
        {
            std::lock_guard lock(owner->_mutex);
            owner->_idle.push_back(connection);
        }
        owner->_free.notify_one();
    }

    // Runs one command; a dropped connection is reopened once before giving up.
    redisReply* Command(const std::vector<std::string>& args_)
    {
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            if (connection->context == nullptr || connection->context->err != 0)
            {
                owner->Reconnect(*connection);
            }
            std::vector<const char*> argv;
            std::vector<size_t> lengths;
            for (const auto& arg : args_)
            {
                argv.push_back(arg.data());
                lengths.push_back(arg.size());
            }
            auto* reply = static_cast<redisReply*>(redisCommandArgv(
                connection->context, static_cast<int>(argv.size()), argv.data(), lengths.data()));
            if (reply != nullptr)
            {
                if (reply->type == REDIS_REPLY_ERROR)
                {
                    std::string message(reply->str, reply->len);
                    freeReplyObject(reply);
                    throw std::runtime_error("redis: " + message);
                }
                return reply;
            }
        }
        throw std::runtime_error("redis: connection lost");
    }
};

RedisRankCache::RedisRankCache(const std::string& address_, const std::string& password_, int connections_)
    : _password(password_)
{
    auto colon = address_.rfind(':');
    if (colon == std::string::npos)
    {
        throw std::invalid_argument("redis address must be HOST:PORT");
    }
    _host = address_.substr(0, colon);
    _port = std::stoi(address_.substr(colon + 1));
    for (int i = 0; i < std::max(1, connections_); ++i)
    {
        _connections.push_back(std::make_unique<Connection>());
        Reconnect(*_connections.back());
        _idle.push_back(_connections.back().get());
    }
}

RedisRankCache::~RedisRankCache() = default;

RedisRankCache::Lease RedisRankCache::Acquire()
{
    std::unique_lock lock(_mutex);
    _free.wait(lock, [this] { return !_idle.empty(); });
    Connection* connection = _idle.back();
    _idle.pop_back();
    return Lease(this, connection);
}

void RedisRankCache::Reconnect(Connection& connection_)
{
    redisFree(connection_.context);
    timeval timeout{2, 0};
    connection_.context = redisConnectWithTimeout(_host.c_str(), _port, timeout);
    if (connection_.context == nullptr || connection_.context->err != 0)
    {
        std::string message = connection_.context ? connection_.context->errstr : "out of memory";
        throw std::runtime_error(fmt::format("redis: cannot connect to {0}:{1}: {2}", _host, _port, message));
    }
    redisSetTimeout(connection_.context, timeout);
    if (!_password.empty())
    {
        auto* reply =
            static_cast<redisReply*>(redisCommand(connection_.context, "AUTH %s", _password.c_str()));
        bool ok = reply != nullptr && reply->type != REDIS_REPLY_ERROR;
        freeReplyObject(reply);
        if (!ok)
        {
            throw std::runtime_error("redis: authentication refused");
        }
    }
}

void RedisRankCache::Clear(const std::string& rankUuid_)
{
    Lease lease = Acquire();
    freeReplyObject(lease.Command({"DEL", Key(rankUuid_)}));
}

void RedisRankCache::AddMany(const std::string& rankUuid_,
                             const std::vector<std::pair<int64_t, int64_t>>& scores_)
{
    if (scores_.empty())
    {
        return;
    }
    std::vector<std::string> args = {"ZADD", Key(rankUuid_)};
    for (const auto& [userId, score] : scores_)
    {
        args.push_back(StoredScore(score));
        args.push_back(Member(userId));
    }
    Lease lease = Acquire();
    freeReplyObject(lease.Command(args));
}

void RedisRankCache::Set(const std::string& rankUuid_, int64_t userId_, int64_t score_)
{
    Lease lease = Acquire();
    freeReplyObject(lease.Command({"ZADD", Key(rankUuid_), StoredScore(score_), Member(userId_)}));
}

std::optional<int64_t> RedisRankCache::Score(const std::string& rankUuid_, int64_t userId_)
{
    Lease lease = Acquire();
    redisReply* reply = lease.Command({"ZSCORE", Key(rankUuid_), Member(userId_)});
    std::optional<int64_t> score;
    if (reply->type == REDIS_REPLY_STRING)
    {
        score = ReadScore(reply->str, reply->len);
    }
    freeReplyObject(reply);
    return score;
}

int64_t RedisRankCache::CountAbove(const std::string& rankUuid_, int64_t score_)
{
    Lease lease = Acquire();
    redisReply* reply = lease.Command({"ZCOUNT", Key(rankUuid_), "-inf", fmt::format("({0}", -score_)});
    int64_t count = reply->type == REDIS_REPLY_INTEGER ? reply->integer : 0;
    freeReplyObject(reply);
    return count;
}

std::vector<std::pair<int64_t, int64_t>> RedisRankCache::Range(const std::string& rankUuid_, int64_t start_,
                                                               int64_t stop_)
{
    Lease lease = Acquire();
    redisReply* reply = lease.Command(
        {"ZRANGE", Key(rankUuid_), std::to_string(start_), std::to_string(stop_), "WITHSCORES"});
    std::vector<std::pair<int64_t, int64_t>> entries;
    if (reply->type == REDIS_REPLY_ARRAY)
    {
        for (size_t i = 0; i + 1 < reply->elements; i += 2)
        {
            entries.emplace_back(std::stoll(std::string(reply->element[i]->str, reply->element[i]->len)),
                                 ReadScore(reply->element[i + 1]->str, reply->element[i + 1]->len));
        }
    }
    freeReplyObject(reply);
    return entries;
}

std::optional<int64_t> RedisRankCache::Position(const std::string& rankUuid_, int64_t userId_)
{
    Lease lease = Acquire();
    redisReply* reply = lease.Command({"ZRANK", Key(rankUuid_), Member(userId_)});
    std::optional<int64_t> position;
    if (reply->type == REDIS_REPLY_INTEGER)
    {
        position = reply->integer;
    }
    freeReplyObject(reply);
    return position;
}

} // namespace backend

namespace backend
{

int64_t RedisRankCache::Size(const std::string& rankUuid_)
{
    Lease lease = Acquire();
    redisReply* reply = lease.Command({"ZCARD", Key(rankUuid_)});
    int64_t size = reply->type == REDIS_REPLY_INTEGER ? reply->integer : 0;
    freeReplyObject(reply);
    return size;
}

void RedisRankCache::Move(const std::string& fromUuid_, const std::string& toUuid_)
{
    Lease lease = Acquire();
    redisReply* size = lease.Command({"ZCARD", Key(fromUuid_)});
    bool empty = size->type != REDIS_REPLY_INTEGER || size->integer == 0;
    freeReplyObject(size);
    if (empty)
    {
        // RENAME refuses a missing key; an empty ranking is simply no key.
        freeReplyObject(lease.Command({"DEL", Key(toUuid_)}));
        return;
    }
    freeReplyObject(lease.Command({"RENAME", Key(fromUuid_), Key(toUuid_)}));
}

} // namespace backend
