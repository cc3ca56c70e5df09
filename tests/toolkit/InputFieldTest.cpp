/*
 * Checks how a text field turns typed and composed input into its value and into the text its
 * label shows. Most input goes in through Ime, Insert or SetValue; one test sends it through the
 * engine's frame input. Shown() reads the label and value() the stored text, and the two differ by
 * caret, default text, unfinished composition or password stars.
 */
#include "toolkit/InputField.h"

#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Markup.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace toolkittest
{
namespace
{

class InputFieldTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        engine::Object* object = Child("Field");
        Touchable(object, 300, 60);
        label = Child("Text", object)->AddComponent<toolkit::Label>();
        label->SetSize(280, 50);
        field = object->AddComponent<toolkit::InputField>();
        field->SetDefaultText("Nickname");
        field->onChange().Add([this](const std::string& v_) { changes.push_back(v_); });
        field->onSubmit().Add([this](const std::string& v_) { submitted.push_back(v_); });
    }
    // One frame of what the platform's IME reports.
    void Ime(const std::string& composition_, std::vector<std::string> commits_ = {})
    {
        engine::InputState input;
        input.composition = composition_;
        input.textInput = std::move(commits_);
        // Handed straight to the field, so no engine frame has to run.
        field->ApplyInput(input);
    }
    // Markup is stripped to compare what the player reads; the caret stays in as "|".
    std::string Shown() const { return toolkit::Markup::Strip(label->text()); }

    toolkit::Label* label = nullptr;
    toolkit::InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> submitted;
};

TEST_F(InputFieldTest, ATapSelectsAndKoreanIsComposedThenCommitted)
{
    EXPECT_EQ(Shown(), "Nickname");
    Tap(0, 0);
    ASSERT_TRUE(field->isSelected());
    EXPECT_EQ(Shown(), "|");

    // 한 then 글, as a Korean IME builds them: jamo first, the syllable, then the commit.
    for (const char* step : {"ㅎ", "하", "한"})
    {
        Ime(step);
        EXPECT_EQ(field->composition(), step);
        EXPECT_EQ(Shown(), std::string(step) + "|");
    }
    // Text being composed is shown but not yet part of the value, and no change is reported for
    // it.
    EXPECT_TRUE(field->value().empty());
    // One frame both commits a syllable and starts the next; the committed part goes in front of
    // the new composition.
    Ime("ㄱ", {"한"});
    EXPECT_EQ(field->value(), "한");
    EXPECT_EQ(Shown(), "한ㄱ|");
    EXPECT_EQ(changes, std::vector<std::string>{"한"});
}

TEST_F(InputFieldTest, CommittedTextArrivesThroughTheFrameInput)
{
    Tap(0, 0);
    // Text is scripted for the coming frame, so that frame must run before the value is read.
    app->Script().Text(NextFrame(), "Mina");
    Frames(1);
    app->Script().Text(NextFrame(), "짱");
    Frames(1);
    EXPECT_EQ(field->value(), "Mina짱");
    field->DeleteBackward(); // a whole character, not a byte
    EXPECT_EQ(field->value(), "Mina");
}

TEST_F(InputFieldTest, LeavingTheFieldKeepsTextStillBeingComposed)
{
    engine::Object* other = Child("Other", nullptr, 0, 200);
    Touchable(other, 100, 50);
    other->AddComponent<toolkit::Button>();
    Tap(0, 0);
    Ime("나", {"가"});
    // Tapping the button takes the selection away. The open composition joins the value and the
    // caret disappears.
    Tap(0, 200);
    EXPECT_FALSE(field->isSelected());
    EXPECT_EQ(field->value(), "가나");
    EXPECT_EQ(Shown(), "가나");
}

TEST_F(InputFieldTest, CleansTypedTextAndKeepsToTheLimit)
{
    field->SetCharacterLimit(4);
    // The control character and the invalid UTF-8 bytes are dropped before the limit of 4 cuts the
    // rest. The literal is split because c and def are hex digits and would extend the escapes.
    field->Insert("ab\x01"
                  "c\xff\xfe"
                  "def");
    EXPECT_EQ(field->value(), "abcd");
    field->SetValue("");
    // The limit counts characters, not bytes: four syllables stay, though they take 12 bytes.
    field->Insert("가나다라마");
    EXPECT_EQ(field->value(), "가나다라");
    field->SetValue("[ff0000]x");
    EXPECT_EQ(field->value(), "[ff0");
    // Zero lifts the limit, so all nine characters stay.
    field->SetCharacterLimit(0);
    field->SetValue("[ff0000]x"); // shown as typed, never as markup
    EXPECT_EQ(Shown(), "[ff0000]x");
    // A line break submits the value, and what follows it is thrown away.
    field->Insert("y\nignored");
    EXPECT_EQ(field->value(), "[ff0000]xy");
    EXPECT_EQ(submitted, std::vector<std::string>{"[ff0000]xy"});
}

TEST_F(InputFieldTest, PasswordsShowStars)
{
    field->SetInputType(toolkit::InputType::PASSWORD);
    field->SetValue("비밀pw");
    // One star for each character, not for each byte; the value itself stays readable.
    EXPECT_EQ(Shown(), "****");
    EXPECT_EQ(field->value(), "비밀pw");
}

} // namespace
} // namespace toolkittest
