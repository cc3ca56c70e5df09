#pragma once
// The game's client of the backend service: every call the game makes, each sent as HTTP/JSON on
// the worker thread and answered through Poll on the game's thread, in a later frame (see
// HttpWorker). One client per process is the rule; tests make several.
//
// Calls that need a session are refused (status "401", error "no_session") until a sign-in answer
// has been handed to StoreSession, or a stored session was restored by Initialize. A session the
// service no longer knows is dropped from the device when it says so.

#include "services/backend_client/BackendResponse.h"
#include "services/backend_client/BackendSettings.h"
#include "services/backend_client/HttpWorker.h"
#include "services/backend_client/SessionStore.h"

#include <boost/json/object.hpp>
#include <cstdint>
#include <functional>
#include <string>

namespace services
{

class BackendClient
{
public:
    using Callback = std::function<void(const BackendResponse&)>;

    explicit BackendClient(BackendSettings settings_);
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;
    // Answers still outstanding are dropped; their callbacks never run. Do not destroy the client
    // from inside one of its callbacks.
    ~BackendClient();

    // Checks the settings and restores the session kept on the device. Answers like a call.
    void Initialize(Callback callback_);
    bool isInitialized() const { return _initialized; }
    // Hands over the answers that are due; call once per frame.
    void Poll() { _worker.Poll(); }
    size_t pendingCount() const { return _worker.pendingCount(); }
    const BackendSettings& settings() const { return _settings; }

    // Service
    void GetLatestVersion(Callback callback_);
    void GetServerTime(Callback callback_);

    // Accounts. A sign-in answer carries a session; StoreSession makes it this client's and keeps
    // it on the device, and returns whether that worked (the sign-in's own failure passes through).
    void FederatedSignIn(const std::string& token_, const std::string& federation_, const std::string& extra_,
                         Callback callback_);
    void CustomSignUp(const std::string& id_, const std::string& password_, Callback callback_);
    void CustomSignIn(const std::string& id_, const std::string& password_, Callback callback_);
    BackendResponse StoreSession(const BackendResponse& signIn_);
    bool hasSession() const { return !_token.empty(); }
    // Forgets the session here and on the device.
    void SignOut();
    void GetUserInfo(Callback callback_);
    void CheckNicknameDuplication(const std::string& nickname_, Callback callback_);
    void CreateNickname(const std::string& nickname_, Callback callback_);
    void UpdateNickname(const std::string& nickname_, Callback callback_);

    // The player's own rows of a data table. Columns are plain JSON (whole numbers, booleans,
    // texts, objects of those); rows come back typed ({"N": "12"} ...), each with its "inDate".
    void InsertRow(const std::string& table_, const boost::json::object& columns_, Callback callback_);
    void UpdateRow(const std::string& table_, const std::string& inDate_, const boost::json::object& columns_,
                   Callback callback_);
    void GetMyRows(const std::string& table_, int limit_, Callback callback_);
    void DeleteRow(const std::string& table_, const std::string& inDate_, Callback callback_);

    // Charts, coupons, administrator mail.
    void GetChartList(Callback callback_);
    void GetChartContents(const std::string& fileId_, Callback callback_);
    void GetCouponList(Callback callback_);
    void UseCoupon(const std::string& code_, Callback callback_);
    void ReceiveAdminMail(Callback callback_);

    // Rankings: the real-time one fed from a row's column, and its periodic copy.
    void GetRealtimeRankTables(Callback callback_);
    // The score goes with the replay of its battle (Base64): the service ranks it once re-played.
    void UpdateRealtimeRank(const std::string& table_, const std::string& column_, int64_t value_,
                            const std::string& inDate_, const std::string& replay_, Callback callback_);
    void GetMyRealtimeRank(const std::string& uuid_, int range_, Callback callback_);
    void GetRealtimeRankTop(const std::string& uuid_, int offset_, int limit_, Callback callback_);
    void GetPeriodicRankTables(Callback callback_);
    void GetMyPeriodicRank(const std::string& uuid_, int range_, Callback callback_);

    // Named event logs.
    void InsertLog(const std::string& name_, const boost::json::object& params_, Callback callback_);

private:
    enum class Access : uint8_t
    {
        PUBLIC,
        SESSION,
    };

    void Send(const char* method_, const std::string& path_, const boost::json::object* body_, Access access_,
              Callback callback_);
    // Queues an answer made on this side; it is delivered like one from the service.
    void AnswerHere(BackendResponse response_, Callback callback_);
    void OnAnswer(HttpResult&& result_, const std::string& tokenUsed_, const Callback& callback_);
    static std::string TablePath(const std::string& table_);

    BackendSettings _settings;
    std::string _baseUrl;
    std::string _settingsError;
    bool _initialized = false;
    std::string _token;
    std::string _gamerId;
    SessionStore _sessionStore;
    HttpWorker _worker;
};

} // namespace services
