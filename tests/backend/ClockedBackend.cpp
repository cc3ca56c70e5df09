/*
 * Hosts the backend inside the test process and passes requests straight to its router, with no
 * socket or HTTP parsing between. The constructor loads settings from command-line style
 * arguments, builds the backend on the shared clock and then registers the account, game and
 * operator routes on the router. Call turns its arguments into a request for that router, and
 * SignUpAndIn uses Call to get a session token.
 */
#include "ClockedBackend.h"

#include "Player.h"

#include <gtest/gtest.h>

namespace json = boost::json;

namespace backend::test
{

ClockedBackend::ClockedBackend(std::vector<std::string> settings_)
    : _dataDir(std::filesystem::temp_directory_path() / UniqueName("mf_clocked"))
{
    std::vector<std::string> args = {"--data-dir",
                                     _dataDir.string(),
                                     "--password-ops-limit",
                                     "1",
                                     "--password-mem-limit",
                                     "8192",
                                     "--workers",
                                     "2"};
    args.insert(args.end(), settings_.begin(), settings_.end());
    Settings settings = Settings::Load(args);
    // Set after Load, so this token replaces whatever the passed settings gave.
    settings.operatorToken = operatorToken;
    _backend = std::make_unique<Backend>(settings, false, clock);
    _router = std::make_unique<Router>(_backend->accounts(), settings.jsonMaxDepth,
                                       settings.trustForwardedFor, clock, settings.trustedProxies);
    AddAccountRoutes(*_router, *_backend);
    AddGameRoutes(*_router, *_backend);
    _router->SetOperatorToken(settings.operatorToken);
    AddOperatorRoutes(*_router, *_backend);
}

ClockedBackend::~ClockedBackend()
{
    // The router was built on the backend's accounts, so it goes first. Both are released before
    // the folder is removed, so that no database file is still in use.
    _router.reset();
    _backend.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
}

HttpResponse ClockedBackend::Call(const std::string& method_, const std::string& target_,
                                  const json::value& body_, const std::string& token_,
                                  const std::string& address_, const std::string& forwardedFor_)
{
    HttpRequest request;
    request.method = method_;
    request.target = target_;
    // A null value means no body at all, while an empty object is sent as "{}".
    request.body = body_.is_null() ? "" : json::serialize(body_);
    request.authorization = token_.empty() ? "" : "Bearer " + token_;
    request.peerAddress = address_;
    request.forwardedFor = forwardedFor_;
    return _router->Handle(request);
}

std::string ClockedBackend::SignUpAndIn(const std::string& id_, const std::string& password_)
{
    json::object credentials{{"id", id_}, {"password", password_}};
    EXPECT_EQ(Call("POST", "/v1/auth/signup", credentials).status, 201);
    HttpResponse signIn = Call("POST", "/v1/auth/signin", credentials);
    EXPECT_EQ(signIn.status, 200) << signIn.body;
    boost::system::error_code ec;
    json::value answer = json::parse(signIn.body, ec);
    // Failed expectations do not end the function, so an answer without a token yields an empty
    // string, which Call then treats as not signed in.
    return !ec && answer.is_object() && answer.as_object().contains("token")
               ? std::string(answer.at("token").as_string())
               : "";
}

} // namespace backend::test
