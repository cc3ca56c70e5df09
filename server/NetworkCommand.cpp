/*
 * Carries a backend command from registration through its answer to completion, and shows its
 * errors. Send and _Handler both use shared_from_this, so a command must be owned by a shared_ptr
 * before it is sent. A command without a client also leaves through Complete, so its callback
 * still runs.
 */
#include "server/NetworkCommand.h"

#include "app/LogManager.h"
#include "app/ScreenHooks.h"
#include "server/ServerManager.h"

namespace mf
{

void NetworkCommand::Send()
{
    if (ServerManager* manager = ServerManager::Instance())
        manager->AddCommand(shared_from_this());
}

void NetworkCommand::Complete(bool success_)
{
    if (_isComplete)
        return;
    // Marked first: a callback that sends the next request must not find this one still open.
    _isComplete = true;
    if (_callback)
    {
        // Moved out so that the captures are released when the call ends, not with the command. A
        // moved-from function has an unspecified state, hence the explicit null.
        Callback callback = std::move(_callback);
        _callback = nullptr;
        callback(success_);
    }
}

std::string NetworkCommand::ErrorMessageText(ErrorType type_, const std::string& statusCode_,
                                             const std::string& message_)
{
    // Status 404 with the message "Not found" gives "Not found (404)".
    if (message_.empty())
        return LogManager::Format("Server Error ({0}, {1})", static_cast<int>(type_), statusCode_);
    return LogManager::Format("{0} ({1})", message_, statusCode_);
}

void NetworkCommand::ShowErrorMessage(ErrorType type_, const services::BackendResponse& response_,
                                      const std::string& message_)
{
    LogManager::LogWarning("NetworkCommand::ShowErrorMessage {0} failed: status {1}, {2} {3}", type_,
                           response_.GetStatusCode(), response_.GetErrorCode(), response_.GetMessage());
    ScreenHooks::instance().OpenOneButton(ErrorMessageText(type_, response_.GetStatusCode(), message_),
                                          nullptr);
}

services::BackendClient* NetworkCommand::_Client()
{
    ServerManager* manager = ServerManager::Instance();
    return manager != nullptr ? manager->client() : nullptr;
}

services::BackendClient::Callback NetworkCommand::_Handler()
{
    return [self = shared_from_this()](const services::BackendResponse& response_)
    {
        self->OnResponse(response_);
    };
}

void NetworkCommand::_FailWithoutClient(const char* command_)
{
    LogManager::LogError("{0}::Send there is no backend client.", command_);
    // This runs the callback before Send returns, so a caller must be ready for a failure inside
    // its own request call.
    Complete(false);
}

} // namespace mf
