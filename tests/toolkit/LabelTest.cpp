#include "toolkit/Label.h"

#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/Markup.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace toolkittest
{
namespace
{

using toolkit::Markup;
using toolkit::Overflow;
using toolkit::TextRun;

// Text outside a colour tag is expected in opaque white, so white stands for "no tag in force" in
// the cases below.
constexpr engine::Color WHITE{255, 255, 255, 255};
constexpr engine::Color RED{255, 0, 0, 255};
constexpr engine::Color GREEN{0, 255, 0, 255};

// One input string and the exact runs it must give, in order. An empty list means that nothing is
// left to show.
struct MarkupCase
{
    const char* text;
    std::vector<TextRun> runs;
};

class MarkupTest : public ::testing::TestWithParam<MarkupCase>
{
};

TEST_P(MarkupTest, SplitsTextIntoColouredRuns)
{
    EXPECT_EQ(Markup::Parse(GetParam().text), GetParam().runs) << GetParam().text;
}

// Colours nest like a stack: a colour tag pushes, [-] pops. In the second case d is red again
// because [-] closes green and uncovers red, and e is white once red is closed too. Eight hex
// digits carry alpha (80 is 128), "[[" gives a literal bracket, and tags that are malformed or cut
// short stay in the text. [c] and [/c] vanish without starting a run of their own, and a colour
// with no text inside it leaves no run.
INSTANTIATE_TEST_SUITE_P(
    Texts, MarkupTest,
    ::testing::Values(MarkupCase{"[ff0000]red[-]", {{"red", RED}}},
                      MarkupCase{"a [ff0000]b[00ff00]c[-]d[-] e",
                                 {{"a ", WHITE}, {"b", RED}, {"c", GREEN}, {"d", RED}, {" e", WHITE}}},
                      MarkupCase{"[-]x[-]", {{"x", WHITE}}}, // nothing to close
                      MarkupCase{"[FF000080]half", {{"half", {255, 0, 0, 128}}}},
                      MarkupCase{"[[ff0000]", {{"[ff0000]", WHITE}}}, // escaped
                      MarkupCase{"[zz] [ff00] [ff0000", {{"[zz] [ff00] [ff0000", WHITE}}},
                      MarkupCase{"[ff0000][-]", {}},
                      MarkupCase{"[00ff00]초록[-]색", {{"초록", GREEN}, {"색", WHITE}}},
                      MarkupCase{"COST [c][ff0000]7[-][/c]/9",
                                 {{"COST ", WHITE}, {"7", RED}, {"/9", WHITE}}}));

// Escape must undo whatever Parse would treat specially, including text that already holds doubled
// or lone brackets. One run with the same text proves that no tag was acted on and no bracket was
// lost or added.
TEST(Markup, EscapedTextShowsExactlyAsTyped)
{
    for (const char* text : {"[ff0000]", "a[[b", "[-]", "plain", "[[[", "닉[네임]"})
    {
        const auto runs = Markup::Parse(Markup::Escape(text));
        // Stops here on an empty or split result, because the next line indexes the first run.
        ASSERT_EQ(runs.size(), 1u) << text;
        EXPECT_EQ(runs[0].text, text);
    }
    // A colour left open at the end of the text is dropped like a closed one.
    EXPECT_EQ(Markup::Strip("[ff0000]red[-] and [00ff00]green"), "red and green");
    // With false as second argument, tags are not interpreted and stay visible as plain text.
    EXPECT_EQ(Markup::Parse("[ff0000]x", false)[0].text, "[ff0000]x");
}

class LabelTest : public UITest
{
protected:
    // Adds a new label under the root on every call, so one test can hold several independent
    // labels. The overflow mode is left at its default, which shrinks the text to the box; a test
    // that wants another mode sets it afterwards.
    toolkit::Label* Make(const std::string& text_, float w_, float h_, int size_ = 20)
    {
        auto* label = Child("Label")->AddComponent<toolkit::Label>();
        label->SetSize(w_, h_);
        label->SetFontSize(size_);
        label->SetText(text_);
        return label;
    }
};

// With the test rasterizer a Latin character is half the pixel size wide: 10 at size 20.
TEST_F(LabelTest, WrapsAtWordBreaksWithinItsWidth)
{
    // "aaaa bbbb" is 9 characters, 90 wide; adding " cccc" would make 140, over the 100 allowed.
    // The printed size is that of the text, 90 by two lines of 25, not that of the box.
    toolkit::Label* label = Make("aaaa bbbb cccc", 100, 200);
    EXPECT_EQ(label->Lines(), (std::vector<std::string>{"aaaa bbbb", "cccc"}));
    EXPECT_FLOAT_EQ(label->printedSize().x, 90);
    EXPECT_FLOAT_EQ(label->printedSize().y, 50);

    label->SetText("line one\nline two");
    EXPECT_EQ(label->Lines(), (std::vector<std::string>{"line one", "line two"}));
    // Longer than a line in a box that grows: broken between characters.
    label->SetOverflow(Overflow::RESIZE_HEIGHT);
    // 15 letters are 150 wide. Ten fill the 100 exactly, which still counts as fitting, and five
    // go to the next line.
    label->SetText("abcdefghijklmno");
    EXPECT_EQ(label->Lines(), (std::vector<std::string>{"abcdefghij", "klmno"}));
    EXPECT_TRUE(label->brokeWord());
}

TEST_F(LabelTest, WrapsInEveryLanguage)
{
    // Hangul wraps at spaces like Latin; kana and kanji may break between any two characters.
    toolkit::Label* korean = Make("확인 버튼을 누르세요", 120, 200);
    EXPECT_EQ(korean->Lines(), (std::vector<std::string>{"확인 버튼을", "누르세요"}));
    // 11 characters of 20 with no spaces: five fill a line, giving 5, 5 and 1.
    toolkit::Label* japanese = Make("ボタンを押してください", 100, 200);
    EXPECT_EQ(japanese->Lines(), (std::vector<std::string>{"ボタンを押", "してくださ", "い"}));
    // The accented letter takes two bytes in UTF-8 but must count as one character of 10: "Pulsa
    // el" is 80, and " botón" would add 60.
    toolkit::Label* spanish = Make("Pulsa el botón", 100, 200);
    EXPECT_EQ(spanish->Lines(), (std::vector<std::string>{"Pulsa el", "botón"}));
}

TEST_F(LabelTest, ShrinksToFitAndNeverOverflowsItsBox)
{
    struct Case
    {
        const char* text;
        bool multiLine;
        float w, h;
    };
    // None of these fits at size 20: the first is 200 wide in 100, the other two wrap to three
    // lines, 75 high, in boxes of 60 and 40.
    for (const Case& c :
         {Case{"abcdefghijklmnopqrst", false, 100, 25}, Case{"aaaa bbbb cccc dddd eeee", true, 100, 60},
          Case{"긴 문장은 작아집니다 상자 안에서", true, 120, 40}})
    {
        toolkit::Label* label = Make(c.text, c.w, c.h);
        label->SetMultiLine(c.multiLine);
        const toolkit::Vector2 printed = label->printedSize();
        EXPECT_LE(printed.x, c.w + 1e-3) << c.text;
        EXPECT_LE(printed.y, c.h + 1e-3) << c.text;
        EXPECT_GT(printed.x, c.w * 0.4f) << c.text; // shrunk only as far as needed
    }
    // A word too long for the line keeps its letters together in smaller type.
    toolkit::Label* word = Make("abcdefghijklmno", 100, 200);
    EXPECT_EQ(word->Lines(), std::vector<std::string>{"abcdefghijklmno"});
    EXPECT_FALSE(word->brokeWord());
    EXPECT_LE(word->printedSize().x, 100 + 1e-3);
    // A single line too long is drawn smaller rather than rendered again at every size.
    toolkit::Label* line = Make("abcdefghijklmnopqrst", 100, 25);
    line->SetMultiLine(false);
    EXPECT_FLOAT_EQ(line->drawScale(), 0.5f);
    EXPECT_EQ(line->renderedPixelSize(), 20);
}

TEST_F(LabelTest, ClampsResizesAndLimitsLines)
{
    // Two lines of 25 fill the 50 exactly and nothing is cut. The fifth word needs a third line,
    // so it is left out and the label reports clipping.
    toolkit::Label* clamped = Make("aaaa bbbb cccc dddd", 100, 50);
    clamped->SetOverflow(Overflow::CLAMP_CONTENT);
    EXPECT_EQ(clamped->lineCount(), 2); // 25 per line
    EXPECT_FALSE(clamped->clipped());
    clamped->SetText("aaaa bbbb cccc dddd eeee");
    EXPECT_EQ(clamped->lineCount(), 2);
    EXPECT_TRUE(clamped->clipped());
    // The box has room for 20 lines, so it is the line limit alone that cuts the text here. A
    // limit of 0 means no limit.
    toolkit::Label* limited = Make("aaaa bbbb cccc dddd", 100, 500);
    limited->SetOverflow(Overflow::CLAMP_CONTENT);
    limited->SetMaxLineCount(1);
    EXPECT_EQ(limited->Lines(), std::vector<std::string>{"aaaa bbbb"});
    EXPECT_TRUE(limited->clipped());
    limited->SetMaxLineCount(0);
    EXPECT_FALSE(limited->clipped());
    toolkit::Label* free = Make("abc", 10, 10);
    free->SetOverflow(Overflow::RESIZE_FREELY);
    // The box takes its new size during layout, so layout is brought up to date before width and
    // height are read.
    free->EnsureLayout();
    EXPECT_FLOAT_EQ(free->width(), 30);
    EXPECT_FLOAT_EQ(free->height(), 25);
    // The width stays as the wrapping limit and only the height follows the text: two lines, 50.
    toolkit::Label* tall = Make("aaaa bbbb cccc", 100, 10);
    tall->SetOverflow(Overflow::RESIZE_HEIGHT);
    tall->EnsureLayout();
    EXPECT_FLOAT_EQ(tall->width(), 100);
    EXPECT_FLOAT_EQ(tall->height(), 50);
}

TEST_F(LabelTest, RendersOncePerChangeNotPerFrame)
{
    toolkit::Label* label = Make("[ff0000]HP[-] 1200", 300, 40);
    root->BuildDrawList();
    const int afterFirst = rasterizer.renders;
    // Guards the equality below, which would also hold if nothing had ever been rendered.
    EXPECT_GT(afterFirst, 0);
    for (int i = 0; i < 5; ++i)
        root->BuildDrawList();
    label->SetText("[ff0000]HP[-] 1200"); // the same text
    label->SetColor({0, 0, 255, 255});    // colour and alpha are tints
    label->SetAlpha(0.5f);
    label->SetAlignment(toolkit::Alignment::RIGHT);
    root->BuildDrawList();
    EXPECT_EQ(rasterizer.renders, afterFirst);
    label->SetText("[ff0000]HP[-] 1100");
    root->BuildDrawList();
    EXPECT_GT(rasterizer.renders, afterFirst);
}

// R and G become separate draw items, since their colours differ. The run colour is combined with
// the label's colour and alpha: 0.5 of 255 rounds to 128.
TEST_F(LabelTest, DrawsEachColourRunTintedByTheLabel)
{
    toolkit::Label* label = Make("[ff0000]R[-]G", 100, 40);
    label->SetColor({255, 255, 255, 255});
    label->SetAlpha(0.5f);
    const auto& items = root->BuildDrawList().items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].tint.r, 255);
    EXPECT_EQ(items[0].tint.g, 0);
    EXPECT_EQ(items[0].tint.a, 128);
    EXPECT_EQ(items[1].tint.g, 255);
    // "RG" is 20 wide, centred in the 100-wide box around x = 640 on screen.
    EXPECT_FLOAT_EQ(items[0].dst.x, 630);
    EXPECT_FLOAT_EQ(items[1].dst.x, 640);
}

// At 1920x1080 the scale is 1.5, so size 20 is rendered at 30 pixels to stay sharp, while layout
// stays in design units. The tolerance of 1 leaves room for whole pixels: a line at size 30 is 37
// pixels high, or 24.67 units instead of 25.
TEST_F(LabelTest, RendersAtTheScreensPixelSizeAndKeepsItsDesignSize)
{
    toolkit::Label* label = Make("aaaa bbbb cccc", 100, 200);
    const toolkit::Vector2 at720 = label->printedSize();
    root->SetScreenSize(1920, 1080);
    EXPECT_EQ(label->renderedPixelSize(), 30);
    EXPECT_NEAR(label->printedSize().x, at720.x, 1.0);
    EXPECT_NEAR(label->printedSize().y, at720.y, 1.0);
    EXPECT_EQ(label->lineCount(), 2);
}

} // namespace
} // namespace toolkittest
