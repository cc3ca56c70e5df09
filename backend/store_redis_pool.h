#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace backend
{

// One Redis answer, copied out of hiredis: nil, a whole number, text (also status lines) or a list.
struct RedisValue
{
    enum class Kind : uint8_t
    {
        NIL,
        INTEGER,
        TEXT,
        LIST,
    };
    Kind kind = Kind::NIL;
    int64_t integer = 0;
    std::string text;
    std::vector<RedisValue> items;
};

// A fixed pool of blocking Redis connections shared by the rank cache and the sign-in throttle.
// Every command leases one connection; a dropped connection is reopened once before giving up.
class RedisPool
{
public:
    // `address_` is HOST:PORT. Throws std::runtime_error when Redis cannot be reached.
    RedisPool(const std::string& address_, const std::string& password_, int connections_);
    ~RedisPool();
    RedisPool(const RedisPool&) = delete;
    RedisPool& operator=(const RedisPool&) = delete;

    // Throws std::runtime_error for an error answer or a lost connection.
    RedisValue Command(const std::vector<std::string>& args_);
    // Several commands on one connection, in order (MULTI/EXEC blocks stay on one connection).
    std::vector<RedisValue> Pipeline(const std::vector<std::vector<std::string>>& commands_);

private:
    struct Connection;
    Connection* Acquire();
    void Release(Connection* connection_);
    void Reconnect(Connection& connection_);

    std::vector<std::unique_ptr<Connection>> _connections;
    std::vector<Connection*> _idle;
    std::mutex _mutex;
    std::condition_variable _free;
    std::string _host;
    int _port = 0;
    std::string _password;
};

} // namespace backend
