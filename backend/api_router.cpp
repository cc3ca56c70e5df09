/*
 * Answers an HTTP request from a table of routes. Handle wraps Dispatch, which finds the route,
 * fills an ApiCall with path and query values, settles the client address, authenticates, parses
 * the body and runs the handler. Handle turns what is thrown on the way into an error answer and
 * writes the log line. Handlers read their input through the ApiCall getters, whose failures take
 * the same path. Dispatch only reads the routes, proxy list and operator token hash, and nothing
 * here locks them, so set them up before requests are served.
 */
#include "backend/api_router.h"

#include "backend/api/wire.h"
#include "backend/api_json.h"
#include "backend/core_accounts.h"
#include "backend/core_crypto.h"
#include "backend/core_failure.h"
#include "backend/core_log.h"
#include "backend/core_text.h"

#include <algorithm>
#include <boost/json.hpp>
#include <chrono>

namespace json = boost::json;

namespace backend
{

namespace
{

// Cuts a path at its slashes, skipping the first character, which is taken to be the leading
// slash. Empty segments are kept: "/a/b" gives "a" and "b", while "/a/b/" gives a third, empty one
// and so cannot match a two-segment route.
std::vector<std::string> Split(const std::string& path_)
{
    std::vector<std::string> segments;
    size_t start = 1;
    while (start <= path_.size())
    {
        size_t end = path_.find('/', start);
        if (end == std::string::npos)
        {
            end = path_.size();
        }
        segments.push_back(path_.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

int HexValue(char c_)
{
    if (c_ >= '0' && c_ <= '9')
    {
        return c_ - '0';
    }
    if (c_ >= 'a' && c_ <= 'f')
    {
        return c_ - 'a' + 10;
    }
    if (c_ >= 'A' && c_ <= 'F')
    {
        return c_ - 'A' + 10;
    }
    return -1;
}

// Undoes percent escapes, so "%41" becomes "A". An escape that is cut short or has a non-hex digit
// is copied as it stands rather than refused. Plus signs turn into spaces only for query text; in
// a path they are ordinary characters.
std::string Decode(const std::string& text_, bool plusIsSpace_)
{
    std::string out;
    for (size_t i = 0; i < text_.size(); ++i)
    {
        if (text_[i] == '%' && i + 2 < text_.size() + 0 && HexValue(text_[i + 1]) >= 0 &&
            HexValue(text_[i + 2]) >= 0)
        {
            out += static_cast<char>(HexValue(text_[i + 1]) * 16 + HexValue(text_[i + 2]));
            i += 2;
        }
        else if (plusIsSpace_ && text_[i] == '+')
        {
            out += ' ';
        }
        else
        {
            out += text_[i];
        }
    }
    return out;
}

HttpResponse ToResponse(int status_, const json::value& body_)
{
    HttpResponse response;
    response.status = status_;
    response.body = json::serialize(body_);
    return response;
}

HttpResponse ErrorResponse(const Failure& failure_)
{
    HttpResponse response = ToResponse(
        failure_.status, json::object{{api::KEY_ERROR, failure_.code}, {api::KEY_MESSAGE, failure_.what()}});
    if (failure_.retryAfterSeconds > 0)
    {
        response.headers.emplace_back("Retry-After", std::to_string(failure_.retryAfterSeconds));
    }
    return response;
}

} // namespace

// A body that is not a JSON object counts as one without the field. A field holding null is
// present, so it fails as wrong_type, not as missing.
std::string ApiCall::Text(std::string_view name_) const
{
    const json::value* value = body.is_object() ? body.as_object().if_contains(name_) : nullptr;
    if (value == nullptr)
    {
        throw BadRequest("missing field " + std::string(name_));
    }
    if (!value->is_string())
    {
        throw Failure(400, "wrong_type", "field " + std::string(name_) + " must be text");
    }
    return std::string(value->as_string());
}

std::string ApiCall::OptionalText(std::string_view name_) const
{
    const json::value* value = body.is_object() ? body.as_object().if_contains(name_) : nullptr;
    // Null reads like an absent field, but a value of another type still throws, through Text.
    return value == nullptr || value->is_null() ? std::string() : Text(name_);
}

int64_t ApiCall::Integer(std::string_view name_) const
{
    const json::value* value = body.is_object() ? body.as_object().if_contains(name_) : nullptr;
    if (value == nullptr)
    {
        throw BadRequest("missing field " + std::string(name_));
    }
    if (auto number = WholeNumber(*value))
    {
        return *number;
    }
    throw Failure(400, "wrong_type", "field " + std::string(name_) + " must be a whole number");
}

int64_t ApiCall::QueryInteger(std::string_view name_, int64_t fallback_) const
{
    auto it = query.find(name_);
    if (it == query.end())
    {
        return fallback_;
    }
    try
    {
        size_t used = 0;
        // std::stoll stops at the first character it can't use: "12abc" gives 12 with used = 2,
        // and the length check refuses it. Text with no number, an empty value included, or one
        // out of range throws and ends in the same 400; the fallback serves only an absent name.
        int64_t value = std::stoll(it->second, &used);
        if (used == it->second.size())
        {
            return value;
        }
    }
    catch (const std::exception&)
    {
    }
    throw Failure(400, "wrong_type", "query " + std::string(name_) + " must be a whole number");
}

Router::Router(Accounts& accounts_, int jsonMaxDepth_, bool trustForwardedFor_, const Clock& clock_,
               const std::string& trustedProxies_)
    : _accounts(accounts_), _jsonMaxDepth(jsonMaxDepth_), _trustForwardedFor(trustForwardedFor_),
      _clock(clock_)
{
    size_t start = 0;
    while (start <= trustedProxies_.size())
    {
        // Without a further comma, find gives npos and min turns that into the end of the text, so
        // the last entry is taken too.
        size_t end = std::min(trustedProxies_.find(',', start), trustedProxies_.size());
        std::string address = trustedProxies_.substr(start, end - start);
        // For an entry of spaces only, this erases everything; the next line then computes npos +
        // 1, which wraps to 0, and the entry is dropped as empty.
        address.erase(0, address.find_first_not_of(' '));
        address.erase(address.find_last_not_of(' ') + 1);
        if (!address.empty())
        {
            _trustedProxies.push_back(address);
        }
        start = end + 1;
    }
}

void Router::SetOperatorToken(const std::string& token_)
{
    // An empty token must stay an empty string instead of being hashed, because
    // AuthenticateOperator takes an empty hash to mean that operator calls are off.
    _operatorTokenHash = token_.empty() ? std::string() : Crypto::HashToken(token_);
}

void Router::AuthenticateOperator(const std::string& authorization_) const
{
    if (_operatorTokenHash.empty())
    {
        throw Failure(503, "operator_off", "no operator_token is set on this service");
    }
    const std::string prefix = "Bearer ";
    // The scheme is matched with exact case and one space, and at least one character must follow
    // it.
    if (authorization_.size() <= prefix.size() || authorization_.compare(0, prefix.size(), prefix) != 0)
    {
        throw Failure(401, "no_operator_token", "operator calls need the operator token");
    }
    // Hashes of equal length, compared in constant time: the answer's timing tells nothing of the token.
    if (!Crypto::Equal(Crypto::HashToken(authorization_.substr(prefix.size())), _operatorTokenHash))
    {
        throw Failure(401, "bad_operator_token", "the operator token is wrong");
    }
}

// Patterns are cut by the same Split as request paths, so both sides agree on segment counts.
// Order matters: Dispatch takes the first route that fits path and method, so a literal pattern
// must be added before a braced one that would also match it.
void Router::Add(const std::string& method_, std::string_view pattern_, Access access_, Handler handler_)
{
    _routes.push_back(Route{method_, Split(std::string(pattern_)), access_, std::move(handler_)});
}

HttpResponse Router::Handle(const HttpRequest& request_)
{
    auto started = std::chrono::steady_clock::now();
    // Stays "-" when Dispatch throws before it has found a route, so unknown paths share one name
    // in the log.
    std::string routeName = "-";
    HttpResponse response;
    std::string code;
    std::string unexpected;
    try
    {
        response = Dispatch(request_, routeName);
    }
    catch (const Failure& failure)
    {
        // A refusal the service means to give, 5xx ones (such as federation_off) included.
        response = ErrorResponse(failure);
        code = failure.code;
    }
    catch (const std::exception& e)
    {
        // The caller gets a fixed text; the exception's own message goes only to the log line.
        response =
            ToResponse(500, json::object{{api::KEY_ERROR, "internal"}, {api::KEY_MESSAGE, "internal error"}});
        code = "internal";
        unexpected = e.what();
    }
    // The route pattern, never the concrete path or body: those may hold codes or tokens.
    auto line = [&]
    {
        auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
                .count();
        std::string text =
            fmt::format("{0} {1} {2} {3}us", request_.method, routeName, response.status, micros);
        return unexpected.empty() ? text : text + ": " + unexpected;
    };
    // At debug level each request is logged without a rate limit. Above it, only unexpected
    // exceptions and, at info level, 5xx answers are written, both through the limiters.
    if (Log::Level() <= LogLevel::DEBUG)
    {
        Log::Write(unexpected.empty() ? LogLevel::DEBUG : LogLevel::ERROR, line());
    }
    else if (!unexpected.empty())
    {
        _errors.Write(LogLevel::ERROR, request_.method + routeName, _clock.NowMs(), line());
    }
    else if (response.status >= 500 && Log::Level() <= LogLevel::INFO)
    {
        // The failure code is part of the key, so two kinds of refusal on one route don't use up
        // each other's share.
        _refusals.Write(LogLevel::INFO, request_.method + routeName + code, _clock.NowMs(), line());
    }
    return response;
}

HttpResponse Router::Dispatch(const HttpRequest& request_, std::string& routeName_)
{
    std::string path = request_.target;
    std::string queryText;
    if (auto q = path.find('?'); q != std::string::npos)
    {
        queryText = path.substr(q + 1);
        path = path.substr(0, q);
    }
    if (path.empty() || path[0] != '/')
    {
        throw BadRequest("the target must be a path");
    }
    auto segments = Split(path);
    const Route* match = nullptr;
    bool pathMatched = false;
    std::map<std::string, std::string> params;
    for (const auto& route : _routes)
    {
        if (route.segments.size() != segments.size())
        {
            continue;
        }
        // Bindings are collected afresh for each route, so a route that fails halfway leaves no
        // parameters behind.
        std::map<std::string, std::string> bound;
        bool same = true;
        for (size_t i = 0; i < segments.size() && same; ++i)
        {
            const std::string& want = route.segments[i];
            if (want.size() > 2 && want.front() == '{' && want.back() == '}')
            {
                // Decoding happens after the split, so an escaped slash (%2F) stays inside its
                // parameter. Literal segments are compared undecoded.
                std::string value = Decode(segments[i], false);
                same = !value.empty();
                bound[want.substr(1, want.size() - 2)] = value;
            }
            else
            {
                same = want == segments[i];
            }
        }
        if (!same)
        {
            continue;
        }
        // Remembered even when the method differs, so the search can go on to a later route with
        // the same path, and a miss becomes 405 instead of not found.
        pathMatched = true;
        if (route.method == request_.method)
        {
            match = &route;
            params = std::move(bound);
            break;
        }
    }
    if (match == nullptr)
    {
        throw pathMatched ? Failure(405, "method_not_allowed", "this path does not take this method")
                          : NotFound("no such call");
    }
    // Set before authentication and body parsing, so refusals from those steps are logged under
    // their route.
    routeName_.clear();
    for (const auto& segment : match->segments)
    {
        routeName_ += "/" + segment;
    }

    // The call keeps a reference to the request, so a handler must not hold on to it after
    // returning. The client address starts as the peer's own.
    ApiCall call{request_, std::move(params), {}, json::value(), 0, request_.peerAddress};
    size_t start = 0;
    while (start < queryText.size())
    {
        size_t end = queryText.find('&', start);
        if (end == std::string::npos)
        {
            end = queryText.size();
        }
        std::string pair = queryText.substr(start, end - start);
        auto eq = pair.find('=');
        if (!pair.empty())
        {
            // A repeated name keeps its last value, and a name without "=" gets an empty one:
            // "a=1&a=2&b" yields a = "2" and b = "".
            call.query[Decode(pair.substr(0, eq), true)] =
                eq == std::string::npos ? "" : Decode(pair.substr(eq + 1), true);
        }
        start = end + 1;
    }
    bool fromProxy = _trustedProxies.empty() || std::find(_trustedProxies.begin(), _trustedProxies.end(),
                                                          request_.peerAddress) != _trustedProxies.end();
    if (_trustForwardedFor && fromProxy && !request_.forwardedFor.empty())
    {
        // The proxy appends the address it saw: the last entry is the one it vouches for.
        std::string last = request_.forwardedFor.substr(request_.forwardedFor.rfind(',') + 1);
        // From "x, y" the last entry is " y", trimmed to "y". A blank last entry leaves the peer
        // address in place.
        if (auto first = last.find_first_not_of(' '); first != std::string::npos)
        {
            call.clientAddress = last.substr(first);
        }
    }
    // Authentication comes before parsing, so a call refused here costs no JSON work. Public calls
    // keep userId 0.
    if (match->access == Access::SESSION)
    {
        call.userId = _accounts.Authenticate(request_.authorization);
    }
    else if (match->access == Access::OPERATOR)
    {
        AuthenticateOperator(request_.authorization);
    }
    // The body is parsed for every method, so a GET with a malformed body is refused too.
    call.body = ParseJsonBody(request_.body, _jsonMaxDepth);
    ApiAnswer answer = match->handler(call);
    return ToResponse(answer.status, answer.body);
}

} // namespace backend
