#pragma once
// Base of every backend command. A command is used once: created, sent (it registers itself with the
// server manager and starts one backend call), answered on the main loop in a later frame, completed
// (its callback runs once) and dropped by the manager's next poll.

#include "server/ServerTypes.h"
#include "services/backend_client/BackendClient.h"

#include <functional>
#include <memory>
#include <string>

namespace mf
{

class NetworkCommand : public std::enable_shared_from_this<NetworkCommand>
{
public:
    using Callback = std::function<void(bool success_)>;

    explicit NetworkCommand(Callback callback_) : _callback(std::move(callback_)) {}
    NetworkCommand(const NetworkCommand&) = delete;
    NetworkCommand& operator=(const NetworkCommand&) = delete;
    virtual ~NetworkCommand() = default;

    // Registers the command with the manager; every command's own Send calls this first.
    virtual void Send();
    // Once per frame from the manager's poll; true when the command can be dropped.
    virtual bool OnUpdate() { return _isComplete; }
    virtual void OnResponse(const services::BackendResponse& response_) { Complete(response_.IsSuccess()); }

    // Calls the callback, then marks the command complete. Only the first call counts.
    void Complete(bool success_);
    bool isComplete() const { return _isComplete; }

    // The generic one-button error popup, without a close handler.
    static void ShowErrorMessage(ErrorType type_, const services::BackendResponse& response_,
                                 const std::string& message_);
    // "Server Error ({0}, {1})" with the type's number and the status code, or "{0} ({1})".
    static std::string ErrorMessageText(ErrorType type_, const std::string& statusCode_,
                                        const std::string& message_);

protected:
    // The manager's backend client; null (logged) when no server manager exists.
    static services::BackendClient* _Client();
    // The completion handler of this command's backend call: it keeps the command alive until the
    // answer is delivered, and runs OnResponse.
    services::BackendClient::Callback _Handler();
    // Send's way out when there is no client: completes as failed.
    void _FailWithoutClient(const char* command_);

private:
    Callback _callback;
    bool _isComplete = false;
};

} // namespace mf
