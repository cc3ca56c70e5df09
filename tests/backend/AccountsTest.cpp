/*
 * Tests accounts over HTTP against a running server: sign-up and sign-in, session tokens,
 * nicknames, limits on password guessing and sign-in through a games service. The parameterized
 * suites repeat each test for several storages, and the throttle suites start the server with
 * their own arguments. Tests take unique ids and names and mostly act through Player objects,
 * whose token field decides which session a call uses. The last tests leave the server out and
 * check the password hasher directly against libsodium.
 */
#include "BackendTest.h"
#include "backend/core_crypto.h"
#include "backend/core_id_token.h"
#include "backend/core_password.h"
#include "backend/core_settings.h"

#include <atomic>
#include <boost/json.hpp>
#include <sodium.h>
#include <thread>

namespace json = boost::json;

namespace backend::test
{

namespace
{

class AccountsTest : public BackendTest
{
};

json::object Credentials(const std::string& id_, const std::string& password_)
{
    return json::object{{"id", id_}, {"password", password_}};
}

TEST_P(AccountsTest, SignUpSignInAndUserInfo)
{
    auto player = NewPlayer();
    std::string id = UniqueName("alice");
    player->Json("POST", "/v1/auth/signup", Credentials(id, "secret-1"), 201);
    // An id that is taken is refused whatever password comes with it.
    player->Json("POST", "/v1/auth/signup", Credentials(id, "other"), 409);
    player->Json("POST", "/v1/auth/signup", Credentials("", "x"), 400);
    player->Json("POST", "/v1/auth/signup", json::object{{"id", 5}, {"password", "x"}}, 400);

    json::value session = player->Json("POST", "/v1/auth/signin", Credentials(id, "secret-1"), 200);
    // Calls made by this player from here on carry the session; without this the next request
    // would be a 401.
    player->token = std::string(session.at("token").as_string());
    EXPECT_GE(player->token.size(), 40u);

    json::value info = player->Json("GET", "/v1/user", 200);
    EXPECT_EQ(info.at("row").at("id").as_string(), id);
    EXPECT_EQ(info.at("row").at("nickname").as_string(), "");
    EXPECT_EQ(info.at("row").at("federation").as_string(), "custom");
}

TEST_P(AccountsTest, WrongPasswordAndUnknownIdGetTheSameAnswer)
{
    auto player = NewPlayer();
    std::string id = UniqueName("bob");
    player->Json("POST", "/v1/auth/signup", Credentials(id, "right"), 201);
    ClientResponse wrongPassword = player->Call("POST", "/v1/auth/signin", Credentials(id, "wrong"));
    ClientResponse unknownId = player->Call("POST", "/v1/auth/signin", Credentials(id + "x", "right"));
    EXPECT_EQ(wrongPassword.status, 401);
    EXPECT_EQ(unknownId.status, 401);
    // Equal bodies as well as equal statuses mean the answer does not tell whether an id exists.
    EXPECT_EQ(wrongPassword.body, unknownId.body);
}

TEST_P(AccountsTest, MissingForgedOrMalformedSessionsAre401AndChangeNothing)
{
    auto owner = SignedIn();
    auto intruder = NewPlayer();
    // No token at all, plain garbage, a random one that was never issued, and a real one made a
    // character longer and a character shorter. The last two show that a token must match in full.
    const std::vector<std::string> tokens = {
        "",
        "not-a-token",
        Crypto::RandomToken(32),
        owner->token + "x",
        owner->token.substr(0, owner->token.size() - 1),
    };
    for (const auto& token : tokens)
    {
        intruder->token = token;
        EXPECT_EQ(intruder->Call("GET", "/v1/user").status, 401) << token;
        EXPECT_EQ(intruder->Call("POST", "/v1/tables/money", json::object{{"gold", 1}}).status, 401) << token;
    }
    // Another scheme than Bearer is refused too.
    ClientResponse basic = intruder->client().SendRaw(
        "GET /v1/user HTTP/1.1\r\nHost: x\r\nAuthorization: Basic " + owner->token + "\r\n\r\n");
    EXPECT_EQ(basic.status, 401);
    // The refused writes above would have shown up as rows; the owner's table is still empty.
    EXPECT_TRUE(owner->Json("GET", "/v1/tables/money", 200).at("rows").as_array().empty());
}

TEST_P(AccountsTest, NicknamesAreUniqueAndValidated)
{
    auto first = SignedIn("first");
    auto second = SignedIn("second");
    // Twenty characters is the longest nickname allowed, so the unique name is cut to that length.
    std::string name = UniqueName("n").substr(0, 20);
    first->Json("POST", "/v1/user/nickname/check", json::object{{"nickname", name}}, 200);
    first->Json("POST", "/v1/user/nickname", json::object{{"nickname", name}}, 201);
    EXPECT_EQ(first->Json("GET", "/v1/user", 200).at("row").at("nickname").as_string(), name);

    // The check, the create and the rename all have to refuse a name that belongs to someone else.
    second->Json("POST", "/v1/user/nickname/check", json::object{{"nickname", name}}, 409);
    second->Json("POST", "/v1/user/nickname", json::object{{"nickname", name}}, 409);
    second->Json("PUT", "/v1/user/nickname", json::object{{"nickname", name}}, 409);
    // Create is for an account without one; update renames and frees the old name.
    first->Json("POST", "/v1/user/nickname", json::object{{"nickname", "another"}}, 409);
    first->Json("PUT", "/v1/user/nickname", json::object{{"nickname", name + "2"}}, 200);
    second->Json("POST", "/v1/user/nickname", json::object{{"nickname", name}}, 201);

    // An empty name, one of 21 characters, and two that contain control characters.
    for (const std::string bad : {"", "123456789012345678901", "tab\there", "new\nline"})
    {
        first->Json("POST", "/v1/user/nickname/check", json::object{{"nickname", bad}}, 400);
    }
    // Twenty Hangul syllables are twenty characters, not sixty bytes.
    std::string hangul;
    for (int i = 0; i < 20; ++i)
    {
        hangul += "가";
    }
    first->Json("POST", "/v1/user/nickname/check", json::object{{"nickname", hangul}}, 200);
}

// Runs the server so that it believes X-Forwarded-For, which lets a test choose its address. The
// address limit of 15 lies above the account limit of ten, so guesses at one account meet the
// account limit first.
class ThrottleTest : public BackendTest
{
    std::vector<std::string> ExtraArgs() override
    {
        return {"--trust-forwarded-for", "true", "--throttle-address-failures", "15"};
    }

protected:
    // Signs in as if from address_. The server takes the header at its word only because of the
    // arguments above.
    ClientResponse SignInFrom(Player& player_, const std::string& address_, const std::string& id_,
                              const std::string& password_)
    {
        return player_.CallWithHeaders("POST", "/v1/auth/signin",
                                       json::serialize(Credentials(id_, password_)),
                                       "X-Forwarded-For: " + address_ + "\r\n");
    }
};

TEST_P(ThrottleTest, GuessingIsThrottledPerAccountAndAddressButNotTheOwner)
{
    auto attacker = NewPlayer();
    std::string victim = UniqueName("victim");
    attacker->Json("POST", "/v1/auth/signup", Credentials(victim, "correct horse"), 201);
    // Ten wrong passwords use up what one address may try on one account; each is still answered
    // as a normal failure.
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(SignInFrom(*attacker, "203.0.113.9", victim, "guess" + std::to_string(i)).status, 401);
    }
    // The eleventh try is refused before the password is looked at, even the right one.
    ClientResponse locked = SignInFrom(*attacker, "203.0.113.9", victim, "correct horse");
    EXPECT_EQ(locked.status, 429);
    ASSERT_TRUE(locked.headers.count("retry-after"));
    int retryAfter = std::stoi(locked.headers["retry-after"]);
    // Retry-After is given in seconds and lies within the 15 minutes, 900 seconds, of the lock.
    EXPECT_GT(retryAfter, 0);
    EXPECT_LE(retryAfter, 15 * 60);

