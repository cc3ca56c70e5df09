/*
 * Sends text full of quotes, semicolons and SQL through the service and compares what comes back
 * with what went in. One signed-in player writes and reads through player->Json, while
 * server->Admin creates the coupon, chart and mail that the player then fetches. Sign-in has to
 * come first, because the later player calls rely on its token.
 */
#include "BackendTest.h"

#include <boost/json.hpp>
#include <fstream>

namespace json = boost::json;

namespace backend::test
{

namespace
{

class VerbatimTextTest : public BackendTest
{
};

// Quotes, semicolons and SQL in the ids, nicknames, coupon codes, chart cells and log parameters are
// data: stored and answered exactly as sent.
TEST_P(VerbatimTextTest, EveryTextFieldKeepsQuotesAndSql)
{
    // Holds both kinds of quote, a semicolon and the SQL comment mark, so it would break out of a
    // string literal quoted either way.
    const std::string nasty = "a'b\"c;--";
    auto player = NewPlayer();
    std::string id = "x'); DROP TABLE accounts;-- " + UniqueName("v");
    player->SignUpAndIn(id, "p'w\";--");
    ASSERT_FALSE(player->token.empty());
    EXPECT_EQ(player->Json("GET", "/v1/user", 200).at("row").at("id").as_string(), id);

    // The unique part is cut to 14 characters, which keeps the nickname to 18 at most with the
    // text around it.
    std::string nickname = "';" + UniqueName("").substr(0, 14) + "--";
    player->Json("POST", "/v1/user/nickname", json::object{{"nickname", nickname}}, 201);
    EXPECT_EQ(player->Json("GET", "/v1/user", 200).at("row").at("nickname").as_string(), nickname);

    std::string code = "C'; DELETE FROM coupons; --\"";
    server->Admin({"create-coupon", "--code", code, "--uuid", "11", "--title", nasty});
    EXPECT_EQ(player->Json("GET", "/v1/coupons", 200).at("rows").at(0).at("title").at("S").as_string(),
              nasty);
    EXPECT_EQ(
        player->Json("POST", "/v1/coupons/use", json::object{{"code", code}}, 200).at("uuid").as_string(),
        "11");

    std::string chartPath = server->dataDir() + "/nasty.json";
    // The temporary stream closes the file at the end of this statement, so upload-chart reads it
    // complete.
    std::ofstream(chartPath) << json::serialize(json::array{json::object{{"Text", nasty}}});
    server->Admin({"upload-chart", "--name", "Reward", "--file", chartPath});
    // The id comes as text under the "N" key, whereas text cells sit under "S". It goes straight
    // into the path of the next call.
    std::string fileId(player->Json("GET", "/v1/charts", 200)
                           .at("rows")
                           .at(0)
                           .at("selectedChartFileId")
                           .at("N")
                           .as_string());
    EXPECT_EQ(
        player->Json("GET", "/v1/charts/" + fileId, 200).at("rows").at(0).at("Text").at("S").as_string(),
        nasty);

    player->Json("POST", "/v1/logs", json::object{{"name", "Mail"}, {"params", {{"note", nasty}}}}, 201);
    // The log output is searched for the JSON form of the text, in which the double quote is
    // escaped; the raw text would not match.
    EXPECT_NE(server->Admin({"logs", "--name", "Mail"}).find(json::serialize(json::string(nasty))),
              std::string::npos);

    server->Admin({"post-mail", "--idx", "301", "--count", "1", "--title", nasty});
    EXPECT_EQ(player->Json("POST", "/v1/mail/receive", 200).at("items").at(0).at("title").at("S").as_string(),
              nasty);
}

MF_BACKEND_STORAGES(VerbatimTextTest);

} // namespace

} // namespace backend::test
