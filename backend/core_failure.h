#pragma once

#include <stdexcept>
#include <string>

namespace backend
{

// A refusal the caller should see: an HTTP status, a short machine code and a human message. Thrown by
// core and store code, turned into the error body by the router.
class Failure : public std::runtime_error
{
public:
    Failure(int status_, std::string code_, const std::string& message_)
        : std::runtime_error(message_), status(status_), code(std::move(code_))
    {
    }

    int status;
    std::string code;
    int retryAfterSeconds = 0;
};

inline Failure BadRequest(const std::string& message_)
{
    return Failure(400, "bad_request", message_);
}
inline Failure Unauthorized(const std::string& message_)
{
    return Failure(401, "unauthorized", message_);
}
inline Failure NotFound(const std::string& message_)
{
    return Failure(404, "not_found", message_);
}
inline Failure Conflict(const std::string& message_)
{
    return Failure(409, "conflict", message_);
}

} // namespace backend
