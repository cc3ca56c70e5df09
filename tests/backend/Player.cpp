/*
 * Gives the backend tests their HTTP player: Player sends requests over its client with its
 * session token and turns answers into JSON. Both Json forms go through Call and check the status,
 * and SignUpAndIn uses them to obtain the token that later calls carry. UniqueName keeps ids from
 * colliding between tests and processes.
 */
#include "Player.h"

#include "backend/core_crypto.h"

#include <atomic>
#include <gtest/gtest.h>
#include <unistd.h>

namespace json = boost::json;

namespace backend::test
{

std::string UniqueName(const std::string& prefix_)
{
    // The pid separates test processes running at once, the atomic counter separates calls within
    // one, and three random bytes guard against a pid that comes round again.
    static std::atomic<int> counter{0};
    Crypto::Initialize();
    return prefix_ + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" +
           Crypto::Hex(reinterpret_cast<const unsigned char*>(Crypto::RandomToken(4).data()), 3);
}

std::string GamesSigningKey()
{
    Crypto::Initialize();
    return Crypto::ToBase64(std::string(32, '\x07'), false);
}

ClientResponse Player::Call(const std::string& method_, const std::string& path_, const json::value& body_)
{
    return _client.Send(method_, path_, json::serialize(body_), token);
}

ClientResponse Player::Call(const std::string& method_, const std::string& path_)
{
    return _client.Send(method_, path_, "", token);
}

json::value Player::Json(const std::string& method_, const std::string& path_, const json::value& body_,
                         int expectedStatus_)
{
    ClientResponse response = Call(method_, path_, body_);
    // EXPECT_EQ records a wrong status but does not stop the test, so the caller still gets
    // whatever body came back.
    EXPECT_EQ(response.status, expectedStatus_) << method_ << " " << path_ << ": " << response.body;
    boost::system::error_code ec;
    json::value parsed = json::parse(response.body, ec);
    // A body that is not JSON, an empty one included, becomes a null value instead of an exception
    // here; a later at() on it throws.
    return ec ? json::value() : parsed;
}

json::value Player::Json(const std::string& method_, const std::string& path_, int expectedStatus_)
{
    ClientResponse response = Call(method_, path_);
    EXPECT_EQ(response.status, expectedStatus_) << method_ << " " << path_ << ": " << response.body;
    boost::system::error_code ec;
    json::value parsed = json::parse(response.body, ec);
    return ec ? json::value() : parsed;
}

ClientResponse Player::CallWithHeaders(const std::string& method_, const std::string& path_,
                                       const std::string& body_, const std::string& headers_)
{
    // headers_ is pasted in as it stands, so a line without its closing \r\n would run into the
    // Authorization line or the blank line that ends the header.
    std::string raw = method_ + " " + path_ +
                      " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
                      "Content-Length: " + std::to_string(body_.size()) + "\r\n" + headers_;
    if (!token.empty())
    {
        raw += "Authorization: Bearer " + token + "\r\n";
    }
    return _client.SendRaw(raw + "\r\n" + body_);
}

void Player::SignUpAndIn(const std::string& id_, const std::string& password_)
{
    Json("POST", "/v1/auth/signup", json::object{{"id", id_}, {"password", password_}}, 201);
    json::value answer =
        Json("POST", "/v1/auth/signin", json::object{{"id", id_}, {"password", password_}}, 200);
    // A failed sign-in leaves the token empty rather than stale, so later calls go out without a
    // session.
    token = answer.is_object() && answer.as_object().contains("token")
                ? std::string(answer.at("token").as_string())
                : "";
}

} // namespace backend::test
