/*
 * Checks the tables where players keep their own game rows, through the HTTP calls for insert,
 * read, update and delete. An insert answers with an inDate, which then serves as the row's id in
 * the path of later calls. Values come back wrapped in a type tag, which the tests unpack with
 * "S", "N", "M" or "BOOL". Most refusals are followed by a read, to show that the bad request left
 * the stored rows alone.
 */
#include "BackendTest.h"

#include <boost/json.hpp>

namespace json = boost::json;

namespace backend::test
{

namespace
{

class GameDataTest : public BackendTest
{
};

// Returns an empty string when the answer has no inDate, so that the test fails on its own check
// and not on an exception.
std::string InDateOf(const json::value& answer_)
{
    return answer_.is_object() && answer_.as_object().contains("inDate")
               ? std::string(answer_.at("inDate").as_string())
               : "";
}

TEST_P(GameDataTest, InsertUpdateGetDeleteWithTypedColumns)
{
    auto player = SignedIn();
    json::value inserted = player->Json(
        "POST", "/v1/tables/deck",
        json::object{
            {"deck_101", json::object{{"groupID", 101}, {"level", 3}, {"pieceAmount", 0}, {"isOwned", true}}},
            {"note", "first"}},
        201);
    std::string inDate = InDateOf(inserted);
    ASSERT_FALSE(inDate.empty());

    // An update carries one column: the others stay as they were.
    player->Json("PUT", "/v1/tables/deck/" + inDate, json::object{{"note", "second"}}, 200);

    json::value rows = player->Json("GET", "/v1/tables/deck", 200);
    ASSERT_EQ(rows.at("rows").as_array().size(), 1u);
    const json::value& row = rows.at("rows").at(0);
    EXPECT_EQ(row.at("inDate").at("S").as_string(), inDate);
    EXPECT_EQ(row.at("note").at("S").as_string(), "second");
    // A nested object is wrapped as "M" and its fields carry tags of their own. Numbers travel as
    // text, so 101 comes back as "101", while a BOOL stays a real boolean.
    const json::value& deck = row.at("deck_101").at("M");
    EXPECT_EQ(deck.at("groupID").at("N").as_string(), "101");
    EXPECT_EQ(deck.at("level").at("N").as_string(), "3");
    EXPECT_EQ(deck.at("isOwned").at("BOOL").as_bool(), true);

    player->Json("DELETE", "/v1/tables/deck/" + inDate, 200);
    EXPECT_TRUE(player->Json("GET", "/v1/tables/deck", 200).at("rows").as_array().empty());
    // Deleting again finds nothing.
    player->Json("DELETE", "/v1/tables/deck/" + inDate, 404);
}

TEST_P(GameDataTest, EveryTableAcceptsRowsAndAnUnknownOneIsRefused)
{
    auto player = SignedIn();
    // Columns are free-form: every table takes the same "gold" column, whatever the table is for.
    for (const char* table : {"money", "mission", "deck", "mail", "quest", "purchase", "ads"})
    {
        std::string inDate = InDateOf(
            player->Json("POST", std::string("/v1/tables/") + table, json::object{{"gold", 1}}, 201));
        EXPECT_FALSE(inDate.empty()) << table;
    }
    // Names outside the list get 404 for writing and for reading, so the path can't be used to
    // reach other data such as accounts or sessions.
    player->Json("POST", "/v1/tables/accounts", json::object{{"gold", 1}}, 404);
    player->Json("GET", "/v1/tables/sessions", 404);
}

TEST_P(GameDataTest, AnotherPlayersRowIdReachesNothing)
{
    auto owner = SignedIn("owner");
    auto other = SignedIn("other");
    std::string inDate =
        InDateOf(owner->Json("POST", "/v1/tables/money", json::object{{"gold", 100}, {"gem", 5}}, 201));

    // Update, delete and read by the other player: refused as if the row did not exist.
    other->Json("PUT", "/v1/tables/money/" + inDate, json::object{{"gold", 999999}}, 404);
    other->Json("DELETE", "/v1/tables/money/" + inDate, 404);
    EXPECT_TRUE(other->Json("GET", "/v1/tables/money", 200).at("rows").as_array().empty());
    // The same row id under another table is not the row either.
    owner->Json("PUT", "/v1/tables/mission/" + inDate, json::object{{"gold", 1}}, 404);

    // The owner's row must still hold 100, which shows that the refused update and delete did
    // nothing behind their 404.
    json::value rows = owner->Json("GET", "/v1/tables/money", 200);
    EXPECT_EQ(rows.at("rows").at(0).at("gold").at("N").as_string(), "100");
}

TEST_P(GameDataTest, WrongFieldTypesAreRefusedAndChangeNothing)
{
    auto player = SignedIn();
    std::string inDate = InDateOf(player->Json("POST", "/v1/tables/money", json::object{{"gold", 7}}, 201));
    // Covers a fraction, a null, an array, a null inside an object, two bodies that are not
    // objects, the reserved inDate, an empty column name, a number too large for 64 bits and an
    // object that is never closed.
    const std::vector<std::string> bodies = {
        R"({"gold": 1.5})",
        R"({"gold": null})",
        R"({"gold": [1, 2]})",
        R"({"gold": {"x": null}})",
        R"([1, 2, 3])",
        R"("gold")",
        R"({"inDate": "forged"})",
        R"({"": 1})",
        R"({"gold": 99999999999999999999})",
        R"({"gold": 1)",
    };
    for (const auto& body : bodies)
    {
        // Sends the raw text, as the last body is not valid JSON and could not be built as a
        // json::object. Each body is tried as an update and as an insert.
        ClientResponse response =
            player->client().Send("PUT", "/v1/tables/money/" + inDate, body, player->token);
        EXPECT_EQ(response.status, 400) << body << " -> " << response.body;
        EXPECT_NE(response.body.find("\"error\""), std::string::npos) << body;
        EXPECT_EQ(player->client().Send("POST", "/v1/tables/money", body, player->token).status, 400) << body;
    }
    json::value rows = player->Json("GET", "/v1/tables/money", 200);
    // One row with gold still 7 means that no insert got through and no update was applied in
    // part.
    ASSERT_EQ(rows.at("rows").as_array().size(), 1u);
    EXPECT_EQ(rows.at("rows").at(0).at("gold").at("N").as_string(), "7");
}

TEST_P(GameDataTest, TextWithQuotesAndSqlIsStoredVerbatim)
{
    auto player = SignedIn();
    const std::vector<std::string> texts = {
        "'; DROP TABLE game_rows; --",
        "\"quoted\" and 'single'",
        "a;b;c",
        "Robert'); DELETE FROM accounts;--",
        "%_\\",
        "한글 テキスト",
        "?",
        "$1",
    };
    json::object columns;
    json::object map;
    for (size_t i = 0; i < texts.size(); ++i)
    {
        // Each text is stored as the value of a plain column, t0 to t7, and in the nested map also
        // as the key, since keys must survive unchanged as well.
        columns["t" + std::to_string(i)] = texts[i];
        map[texts[i]] = texts[i];
    }
    columns["nested"] = map;
    std::string inDate = InDateOf(player->Json("POST", "/v1/tables/quest", columns, 201));
    json::value row = player->Json("GET", "/v1/tables/quest", 200).at("rows").at(0);
    for (size_t i = 0; i < texts.size(); ++i)
    {
        EXPECT_EQ(row.at("t" + std::to_string(i)).at("S").as_string(), texts[i]);
        EXPECT_EQ(row.at("nested").at("M").at(texts[i]).at("S").as_string(), texts[i]);
    }
    // The tables are still there and the row ids in the path are taken as data too.
    player->Json("PUT", "/v1/tables/quest/" + std::string("x'%20OR%20'1'='1"), json::object{{"a", 1}}, 404);
    // The row id in the path was an SQL condition that is always true; it must match no row, and
    // the one stored row must remain.
    EXPECT_EQ(player->Json("GET", "/v1/tables/quest", 200).at("rows").as_array().size(), 1u);
}

TEST_P(GameDataTest, OversizedBodyIs413AndDeepJsonIs400)
{
    auto player = SignedIn();
    // 70 * 1024 gives 71680 characters of text in otherwise valid JSON, so only the size can be
    // the reason for the refusal.
    std::string big = "{\"note\": \"" + std::string(70 * 1024, 'x') + "\"}";
    ClientResponse tooLarge = player->client().Send("POST", "/v1/tables/money", big, player->token);
    EXPECT_EQ(tooLarge.status, 413);

    std::string deep;
    // Builds 40 nested objects around the number 1 and closes all 40 again. The JSON is well
    // formed, so the 400 must come from its depth, which the search for "too_deep" confirms.
    for (int i = 0; i < 40; ++i)
    {
        deep += "{\"m\":";
    }
    deep += "1" + std::string(40, '}');
    ClientResponse tooDeep = player->client().Send("POST", "/v1/tables/money", deep, player->token);
    EXPECT_EQ(tooDeep.status, 400);
    EXPECT_NE(tooDeep.body.find("too_deep"), std::string::npos);

    // Nothing of either was stored, and the server still answers.
    EXPECT_TRUE(player->Json("GET", "/v1/tables/money", 200).at("rows").as_array().empty());
}

TEST_P(GameDataTest, KeepAliveCarriesManyRequestsOnOneConnection)
{
    auto player = SignedIn();
    for (int i = 0; i < 20; ++i)
    {
        // All twenty inserts go through the same Player. Answers that ran into each other on its
        // connection would show up as a wrong status or a missing row.
        player->Json("POST", "/v1/tables/ads", json::object{{"adsRewardCount", i}}, 201);
    }
    // Asks for up to 100 rows, so the count of 20 does not depend on the default page size.
    EXPECT_EQ(player->Json("GET", "/v1/tables/ads?limit=100", 200).at("rows").as_array().size(), 20u);
}

MF_BACKEND_STORAGES(GameDataTest);

} // namespace

} // namespace backend::test
