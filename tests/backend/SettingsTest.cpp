/*
 * Checks how settings are read from flags, environment variables and a config file, and how chart
 * files become JSON rows. The settings tests pass an argument list to Settings::Load, then look at
 * the fields, at the Describe text or for std::invalid_argument. Environment variables belong to
 * the whole process, so tests that set one unset it again before they end; a later Load would
 * otherwise pick it up. The chart test stands apart: it feeds text to Content::ParseChartFile and
 * parses the JSON it returns.
 */
#include "backend/core_content.h"
#include "backend/core_settings.h"

#include <boost/json.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace backend
{

namespace
{

// The layers overlap on purpose: workers is only in the file, body_limit is in the file and the
// environment, and listen is in all three. Each expected value therefore shows which layer won.
TEST(SettingsTest, FlagsBeatEnvironmentWhichBeatsTheConfigFile)
{
    // The process id in the name keeps test processes running at the same time off each other's
    // file.
    std::string path =
        (std::filesystem::temp_directory_path() / ("mf_settings_" + std::to_string(getpid()))).string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load reads it.
    std::ofstream(path) << "# comment\nworkers = 3\nbody_limit = 1000\nlisten = 0.0.0.0:1\n";
    setenv("MF_BACKEND_BODY_LIMIT", "2000", 1);
    setenv("MF_BACKEND_LISTEN", "127.0.0.1:2", 1);
    // Covers both spellings, a flag followed by its value and a flag joined to it by "=". The 2h
    // must come out as 7200000 ms.
    Settings settings = Settings::Load({"--config", path, "--listen", "127.0.0.1:3", "--session-ttl=2h"});
    unsetenv("MF_BACKEND_BODY_LIMIT");
    unsetenv("MF_BACKEND_LISTEN");
    std::filesystem::remove(path);
    EXPECT_EQ(settings.workers, 3);
    EXPECT_EQ(settings.bodyLimit, 2000);
    EXPECT_EQ(settings.listen, "127.0.0.1:3");
    EXPECT_EQ(settings.sessionTtlMs, 2 * 3600 * 1000);
}

TEST(SettingsTest, BadInputIsRefusedWithoutEchoingValues)
{
    // In order: an unknown name, text for a number, a word that is no boolean, a flag without its
    // value, and an argument that is no flag.
    const std::vector<std::vector<std::string>> bad = {
        {"--no-such-setting", "1"},
        {"--workers", "many"},
        {"--trust-forwarded-for", "maybe"},
        {"--workers"},
        {"stray"},
    };
    for (const auto& args : bad)
    {
        EXPECT_THROW(Settings::Load(args), std::invalid_argument) << args[0];
    }
    try
    {
        Settings::Load({"--workers", "hunter2"});
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos);
    }
}

TEST(SettingsTest, DescribeHidesSecrets)
{
    Settings settings =
        Settings::Load({"--postgres-url", "postgresql://u:pa55word@db/x", "--games-service-signing-key",
                        "c2KqhiV7ULZvLCY=", "--redis-password", "r3dis"});
    std::string text = settings.Describe();
    for (const char* secret : {"pa55word", "c2KqhiV7ULZvLCY=", "r3dis"})
    {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
    // The setting is still listed, so a reader can tell that it has a value without seeing it.
    EXPECT_NE(text.find("postgres_url = (set)"), std::string::npos);
}

TEST(SettingsTest, TheOperatorTokenComesOnlyFromTheEnvironmentOrTheConfigFile)
{
    const std::string token = "op-token-0123456789abcdef0123456789";
    // A command line is readable by every user of the machine.
    EXPECT_THROW(Settings::Load({"--operator-token", token}), std::invalid_argument);
    // The joined spelling needs its own check, because it reaches the parser as one argument
    // instead of two.
    EXPECT_THROW(Settings::Load({"--operator-token=" + token}), std::invalid_argument);
    setenv("MF_BACKEND_OPERATOR_TOKEN", token.c_str(), 1);
    Settings settings = Settings::Load({});
    setenv("MF_BACKEND_OPERATOR_TOKEN", "short", 1);
    EXPECT_THROW(Settings::Load({}), std::invalid_argument) << "a guessable token";
    unsetenv("MF_BACKEND_OPERATOR_TOKEN");
    EXPECT_EQ(settings.operatorToken, token);
    EXPECT_EQ(settings.Describe().find(token), std::string::npos);
    EXPECT_NE(settings.Describe().find("operator_token = (set)"), std::string::npos);
}

TEST(ChartFileTest, CsvAndJsonBecomeRowsOfText)
{
    namespace json = boost::json;
    // The quoted cells hold a comma, doubled quotes and a line break. The blank line between the
    // records gives no row, hence two rows.
    json::value csv =
        json::parse(Content::ParseChartFile("A,B\r\n1,\"x, \"\"y\"\"\"\r\n\r\n2,\"multi\nline\"\n", true));
    ASSERT_EQ(csv.as_array().size(), 2u);
    EXPECT_EQ(csv.at(0).at("B").as_string(), "x, \"y\"");
    EXPECT_EQ(csv.at(1).at("B").as_string(), "multi\nline");
    json::value fromJson = json::parse(Content::ParseChartFile(R"([{"A": 1, "B": true, "C": "t"}])", false));
    EXPECT_EQ(fromJson.at(0).at("A").as_string(), "1");
    EXPECT_EQ(fromJson.at(0).at("B").as_string(), "true");

    // Refused in turn: a row with fewer cells than the header, a quote that never closes, an empty
    // file, a JSON object in place of an array, and an array whose items are not objects.
    for (const auto& [text, isCsv] : std::vector<std::pair<std::string, bool>>{{"A,B\n1\n", true},
                                                                               {"A\n\"open\n", true},
                                                                               {"", true},
                                                                               {R"({"A": 1})", false},
                                                                               {"[1, 2]", false}})
    {
        EXPECT_THROW(Content::ParseChartFile(text, isCsv), std::invalid_argument) << text;
    }
}

} // namespace

} // namespace backend