    // The owner on their own device signs in.
    auto owner = NewPlayer();
    // Failures are counted for the pair of account and address, so a lock caused from one address
    // does not keep the owner out at another.
    EXPECT_EQ(SignInFrom(*owner, "198.51.100.4", victim, "correct horse").status, 200);
}

TEST_P(ThrottleTest, TheProxysOwnForwardedFieldCountsNotTheOneTheClientSent)
{
    // A proxy that adds its own X-Forwarded-For field after the client's: the last entry is the address.
    auto attacker = NewPlayer();
    std::string victim = UniqueName("victim");
    attacker->Json("POST", "/v1/auth/signup", Credentials(victim, "right"), 201);
    std::vector<int> statuses;
    for (int i = 0; i < 11; ++i)
    {
        // The first field changes with every request, as a client trying to look new would send
        // it, and the second stays the same. Counting by the first would give eleven answers of
        // 401; the 429 at the end shows that the last one is used.
        statuses.push_back(attacker
                               ->CallWithHeaders("POST", "/v1/auth/signin",
                                                 json::serialize(Credentials(victim, "guess")),
                                                 "X-Forwarded-For: 192.0.2." + std::to_string(i) +
                                                     "\r\nX-Forwarded-For: 203.0.113.60\r\n")
                               .status);
    }
    EXPECT_EQ(statuses, (std::vector<int>{401, 401, 401, 401, 401, 401, 401, 401, 401, 401, 429}));
}

TEST_P(ThrottleTest, OneAddressIsLimitedAcrossAccounts)
{
    auto attacker = NewPlayer();
    for (int i = 0; i < 15; ++i)
    {
        // Each guess names a new id, so no account comes near its own limit. Only the address
        // total grows, and the sixteenth try is refused.
        EXPECT_EQ(SignInFrom(*attacker, "203.0.113.77", UniqueName("nobody"), "guess").status, 401);
    }
    ClientResponse locked = SignInFrom(*attacker, "203.0.113.77", UniqueName("nobody"), "guess");
    EXPECT_EQ(locked.status, 429);
    EXPECT_TRUE(locked.headers.count("retry-after"));
    // The neighbouring address has its own count and is still answered.
    EXPECT_EQ(SignInFrom(*attacker, "203.0.113.78", UniqueName("nobody"), "guess").status, 401);
}

// An address limit below the number of workers, and hashes slow enough that many checks from one
// address run at once.
class CarrierThrottleTest : public ThrottleTest
{
    std::vector<std::string> ExtraArgs() override
    {
        return {"--trust-forwarded-for", "true",    "--throttle-address-failures", "4",
                "--password-mem-limit",  "4194304", "--password-ops-limit",        "2"};
    }
};

TEST_P(CarrierThrottleTest, ParallelCorrectSignInsBehindOneAddressAreAllAnswered)
{
    // Twenty players behind one carrier address sign in at once, on eight workers.
    const int players = 20;
    // The accounts are created one after the other before any thread starts, so the threads do
    // nothing but sign in.
    std::vector<std::string> ids;
    auto setup = NewPlayer();
    for (int i = 0; i < players; ++i)
    {
        ids.push_back(UniqueName("carrier"));
        setup->Json("POST", "/v1/auth/signup", Credentials(ids.back(), "pw"), 201);
    }
    // The vector has its full size from the start, so each thread writes its own element without a
    // lock and nothing moves.
    std::vector<int> statuses(players, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < players; ++i)
    {
        threads.emplace_back(
            [&, i]
            {
                Player player(server->port());
                statuses[static_cast<size_t>(i)] =
                    SignInFrom(player, "198.51.100.20", ids[static_cast<size_t>(i)], "pw").status;
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    // Twenty checks run against an address limit of four. Checks that are still running must not
    // be treated as failures, or some of these correct passwords would be refused.
    EXPECT_EQ(statuses, std::vector<int>(players, 200));
}

TEST_P(ThrottleTest, ParallelGuessesOnOneAccountGetTheLimitChecked)
{
    auto owner = NewPlayer();
    std::string victim = UniqueName("victim");
    owner->Json("POST", "/v1/auth/signup", Credentials(victim, "correct horse"), 201);
    // Both counters are changed from many threads at once, so they are atomic.
    std::atomic<int> wrong{0};
    std::atomic<int> throttled{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 50; ++i)
    {
        threads.emplace_back(
            [&, i]
            {
                Player attacker(server->port());
                int status = SignInFrom(attacker, "203.0.113.50", victim, "guess" + std::to_string(i)).status;
                if (status == 401)
                {
                    ++wrong;
                }
                else if (status == 429)
                {
                    ++throttled;
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    // Exactly ten guesses may reach the password check even when fifty arrive together, so a place
    // under the limit has to be taken before the check and not counted after it. A status other
    // than 401 or 429 is counted nowhere and would leave the two totals short of fifty.
    EXPECT_EQ(wrong.load(), 10) << "the account limit of ten password checks";
    EXPECT_EQ(throttled.load(), 40);
}

// A device of the games-service stand-in: an Ed25519 key pair kept on the device.
struct Device
{
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];

    // Every Device has a new key pair, so no two tests share an identity.
    Device() { crypto_sign_keypair(publicKey, secretKey); }

    // Builds the body of a token request. The signature covers the fixed prefix and the timestamp,
    // so the service can verify it with the public key sent along, and the timestamp cannot be
    // changed afterwards.
    json::object TokenRequest(int64_t timestamp_) const
    {
        std::string message = "mergefront-games-token:" + std::to_string(timestamp_);
        unsigned char signature[crypto_sign_BYTES];
        // The length is not asked for because an Ed25519 signature has a fixed size,
        // crypto_sign_BYTES.
        crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                             message.size(), secretKey);
        return json::object{
            {"publicKey",
             Crypto::ToBase64(std::string(reinterpret_cast<const char*>(publicKey), sizeof(publicKey)),
                              false)},
            {"timestamp", timestamp_},
            {"signature",
             Crypto::ToBase64(std::string(reinterpret_cast<char*>(signature), sizeof(signature)), false)}};
    }
};

// "Now" as the service sees it, as a device learns it: the test reads no clock of its own.
int64_t ServerSeconds(Player& player_)
{
    // The service answers in milliseconds; the division drops the fraction of a second.
    return player_.Json("GET", "/v1/time", 200).at("unixMs").as_int64() / 1000;
}

TEST_P(AccountsTest, FederatedSignInWithTheGamesServiceToken)
{
    Device device;
    auto player = NewPlayer();
    const int64_t now = ServerSeconds(*player);
    json::value issued = player->Json("POST", "/games/v1/token", device.TokenRequest(now), 200);
    std::string idToken(issued.at("idToken").as_string());

    // The same token is used twice. The first call creates the account and the second, sent
    // without the optional fields, must find it again, so both report the same gamerId.
    json::value first =
        player->Json("POST", "/v1/auth/federated",
                     json::object{{"token", idToken}, {"federation", "google"}, {"extra", ""}}, 200);
    json::value second = player->Json("POST", "/v1/auth/federated", json::object{{"token", idToken}}, 200);
    EXPECT_EQ(first.at("gamerId"), second.at("gamerId"));
    player->token = std::string(second.at("token").as_string());
    EXPECT_EQ(player->Json("GET", "/v1/user", 200).at("row").at("federation").as_string(), "google");

    // A stale or forged device request gets no token.
    player->Json("POST", "/games/v1/token", device.TokenRequest(now - 3600), 401);
    json::object forged = device.TokenRequest(now);
    // One second later is still recent, so the refusal can come only from the signature, which was
    // made for the earlier timestamp.
    forged["timestamp"] = now + 1;
    player->Json("POST", "/games/v1/token", forged, 401);
}

TEST_P(AccountsTest, BadGamesServiceTokensAre401)
{
    Settings defaults;
    // The seed is the key the test server signs with, so the tokens made here are real ones unless
    // a case changes something.
    std::string seed = *Crypto::FromBase64(GamesSigningKey());
    auto player = NewPlayer();
    const int64_t now = ServerSeconds(*player);
    // Issues a token for "device-1" as if at time at_, valid for ttl_ seconds, so a case can vary
    // one property and keep the rest right.
    auto sign = [&](const std::string& issuer_, const std::string& audience_, int64_t ttl_, int64_t at_)
    {
        return IdTokenSigner(seed, issuer_, audience_, ttl_).Issue("device-1", at_);
    };
    std::string good = sign(defaults.gamesServiceIssuer, defaults.gamesServiceAudience, 600, now);
    // All claims are right here; only the key, made from 32 bytes of value 1, differs from the
    // server's.
    std::string otherKey = IdTokenSigner(std::string(32, '\x01'), defaults.gamesServiceIssuer,
                                         defaults.gamesServiceAudience, 600)
                               .Issue("device-1", now);
    // The issuer, audience and expiry are all acceptable, so the cases built on this payload have
    // to fail for their header or their signature.
    std::string payload = json::serialize(json::object{{"iss", defaults.gamesServiceIssuer},
                                                       {"aud", defaults.gamesServiceAudience},
                                                       {"sub", "device-1"},
                                                       {"exp", now + 600}});
    // The signature is the part after the last dot, decoded because AssembleIdToken is handed its
    // parts in plain form.
    std::string goodSignature = *Crypto::FromBase64(good.substr(good.rfind('.') + 1));

    struct Case
    {
        const char* what;
        std::string token;
    };
    // The expired token was issued 3600 seconds ago for 60 seconds, so it ended 3540 seconds ago.
    // The "alg" cases cover tokens that name a weaker method or none: the service must not let the
    // header choose how it is verified. The swapped case joins the header and signature of the
    // good token around another payload.
    const std::vector<Case> cases = {
        {"wrong issuer", sign("https://evil.invalid", defaults.gamesServiceAudience, 600, now)},
        {"wrong audience", sign(defaults.gamesServiceIssuer, "another-game", 600, now)},
        {"expired", sign(defaults.gamesServiceIssuer, defaults.gamesServiceAudience, 60, now - 3600)},
        {"other signing key", otherKey},
        {"alg none", AssembleIdToken(R"({"alg":"none","typ":"JWT"})", payload, "")},
        {"alg none with a signature", AssembleIdToken(R"({"alg":"none"})", payload, goodSignature)},
        {"alg HS256", AssembleIdToken(R"({"alg":"HS256"})", payload, goodSignature)},
        {"payload swapped under a good signature",
         good.substr(0, good.find('.') + 1) + Crypto::ToBase64(payload, true) + good.substr(good.rfind('.'))},
        {"garbage", "a.b.c"},
        {"two parts", "abc.def"},
        {"empty", ""},
    };
    for (const auto& testCase : cases)
    {
        ClientResponse response =
            player->Call("POST", "/v1/auth/federated", json::object{{"token", testCase.token}});
        EXPECT_EQ(response.status, 401) << testCase.what << ": " << response.body;
    }
    // The unchanged token is accepted at the end, which shows that the refusals came from each
    // token's defect and not from the setup.
    EXPECT_EQ(player->Call("POST", "/v1/auth/federated", json::object{{"token", good}}).status, 200);
}

MF_BACKEND_STORAGES(AccountsTest);
// Only the two SQLite set-ups are run here. The function turns the parameter into a readable test
// name.
INSTANTIATE_TEST_SUITE_P(Storage, ThrottleTest, ::testing::Values(Storage::SQLITE, Storage::SQLITE_REDIS),
                         [](const auto& info_) { return StorageName(info_.param); });
INSTANTIATE_TEST_SUITE_P(Storage, CarrierThrottleTest,
                         ::testing::Values(Storage::SQLITE, Storage::SQLITE_REDIS),
                         [](const auto& info_) { return StorageName(info_.param); });

// Pins the cost that the default settings produce: Argon2id version 19 with 19456 KiB, which is 19
// MiB, two passes and one lane.
TEST(PasswordHashTest, DefaultsAreOwaspArgon2id)
{
    Crypto::Initialize();
    Settings defaults;
    PasswordHasher hasher(defaults.passwordOpsLimit, defaults.passwordMemLimit);
    std::string hash = hasher.Hash("pässwörd");
    // rfind with position 0 can match only at the start, so this compares the prefix and ignores
    // the salt and the hash, which follow it.
    EXPECT_EQ(hash.rfind("$argon2id$v=19$m=19456,t=2,p=1$", 0), 0u) << hash;
    EXPECT_TRUE(hasher.Verify(hash, "pässwörd"));
    EXPECT_FALSE(hasher.Verify(hash, "passwörd"));
}

TEST(PasswordHashTest, HashesReadAndWrittenInLibsodiumsFormWhileTheMemoryIsReused)
{
    Crypto::Initialize();
    // Stored rows hold hashes libsodium wrote; new hashes must stay readable by it.
    PasswordHasher hasher(1, 8192, 2);
    char sodiumHash[crypto_pwhash_STRBYTES];
    // The 3 is the password's length without its terminating zero. The same length is used in the
    // calls below.
    ASSERT_EQ(crypto_pwhash_str_alg(sodiumHash, "old", 3, 1, 8192, crypto_pwhash_ALG_ARGON2ID13), 0);
    EXPECT_TRUE(hasher.Verify(sodiumHash, "old"));
    EXPECT_FALSE(hasher.Verify(sodiumHash, "olD"));
    std::string ours = hasher.Hash("new");
    // libsodium returns 0 for a match and another value otherwise, the reverse of Verify's true
    // and false.
    EXPECT_EQ(crypto_pwhash_str_verify(ours.c_str(), "new", 3), 0) << ours;
    EXPECT_NE(crypto_pwhash_str_verify(ours.c_str(), "neW", 3), 0);

    // Many hashes on few places: every one is right, with each place's memory used again and again.
    std::vector<std::thread> threads;
    std::atomic<int> right{0};
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < 10; ++i)
                {
                    // The thread number times 100 plus the index makes every password different,
                    // such as p203 for thread 2 and index 3, so memory mixed up between threads
                    // would give a wrong hash.
                    std::string password = "p" + std::to_string(t * 100 + i);
                    std::string hash = hasher.Hash(password);
                    // A round counts only if the right password is accepted and a longer one is
                    // refused. Four threads of ten rounds make 40.
                    right += hasher.Verify(hash, password) && !hasher.Verify(hash, password + "x") ? 1 : 0;
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(right.load(), 40);

    // A higher cost than the setting (an older row) still verifies; anything malformed is simply false.
    char costly[crypto_pwhash_STRBYTES];
    // This hash takes two passes over 64 KiB, while the hasher is set to one pass over 8 KiB.
    // Verify therefore has to take the cost from the stored hash and not from its own settings.
    ASSERT_EQ(crypto_pwhash_str_alg(costly, "old", 3, 2, 65536, crypto_pwhash_ALG_ARGON2ID13), 0);
    EXPECT_TRUE(hasher.Verify(costly, "old"));
    // Besides the empty text these are another Argon2 variant, a hash with no salt or digest, one
    // that asks for 99999999 KiB (about 95 GiB) of memory, and one cut two characters short. The
    // large one must end in false like the others and not in a failed allocation.
    for (const std::string bad :
         {std::string(""), std::string("$argon2i$v=19$m=8,t=1,p=1$c2FsdHNhbHQ$aGFzaA"),
          std::string("$argon2id$v=19$m=8,t=1,p=1$$"),
          std::string("$argon2id$v=19$m=99999999,t=1,p=1$c2FsdHNhbHRzYWx0$") + std::string(43, 'A'),
          ours.substr(0, ours.size() - 2)})
    {
        // "new" is the password of the shortened hash, so in that case the missing characters
        // alone make it fail.
        EXPECT_FALSE(hasher.Verify(bad, "new")) << bad;
    }
}

} // namespace

} // namespace backend::test
