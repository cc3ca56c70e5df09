/*
 * Runs Redis commands over a fixed set of blocking hiredis connections shared between threads. A
 * call borrows an idle connection, waits when none is free, sends its commands, reads one reply
 * for each and hands the connection back however it ends. Replies are copied into plain values, so
 * callers have no hiredis memory to free. The mutex guards the idle list alone; a borrowed
 * connection belongs to one caller, who uses and reopens it without the lock.
 */
#include "backend/store_redis_pool.h"

#include <fmt/format.h>
#include <hiredis/hiredis.h>
#include <stdexcept>

namespace backend
{

namespace
{
// Recurses into arrays, so nested replies keep their shape. Nil and error replies take the default
// branch and stay NIL, which is why Pipeline saves an error's text before copying.
RedisValue Copy(const redisReply& reply_)
{
    RedisValue value;
    switch (reply_.type)
    {
    case REDIS_REPLY_INTEGER:
        value.kind = RedisValue::Kind::INTEGER;
        value.integer = reply_.integer;
        break;
    case REDIS_REPLY_STRING:
    case REDIS_REPLY_STATUS:
        value.kind = RedisValue::Kind::TEXT;
        // Copied by length, because a Redis string may contain zero bytes.
        value.text.assign(reply_.str, reply_.len);
        break;
    case REDIS_REPLY_ARRAY:
        value.kind = RedisValue::Kind::LIST;
        for (size_t i = 0; i < reply_.elements; ++i)
        {
            value.items.push_back(Copy(*reply_.element[i]));
        }
        break;
    default:
        break;
    }
    return value;
}
} // namespace

struct RedisPool::Connection
{
    redisContext* context = nullptr;
    // redisFree ignores null, so a connection that was never opened or was dropped can be
    // destroyed too.
    ~Connection() { redisFree(context); }
};

RedisPool::RedisPool(const std::string& address_, const std::string& password_, int connections_)
    : _password(password_)
{
    // Splitting at the last colon keeps those inside the host: "::1:6379" gives host "::1" and
    // port 6379.
    auto colon = address_.rfind(':');
    if (colon == std::string::npos)
    {
        throw std::invalid_argument("redis address must be HOST:PORT");
    }
    _host = address_.substr(0, colon);
    _port = std::stoi(address_.substr(colon + 1));
    // At least one connection is made even for zero or less, since Acquire would otherwise wait
    // forever.
    for (int i = 0; i < std::max(1, connections_); ++i)
    {
        _connections.push_back(std::make_unique<Connection>());
        Reconnect(*_connections.back());
        // The idle list holds plain pointers; they stay valid as _connections grows because each
        // object sits behind its own unique_ptr.
        _idle.push_back(_connections.back().get());
    }
}

// Defined here because destroying the unique_ptrs needs the complete Connection type.
RedisPool::~RedisPool() = default;

RedisPool::Connection* RedisPool::Acquire()
{
    std::unique_lock lock(_mutex);
    _free.wait(lock, [this] { return !_idle.empty(); });
    Connection* connection = _idle.back();
    _idle.pop_back();
    return connection;
}

void RedisPool::Release(Connection* connection_)
{
    {
        std::lock_guard lock(_mutex);
        _idle.push_back(connection_);
    }
    _free.notify_one();
}

void RedisPool::Reconnect(Connection& connection_)
{
    redisFree(connection_.context);
    timeval timeout{2, 0};
    connection_.context = redisConnectWithTimeout(_host.c_str(), _port, timeout);
    if (connection_.context == nullptr || connection_.context->err != 0)
    {
        std::string message = connection_.context ? connection_.context->errstr : "out of memory";
        throw std::runtime_error(fmt::format("redis: cannot connect to {0}:{1}: {2}", _host, _port, message));
    }
    // The same two seconds that limit connecting now limit each later read and write.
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

RedisValue RedisPool::Command(const std::vector<std::string>& args_)
{
    return Pipeline({args_}).front();
}

std::vector<RedisValue> RedisPool::Pipeline(const std::vector<std::vector<std::string>>& commands_)
{
    Connection* connection = Acquire();
    // The destructor hands the connection back on return and on throw alike; without it each
    // failure would shrink the pool.
    struct Returned
    {
        RedisPool* pool;
        Connection* connection;
        ~Returned() { pool->Release(connection); }
    } returned{this, connection};

    for (int attempt = 0; attempt < 2; ++attempt)
    {
        if (connection->context == nullptr || connection->context->err != 0)
        {
            Reconnect(*connection);
        }
        for (const auto& args : commands_)
        {
            std::vector<const char*> argv;
            std::vector<size_t> lengths;
            for (const auto& arg : args)
            {
                argv.push_back(arg.data());
                lengths.push_back(arg.size());
            }
            // hiredis formats the command into its own output buffer right here, so argv and
            // lengths may go out of scope. Nothing is sent until the first redisGetReply.
            redisAppendCommandArgv(connection->context, static_cast<int>(argv.size()), argv.data(),
                                   lengths.data());
        }
        std::vector<RedisValue> values;
        std::string error;
        for (size_t i = 0; i < commands_.size(); ++i)
        {
            void* raw = nullptr;
            if (redisGetReply(connection->context, &raw) != REDIS_OK || raw == nullptr)
            {
                break;
            }
            auto* reply = static_cast<redisReply*>(raw);
            // Only the first error is kept and reading goes on, because replies left unread would
            // be taken for answers to the next caller's commands.
            if (reply->type == REDIS_REPLY_ERROR && error.empty())
            {
                error.assign(reply->str, reply->len);
            }
            values.push_back(Copy(*reply));
            freeReplyObject(reply);
        }
        if (values.size() == commands_.size())
        {
            if (!error.empty())
            {
                throw std::runtime_error("redis: " + error);
            }
            return values;
        }
        // Lost midway: a fresh connection tries the whole batch once more.
        redisFree(connection->context);
        // Null makes the second attempt reconnect, or the next borrower after the last one, and
        // keeps the freed context from being freed again.
        connection->context = nullptr;
    }
    throw std::runtime_error("redis: connection lost");
}

} // namespace backend
