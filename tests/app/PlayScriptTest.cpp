// Reading input scripts: what each step keeps, and the line and reason of what is refused.

#include "game/PlayScript.h"

#include <gtest/gtest.h>

namespace mf
{
namespace
{

TEST(PlayScriptTest, StepsKeepTheirTargetsNumbersAndQuotedWords)
{
    std::string error;
    const auto script = PlayScript::Parse("# a new player\n"
                                          "tap 12.5 -40   # a point\n"
                                          "tap Lobby/Shop\n"
                                          "drag Card0 -100,20 30\n"
                                          "hold TitleMainLayer/Version 1.5\n"
                                          "\n"
                                          "expect-text Gold/Value \"1 \\\"2\\\"\\n3\"\n"
                                          "wait-shown Mail\n"
                                          "wait-layer LOBBY_HOME 5\n"
                                          "host stop-backend\n",
                                          "first.script", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 8u);
    const auto& s = script->steps;
    EXPECT_EQ(s[0].op, ScriptOp::TAP);
    EXPECT_EQ(s[0].line, 2);
    // An empty path marks a target given as a point, with its position in x and y. A named target
    // fills path instead.
    EXPECT_TRUE(s[0].from.path.empty());
    EXPECT_FLOAT_EQ(s[0].from.x, 12.5f);
    EXPECT_FLOAT_EQ(s[0].from.y, -40);
    EXPECT_EQ(s[1].from.path, "Lobby/Shop");
    EXPECT_EQ(s[2].from.path, "Card0");
    EXPECT_TRUE(s[2].to.path.empty());
    EXPECT_FLOAT_EQ(s[2].to.x, -100);
    EXPECT_EQ(s[2].number, 30);
    EXPECT_EQ(s[3].number, 1.5);
    // After the C++ escapes are resolved, the script still holds backslashes before the inner
    // quotes and the n. The parser turns these into plain quotes and a line break, and keeps the
    // quoted text as one word.
    EXPECT_EQ(s[4].words[1], "1 \"2\"\n3");
    EXPECT_EQ(s[4].line, 7);
    // No time-out was written on this step, so the default applies; the next step gives its own,
    // 5.
    EXPECT_EQ(s[5].timeout, PlayScript::DEFAULT_TIMEOUT);
    EXPECT_EQ(s[6].timeout, 5);
    // The words hold the arguments without the step's name.
    EXPECT_EQ(s[7].words, (std::vector<std::string>{"stop-backend"}));
}

TEST(PlayScriptTest, ABadLineIsRefusedWithItsNumberAndWhy)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    for (const Case& c : {
             Case{"wait 5\nfly 3", "s:2: unknown step \"fly\""},
             Case{"wait", "s:1: wait takes 1 argument, not 0"},
             Case{"wait -3", "s:1: the frame count must be a positive number, not \"-3\""},
             Case{"wait-shown X soon",
                  "s:1: the time-out must be a positive number of seconds, not \"soon\""},
             Case{"tap 1 2 3", "s:1: tap takes 1 to 2 arguments, not 3"},
             Case{"tap Button 3", "s:1: tap takes X Y or one path"},
             Case{"hold Button", "s:1: hold takes 2 to 3 arguments, not 1"},
             Case{"expect-text A \"open", "s:1: a quote is not closed"},
             Case{"expect-layer LOBBY_HOME maybe",
                  "s:1: expect-layer takes \"shown\" or \"hidden\", not \"maybe\""},
             Case{"expect-quest first PROGRESS",
                  "s:1: the quest id must be a positive number, not \"first\""},
             Case{"host", "s:1: host takes 1 or more arguments, not 0"},
         })
    {
        // Fresh for each case, so a message left by the previous one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(PlayScript::Parse(c.text, "s", error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(PlayScriptTest, AMissingFileIsNamed)
{
    std::string error;
    // A file that cannot be read has no line to blame, so the message carries the path alone.
    EXPECT_FALSE(PlayScript::Load("/nonexistent/journey.script", error));
    EXPECT_EQ(error, "cannot read the script /nonexistent/journey.script");
}

} // namespace
} // namespace mf
