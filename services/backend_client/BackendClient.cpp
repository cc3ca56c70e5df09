/*
 * Turns the game's calls into HTTP/JSON requests and their results into BackendResponse objects. A
 * call builds a path and, where needed, a JSON body; Send adds the credentials and gives the
 * request to the worker, and the result comes back through OnAnswer during a later Poll. Refusals
 * made on this side go through AnswerHere instead, so callers see one kind of delivery. The
 * session token is the shared state: Initialize may restore it, StoreSession sets it, Send
 * attaches it, and SignOut or a 401 clears it. Initialize has to come first, and a sign-in answer
 * must reach StoreSession before session calls can go out.
 */
#include "services/backend_client/BackendClient.h"

#include "backend/api/wire.h"
#include "engine/core/Log.h"
#include "engine/time/UtcClock.h"
#include "services/backend_client/ServiceAddress.h"

#include <boost/json.hpp>
#include <chrono>

namespace json = boost::json;
namespace api = backend::api;

namespace services
{

namespace
{

// Tokens and signed timestamps are the backend's to judge, by its own clock: they are read against the
// system clock, never against the game's clock (which tests and replays move freely).
int64_t NowSeconds()
{
    return engine::SystemUtcClock{}.NowUnixSeconds();
}

// Gives an empty text when the document is not an object, the key is missing or its value is not a
// string, so {"gamerId": 7} reads as empty instead of failing.
std::string TextOf(const json::value& document_, std::string_view key_)
{
    const json::value* value = document_.is_object() ? document_.as_object().if_contains(key_) : nullptr;
    return value != nullptr && value->is_string() ? std::string(value->as_string()) : std::string();
}

// Puts one slash between the parts: base "/t" with segments "a" and "b" gives "/t/a/b", and a base
// that already ends in a slash gets no second one. The segments go through EncodeSegment; the base
// is taken as it stands.
std::string Path(std::string_view base_, std::initializer_list<std::string_view> segments_)
{
    std::string path(base_);
    for (auto segment : segments_)
    {
        if (!path.empty() && path.back() != '/')
        {
            path += '/';
        }
        path += ServiceAddress::EncodeSegment(segment);
    }
    return path;
}

// "?name=value&..." of whole numbers.
std::string Query(std::initializer_list<std::pair<std::string_view, int64_t>> pairs_)
{
    // A query that is still empty marks the first pair: a=20 and b=10 give "?a=20&b=10". Names are
    // not encoded here, so they must already be fit for a URL.
    std::string query;
    for (const auto& [name, value] : pairs_)
    {
        query += (query.empty() ? "?" : "&") + std::string(name) + "=" + std::to_string(value);
    }
    return query;
}

} // namespace

// _settings is declared before the members built from it, so they read the stored copy and not the
// moved-from parameter. _worker is declared last and so is destroyed first, while the client its
// queued callbacks point to still has its other members.
BackendClient::BackendClient(BackendSettings settings_)
    : _settings(std::move(settings_)), _baseUrl(ServiceAddress::Trim(_settings.url)),
      _sessionStore(_settings.dataFolder, BackendSettings::SESSION_FILE_NAME)
{
}

BackendClient::~BackendClient() = default;

void BackendClient::Initialize(Callback callback_)
{
    // Kept in a member so that Send can give the same reason when it refuses later calls.
    _settingsError = _settings.Validate();
    if (!_settingsError.empty())
    {
        _initialized = false;
        AnswerHere(BackendResponse::Refused("0", "bad_settings", _settingsError), std::move(callback_));
        return;
    }
    // Set before the answer is delivered, so calls may be sent as soon as Initialize returns.
    _initialized = true;
    // A token already in memory wins over the stored one, so a repeated Initialize does not
    // replace a running session.
    if (_token.empty())
    {
        std::string error;
        // When Load finds no session and gives no error, that passes in silence; the client then
        // simply starts signed out.
        if (auto stored = _sessionStore.Load(_baseUrl, NowSeconds(), error))
        {
            _token = stored->token;
            _gamerId = stored->gamerId;
        }
        else if (!error.empty())
        {
            engine::Log::Info("BackendClient::Initialize: no session restored: {0}", error);
        }
    }
    // Nothing to ask the service: the answer is made here, and delivered like any other.
    BackendResponse ready = BackendResponse::Refused("200", "", "");
    // Refused marks the answer as failed. IsSuccess looks at _failure alone, so this line turns it
    // into a success with status "200".
    ready._failure = BackendFailure::NONE;
    AnswerHere(std::move(ready), std::move(callback_));
}

// Queues a ready-made response through the worker's Post, so the callback runs from a later Poll
// and not inside the call that was refused. The HttpResult merely fills Post's parameter: the
// lambda ignores it and passes on the captured response.
void BackendClient::AnswerHere(BackendResponse response_, Callback callback_)
{
    HttpResult placeholder;
    placeholder.failure = HttpFailure::REFUSED;
    _worker.Post(std::move(placeholder),
                 [response = std::move(response_), callback = std::move(callback_)](HttpResult&&)
                 {
                     if (callback)
                     {
                         callback(response);
                     }
                 });
}

// Checks first that Initialize succeeded, then that there is a session if the call needs one;
// either refusal is queued and nothing is sent. body_ may be null for a call without a body. It is
// serialized before this returns, so callers can pass the address of a local object.
void BackendClient::Send(const char* method_, const std::string& path_, const json::object* body_,
                         Access access_, Callback callback_)
{
    if (!_initialized)
    {
        AnswerHere(BackendResponse::Refused("0", "not_initialized",
                                            _settingsError.empty() ? "the backend client is not initialised"
                                                                   : _settingsError),
                   std::move(callback_));
        return;
    }
    if (access_ == Access::SESSION && _token.empty())
    {
        AnswerHere(BackendResponse::Refused("401", "no_session", "sign in first"), std::move(callback_));
        return;
    }
    HttpRequest request;
    request.method = method_;
    request.url = _baseUrl + path_;
    request.connectTimeoutMs = _settings.connectTimeoutMs;
    request.timeoutMs = _settings.requestTimeoutMs;
    request.headers.push_back("Accept: application/json");
    if (body_ != nullptr)
    {
        request.body = json::serialize(*body_);
        request.headers.push_back("Content-Type: application/json");
    }
    if (!_settings.applicationId.empty())
    {
        request.headers.push_back("X-Application-Id: " + _settings.applicationId);
    }
    if (!_settings.applicationKey.empty())
    {
        request.headers.push_back("X-Application-Key: " + _settings.applicationKey);
    }
    // Stays empty for PUBLIC calls, and OnAnswer relies on that: a 401 to a sign-in attempt then
    // leaves an existing session alone.
    std::string tokenUsed;
    if (access_ == Access::SESSION)
    {
        tokenUsed = _token;
        request.headers.push_back("Authorization: Bearer " + tokenUsed);
    }
    // The token used travels with the callback because _token may have changed by the time the
    // answer arrives. The lambda can hold this because the worker that keeps it is a member and
    // goes with the client.
    _worker.Submit(std::move(request), [this, tokenUsed = std::move(tokenUsed),
                                        callback = std::move(callback_)](HttpResult&& result_)
                   { OnAnswer(std::move(result_), tokenUsed, callback); });
}

// Drops an ended session before running the callback, so the callback already sees hasSession() as
// false and can start a new sign-in. If a call went out with token A and B has been stored since,
// a 401 for A leaves B in place.
void BackendClient::OnAnswer(HttpResult&& result_, const std::string& tokenUsed_, const Callback& callback_)
{
    BackendResponse response = BackendResponse::FromHttp(std::move(result_));
    // The service has forgotten this session (expired, or signed in elsewhere): keeping it would
    // only fail every later call. An answer to an older session must not drop a newer one.
    if (!tokenUsed_.empty() && tokenUsed_ == _token && response.GetStatusCode() == "401")
    {
        engine::Log::Info("BackendClient: the service ended the session ({0})", response.GetErrorCode());
        SignOut();
    }
    if (callback_)
    {
        callback_(response);
    }
}

std::string BackendClient::TablePath(const std::string& table_)
{
    return Path(api::PATH_TABLES, {table_});
}

// Service

void BackendClient::GetLatestVersion(Callback callback_)
{
    // PUBLIC calls need Initialize but no session, so the version can be asked for before sign-in.
    Send("GET", std::string(api::PATH_VERSION), nullptr, Access::PUBLIC, std::move(callback_));
}

void BackendClient::GetServerTime(Callback callback_)
{
    Send("GET", std::string(api::PATH_TIME), nullptr, Access::PUBLIC, std::move(callback_));
}

// Accounts

void BackendClient::FederatedSignIn(const std::string& token_, const std::string& federation_,
                                    const std::string& extra_, Callback callback_)
{
    // The answer does not sign the client in by itself: its token stays inside the response until
    // the caller passes that response to StoreSession.
    json::object body{{api::KEY_TOKEN, token_}, {api::KEY_FEDERATION, federation_}, {api::KEY_EXTRA, extra_}};
    Send("POST", std::string(api::PATH_FEDERATED_SIGN_IN), &body, Access::PUBLIC, std::move(callback_));
}

void BackendClient::CustomSignUp(const std::string& id_, const std::string& password_, Callback callback_)
{
    json::object body{{api::KEY_ID, id_}, {api::KEY_PASSWORD, password_}};
    Send("POST", std::string(api::PATH_SIGN_UP), &body, Access::PUBLIC, std::move(callback_));
}

void BackendClient::CustomSignIn(const std::string& id_, const std::string& password_, Callback callback_)
{
    json::object body{{api::KEY_ID, id_}, {api::KEY_PASSWORD, password_}};
    Send("POST", std::string(api::PATH_SIGN_IN), &body, Access::PUBLIC, std::move(callback_));
}

// Changes nothing when the sign-in failed, so an earlier session survives a failed attempt. The
// returned copies carry no token; handing a returned success in again is refused with
// "no_session".
BackendResponse BackendClient::StoreSession(const BackendResponse& signIn_)
{
    if (!signIn_.IsSuccess())
    {
        BackendResponse failed = signIn_;
        failed._sessionToken.clear();
        return failed;
    }
    if (signIn_._sessionToken.empty())
    {
        // The sign-in's status is passed on, so this answer can read "200" and still fail
        // IsSuccess.
        return BackendResponse::Refused(signIn_.GetStatusCode(), "no_session",
                                        "the answer carries no session to keep");
    }
    // Set before saving, so the session works for this run even when Save fails.
    _token = signIn_._sessionToken;
    _gamerId = TextOf(signIn_.GetReturnValue(), "gamerId");
    std::string error;
    // The base address is stored beside the token; Initialize passes the same address to Load.
    if (!_sessionStore.Save(
            StoredSession{_token, TextOf(signIn_.GetReturnValue(), api::KEY_EXPIRES_AT), _gamerId, _baseUrl},
            error))
    {
        // Signed in all the same; the next start signs in again.
        engine::Log::Warning("BackendClient::StoreSession: the session is not kept on the device: {0}",
                             error);
    }
    BackendResponse stored = signIn_;
    stored._sessionToken.clear();
    return stored;
}

// Works on this side alone and sends nothing to the service. Calls already under way still deliver
// their answers; a late 401 among them no longer matches _token and so changes nothing.
void BackendClient::SignOut()
{
    _token.clear();
    _gamerId.clear();
    _sessionStore.Clear();
}

void BackendClient::GetUserInfo(Callback callback_)
{
    Send("GET", std::string(api::PATH_USER), nullptr, Access::SESSION, std::move(callback_));
}

void BackendClient::CheckNicknameDuplication(const std::string& nickname_, Callback callback_)
{
    json::object body{{api::KEY_NICKNAME, nickname_}};
    // The nickname goes in the JSON body, so it needs no encoding for the URL.
    Send("POST", std::string(api::PATH_NICKNAME_CHECK), &body, Access::SESSION, std::move(callback_));
}

void BackendClient::CreateNickname(const std::string& nickname_, Callback callback_)
{
    json::object body{{api::KEY_NICKNAME, nickname_}};
    Send("POST", std::string(api::PATH_NICKNAME), &body, Access::SESSION, std::move(callback_));
}

void BackendClient::UpdateNickname(const std::string& nickname_, Callback callback_)
{
    json::object body{{api::KEY_NICKNAME, nickname_}};
    Send("PUT", std::string(api::PATH_NICKNAME), &body, Access::SESSION, std::move(callback_));
}

// Rows

void BackendClient::InsertRow(const std::string& table_, const json::object& columns_, Callback callback_)
{
    // columns_ is the whole body, with no wrapper object around it.
    Send("POST", TablePath(table_), &columns_, Access::SESSION, std::move(callback_));
}

void BackendClient::UpdateRow(const std::string& table_, const std::string& inDate_,
                              const json::object& columns_, Callback callback_)
{
    // The path names the row, table first and then inDate, both encoded as segments; the body
    // holds just the columns to write.
    Send("PUT", Path(api::PATH_TABLES, {table_, inDate_}), &columns_, Access::SESSION, std::move(callback_));
}

void BackendClient::GetMyRows(const std::string& table_, int limit_, Callback callback_)
{
    // The query is added after Path is done, because a segment would go through EncodeSegment.
    // limit_ is sent as given, with no range check here.
    Send("GET", TablePath(table_) + Query({{api::QUERY_LIMIT, limit_}}), nullptr, Access::SESSION,
         std::move(callback_));
}

void BackendClient::DeleteRow(const std::string& table_, const std::string& inDate_, Callback callback_)
{
    Send("DELETE", Path(api::PATH_TABLES, {table_, inDate_}), nullptr, Access::SESSION, std::move(callback_));
}

// Charts, coupons, mail

void BackendClient::GetChartList(Callback callback_)
{
    Send("GET", std::string(api::PATH_CHARTS), nullptr, Access::SESSION, std::move(callback_));
}

void BackendClient::GetChartContents(const std::string& fileId_, Callback callback_)
{
    Send("GET", Path(api::PATH_CHARTS, {fileId_}), nullptr, Access::SESSION, std::move(callback_));
}

void BackendClient::GetCouponList(Callback callback_)
{
    Send("GET", std::string(api::PATH_COUPONS), nullptr, Access::SESSION, std::move(callback_));
}

void BackendClient::UseCoupon(const std::string& code_, Callback callback_)
{
    json::object body{{api::KEY_CODE, code_}};
    Send("POST", std::string(api::PATH_COUPON_USE), &body, Access::SESSION, std::move(callback_));
}

void BackendClient::ReceiveAdminMail(Callback callback_)
{
    // A POST without a body: Send adds no Content-Type header of its own, and the worker posts
    // zero bytes.
    Send("POST", std::string(api::PATH_MAIL_RECEIVE), nullptr, Access::SESSION, std::move(callback_));
}

// Rankings

void BackendClient::GetRealtimeRankTables(Callback callback_)
{
    Send("GET", std::string(api::PATH_REALTIME_RANKS), nullptr, Access::SESSION, std::move(callback_));
}

void BackendClient::UpdateRealtimeRank(const std::string& table_, const std::string& column_, int64_t value_,
                                       const std::string& inDate_, const std::string& replay_,
                                       Callback callback_)
{
    // value_ goes out as a JSON number, the other four as strings.
    json::object body{{api::KEY_TABLE, table_},
                      {api::KEY_COLUMN, column_},
                      {api::KEY_VALUE, value_},
                      {api::KEY_IN_DATE, inDate_},
                      {api::KEY_REPLAY, replay_}};
    Send("PUT", std::string(api::PATH_REALTIME_RANK_UPDATE), &body, Access::SESSION, std::move(callback_));
}

void BackendClient::GetMyRealtimeRank(const std::string& uuid_, int range_, Callback callback_)
{
    // SEGMENT_ME after the uuid is what sets this path apart from the one GetRealtimeRankTop asks.
    Send("GET",
         Path(api::PATH_REALTIME_RANKS, {uuid_, api::SEGMENT_ME}) + Query({{api::QUERY_RANGE, range_}}),
         nullptr, Access::SESSION, std::move(callback_));
}

void BackendClient::GetRealtimeRankTop(const std::string& uuid_, int offset_, int limit_, Callback callback_)
{
    // Both numbers are passed on unchecked, so judging their range is left to the service.
    Send("GET",
         Path(api::PATH_REALTIME_RANKS, {uuid_}) +
             Query({{api::QUERY_OFFSET, offset_}, {api::QUERY_LIMIT, limit_}}),
         nullptr, Access::SESSION, std::move(callback_));
}

void BackendClient::GetPeriodicRankTables(Callback callback_)
{
    Send("GET", std::string(api::PATH_PERIODIC_RANKS), nullptr, Access::SESSION, std::move(callback_));
}

void BackendClient::GetMyPeriodicRank(const std::string& uuid_, int range_, Callback callback_)
{
    Send("GET",
         Path(api::PATH_PERIODIC_RANKS, {uuid_, api::SEGMENT_ME}) + Query({{api::QUERY_RANGE, range_}}),
         nullptr, Access::SESSION, std::move(callback_));
}

// Logs

void BackendClient::InsertLog(const std::string& name_, const json::object& params_, Callback callback_)
{
    // params_ is nested under its own key, so a parameter cannot overwrite the log's name.
    json::object body{{api::KEY_NAME, name_}, {api::KEY_PARAMS, params_}};
    Send("POST", std::string(api::PATH_LOGS), &body, Access::SESSION, std::move(callback_));
}

} // namespace services
