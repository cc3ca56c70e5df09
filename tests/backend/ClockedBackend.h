#pragma once

#include "backend/api_router.h"
#include "backend/api_routes.h"
#include "backend/core_backend.h"

#include <boost/json.hpp>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace backend::test
{

// The whole service in this process on a SQLite file and a clock the test moves: what depends on
// time (session expiry, throttle windows, stamps) is checked by moving the clock, never by waiting.
class ClockedBackend
{
public:
    // 2026-06-30 23:59:00 UTC: a minute before a midnight, as the date-shifted runs use.
    static constexpr int64_t startMs = 1782863940000;

    explicit ClockedBackend(std::vector<std::string> settings_ = {});
    ~ClockedBackend();

    static constexpr const char* operatorToken = "clocked-operator-token-0123456789abcdef";

    ManualClock clock{startMs};

    // One call through the router as the HTTP layer would hand it over, from `address_`.
    HttpResponse Call(const std::string& method_, const std::string& target_, const boost::json::value& body_,
                      const std::string& token_ = "", const std::string& address_ = "127.0.0.1",
                      const std::string& forwardedFor_ = "");
    // Signs up and in; returns the session token.
    std::string SignUpAndIn(const std::string& id_, const std::string& password_ = "pw");

    Backend& backend() { return *_backend; }

private:
    std::filesystem::path _dataDir;
    std::unique_ptr<Backend> _backend;
    std::unique_ptr<Router> _router;
};

} // namespace backend::test
