/*
 * Builds the answer the game reads, either from a transport result or from a refusal made on this
 * side. FromHttp sorts a result in stages: transport failure first, then status and body together,
 * and it moves a session token out of the document on success. Whichever way is taken, the
 * document ends up as a JSON object, so readers need not check for null.
 */
#include "services/backend_client/BackendResponse.h"

#include "backend/api/wire.h"

#include <boost/json.hpp>

namespace json = boost::json;
namespace api = backend::api;

namespace services
{

namespace
{

std::string TextField(const json::object& object_, std::string_view key_)
{
    const json::value* value = object_.if_contains(key_);
    return value != nullptr && value->is_string() ? std::string(value->as_string()) : std::string();
}

} // namespace

BackendResponse BackendResponse::FromHttp(HttpResult&& result_)
{
    BackendResponse response;
    // A default-made value is null, and as_object() below needs an object even when there is no
    // body or it fails to parse.
    response._document = json::object();
    if (result_.failure != HttpFailure::NONE)
    {
        // Failures not named here, such as TOO_LARGE and OTHER, become BAD_ANSWER with the code
        // "transport". The status code keeps its default "0".
        response._failure = result_.failure == HttpFailure::TIMEOUT       ? BackendFailure::TIMEOUT
                            : result_.failure == HttpFailure::UNREACHABLE ? BackendFailure::UNREACHABLE
                            : result_.failure == HttpFailure::REFUSED     ? BackendFailure::REFUSED
                                                                          : BackendFailure::BAD_ANSWER;
        response._errorCode = response._failure == BackendFailure::TIMEOUT       ? "timeout"
                              : response._failure == BackendFailure::UNREACHABLE ? "unreachable"
                              : response._failure == BackendFailure::REFUSED     ? "refused"
                                                                                 : "transport";
        response._message = std::move(result_.error);
        return response;
    }
    response._statusCode = std::to_string(result_.status);
    bool statusOk = result_.status >= 200 && result_.status < 300;
    bool bodyOk = true;
    if (!result_.body.empty())
    {
        boost::system::error_code ec;
        json::parse_options options;
        // Limits nesting; a deeper document fails to parse and counts as a bad body.
        options.max_depth = 64;
        // A fresh arena per answer, shared with the document that lives in it.
        json::value parsed =
            json::parse(result_.body, ec, json::make_shared_resource<json::monotonic_resource>(), options);
        bodyOk = !ec && parsed.is_object();
        if (bodyOk)
        {
            response._document = std::move(parsed);
        }
    }
    const json::object& document = response._document.as_object();
    if (statusOk && bodyOk)
    {
        response._failure = BackendFailure::NONE;
        response._inDate = TextField(document, api::KEY_IN_DATE);
        // The key is erased even when its value is not a string; the session token is then empty,
        // and StoreSession refuses the answer.
        if (document.contains(api::KEY_TOKEN))
        {
            response._sessionToken = TextField(document, api::KEY_TOKEN);
            response._document.as_object().erase(api::KEY_TOKEN);
        }
        return response;
    }
    // The status decides first: 500 with an HTML page is HTTP, while 200 with "[1]" is BAD_ANSWER.
    response._failure = statusOk ? BackendFailure::BAD_ANSWER : BackendFailure::HTTP;
    response._errorCode = TextField(document, api::KEY_ERROR);
    response._message = TextField(document, api::KEY_MESSAGE);
    if (!bodyOk && response._message.empty())
    {
        response._message = "the service's answer is not a JSON object";
        // With an error status the code stays empty, as the failure is the status and not the
        // body.
        if (statusOk)
        {
            response._errorCode = "bad_answer";
        }
    }
    return response;
}

BackendResponse BackendResponse::Refused(std::string status_, std::string errorCode_, std::string message_)
{
    BackendResponse response;
    response._document = json::object();
    response._failure = BackendFailure::REFUSED;
    response._statusCode = std::move(status_);
    response._errorCode = std::move(errorCode_);
    response._message = std::move(message_);
    return response;
}

} // namespace services
