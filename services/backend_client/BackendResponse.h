#pragma once
// One answer of the backend as the game reads it: a success test, the status code as text, the
// returned document, the id of an inserted row and, on failure, the service's error and message.

#include "services/backend_client/HttpWorker.h"

#include <boost/json/value.hpp>
#include <string>

namespace services
{

enum class BackendFailure : uint8_t
{
    NONE,
    HTTP,        // the service answered with an error status
    UNREACHABLE, // no connection to the service
    TIMEOUT,
    BAD_ANSWER, // a success status with a body that is not a JSON object
    REFUSED,    // not sent: not initialised, not signed in or bad settings
};

class BackendResponse
{
public:
    BackendResponse() = default;

    // Reads a transport result: 2xx with a JSON object (or no body) is a success.
    static BackendResponse FromHttp(HttpResult&& result_);
    // A call refused on this side; `status_` is the code the service would have given.
    static BackendResponse Refused(std::string status_, std::string errorCode_, std::string message_);

    bool IsSuccess() const { return _failure == BackendFailure::NONE; }
    // "200", "404" ...; "0" when no answer came.
    const std::string& GetStatusCode() const { return _statusCode; }
    // The answer's JSON object; an empty object when there is none.
    const boost::json::value& GetReturnValue() const { return _document; }
    // The row id an insert returned; empty otherwise.
    const std::string& GetInDate() const { return _inDate; }
    // The service's short error code ("no_row", "nickname_taken" ...) or this side's.
    const std::string& GetErrorCode() const { return _errorCode; }
    const std::string& GetMessage() const { return _message; }
    BackendFailure failure() const { return _failure; }

private:
    friend class BackendClient;

    BackendFailure _failure = BackendFailure::REFUSED;
    std::string _statusCode = "0";
    boost::json::value _document;
    std::string _inDate;
    std::string _errorCode;
    std::string _message;
    // A sign-in's session token, kept out of the document so that logging an answer never shows it.
    std::string _sessionToken;
};

} // namespace services
