#pragma once

#include "backend/api_server.h"
#include "backend/core_clock.h"
#include "backend/core_log.h"

#include <boost/json/value.hpp>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace backend
{

class Accounts;

// One call being answered: its path parameters, query, parsed body and, for calls that need a
// session, the signed-in player.
struct ApiCall
{
    const HttpRequest& request;
    std::map<std::string, std::string> params;
    std::map<std::string, std::string, std::less<>> query;
    boost::json::value body;
    int64_t userId = 0;
    std::string clientAddress;

    const std::string& Param(const std::string& name_) const { return params.at(name_); }
    // A text field of the body; throws 400 when it is missing or not text.
    std::string Text(std::string_view name_) const;
    std::string OptionalText(std::string_view name_) const;
    int64_t Integer(std::string_view name_) const;
    int64_t QueryInteger(std::string_view name_, int64_t fallback_) const;
};

struct ApiAnswer
{
    int status = 200;
    boost::json::value body;
};

enum class Access : uint8_t
{
    PUBLIC,
    SESSION,
    OPERATOR, // Authorization: Bearer OPERATOR_TOKEN
};

// Matches method and path, parses the body (JSON within the depth limit), authenticates, runs the
// handler and turns a Failure into its error answer.
class Router
{
public:
    using Handler = std::function<ApiAnswer(ApiCall&)>;

    // With `trustForwardedFor_` the client address is the last X-Forwarded-For entry, for requests
    // from a peer in `trustedProxies_` (comma-separated; empty: from any peer).
    Router(Accounts& accounts_, int jsonMaxDepth_, bool trustForwardedFor_, const Clock& clock_,
           const std::string& trustedProxies_ = "");

    // The token operator calls must carry; empty turns them off (503 operator_off). Kept only as its hash.
    void SetOperatorToken(const std::string& token_);
    // `pattern_` segments in braces ("/v1/tables/{table}") bind path parameters.
    void Add(const std::string& method_, std::string_view pattern_, Access access_, Handler handler_);
    HttpResponse Handle(const HttpRequest& request_);

private:
    struct Route
    {
        std::string method;
        std::vector<std::string> segments;
        Access access;
        Handler handler;
    };

    HttpResponse Dispatch(const HttpRequest& request_, std::string& routeName_);
    void AuthenticateOperator(const std::string& authorization_) const;

    Accounts& _accounts;
    int _jsonMaxDepth;
    bool _trustForwardedFor;
    std::vector<std::string> _trustedProxies;
    const Clock& _clock;
    std::vector<Route> _routes;
    std::string _operatorTokenHash;
    // Anyone can cause these, so each kind (route and outcome) has a bounded share of the log.
    LogRateLimit _refusals{10, 60000};
    LogRateLimit _errors{10, 60000};
};

} // namespace backend
