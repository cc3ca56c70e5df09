/*
 * Checks the text format that names sprites inside a texture, and the widget that draws them. The
 * first tests parse small descriptions and look at the frames or the error text. The sprite tests
 * put one sprite below the UI root, build the draw list and compare each item's dst, its place on
 * screen, with its src, the part of the texture it shows.
 */
#include "toolkit/Atlas.h"

#include "engine/core/Log.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/Sprite.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace toolkittest
{
namespace
{

// The texture is 256x128, which sets the bounds a rectangle must stay in; error_ receives the
// parser's message.
std::shared_ptr<toolkit::Atlas> Parse(const std::string& text_, std::string& error_)
{
    return toolkit::Atlas::Parse(std::make_shared<toolkit::SizedTexture>(256, 128), text_, error_);
}

TEST(Atlas, ReadsSpritesByNameWithOptionalBorders)
{
    std::string error;
    // A line holds a name, x, y, width and height, then optionally four borders, the horizontal
    // pair before the vertical one. Blank lines and text after # add no sprite, so two remain.
    auto atlas = Parse("# the common atlas\n"
                       "button 0 0 64 32 8 8 6 6\n"
                       "\n"
                       "icon_hp 64 0 32 32   # hearts\n",
                       error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->size(), 2u);
    const toolkit::SpriteFrame* button = atlas->Find("button");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->rect.w, 64);
    EXPECT_EQ(button->borderTop, 6);
    EXPECT_EQ(atlas->Find("icon_hp")->borderLeft, 0);
    EXPECT_EQ(atlas->Find("missing"), nullptr);
}

TEST(Atlas, RejectsBrokenDescriptionsNamingTheLine)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    // In order: a missing height, two borders instead of four, 300 wide in a 256 texture, a
    // repeated name, borders of 6 + 6 in a width of 10, a word for a number, and a ninth number.
    for (const Case& c :
         {Case{"a 0 0 10", "line 1: expected"}, Case{"a 0 0 10 10\nb 0 0 10 10 1 2", "line 2: borders"},
          Case{"a 0 0 300 10", "outside"}, Case{"a 0 0 10 10\na 5 5 1 1", "twice"},
          Case{"a 0 0 10 10 6 6 0 0", "line 1"}, Case{"a 0 0 10 10 x", "line 1"},
          Case{"a 0 0 10 10 1 1 1 1 9", "unexpected"}})
    {
        std::string error;
        EXPECT_FALSE(Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

class SpriteTest : public UITest
{
protected:
    toolkit::Sprite* Make(const char* name_, toolkit::SpriteType type_, float w_, float h_)
    {
        std::string error;
        atlas = Parse("frame 10 20 40 30 10 10 5 5\nbar 0 64 100 20\n", error);
        auto* sprite = Child("Sprite")->AddComponent<toolkit::Sprite>();
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName(name_);
        sprite->SetType(type_);
        sprite->SetSize(w_, h_);
        return sprite;
    }
    std::shared_ptr<toolkit::Atlas> atlas;
};

TEST_F(SpriteTest, NineSlicedCornersKeepTheirSize)
{
    Make("frame", toolkit::SpriteType::SLICED, 200, 100);
    const auto& items = root->BuildDrawList().items();
    ASSERT_EQ(items.size(), 9u);
    // Top-left corner: 10x5 on screen from the texture's 10x5 corner; the centre stretches.
    EXPECT_FLOAT_EQ(items[0].dst.w, 10);
    EXPECT_FLOAT_EQ(items[0].dst.h, 5);
    EXPECT_FLOAT_EQ(items[0].src.x, 10);
    EXPECT_FLOAT_EQ(items[0].src.y, 20);
    // The centre takes what the borders leave: 200 - 10 - 10 = 180 wide and 100 - 5 - 5 = 90 high
    // on screen, from 40 - 10 - 10 = 20 texels across. The last piece ends at the frame's bottom,
    // 20 + 30 = 50.
    EXPECT_FLOAT_EQ(items[4].dst.w, 180);
    EXPECT_FLOAT_EQ(items[4].dst.h, 90);
    EXPECT_FLOAT_EQ(items[4].src.w, 20);
    EXPECT_FLOAT_EQ(items[8].src.y + items[8].src.h, 50);
}

TEST_F(SpriteTest, FilledSpritesShowTheirShareOfTheTexture)
{
    toolkit::Sprite* gauge = Make("bar", toolkit::SpriteType::FILLED, 200, 20);
    gauge->SetFillAmount(0.25f);
    auto items = root->BuildDrawList().items();
    ASSERT_EQ(items.size(), 1u);
    // A quarter of 200 is 50 on screen and a quarter of the 100 texels is 25, so the picture is
    // cut and not squeezed. Inverting keeps the right quarter, from 640 + 50 and texel 75.
    EXPECT_FLOAT_EQ(items[0].dst.x, 640 - 100);
    EXPECT_FLOAT_EQ(items[0].dst.w, 50);
    EXPECT_FLOAT_EQ(items[0].src.w, 25);
    gauge->SetInvert(true);
    items = root->BuildDrawList().items();
    EXPECT_FLOAT_EQ(items[0].dst.x, 640 + 50);
    EXPECT_FLOAT_EQ(items[0].src.x, 75);
    gauge->SetFillAmount(0);
    EXPECT_TRUE(root->BuildDrawList().items().empty());
}

TEST_F(SpriteTest, UnknownNamesShowNothingAndAreReported)
{
    std::string reported;
    // The sink writes to a local, so it is taken off as soon as Make has set the unknown name.
    engine::Log::SetSink([&](engine::LogLevel, const std::string& text_) { reported = text_; });
    toolkit::Sprite* sprite = Make("nope", toolkit::SpriteType::SIMPLE, 50, 50);
    engine::Log::SetSink(nullptr);
    EXPECT_NE(reported.find("nope"), std::string::npos);
    EXPECT_EQ(sprite->frame(), nullptr);
    EXPECT_TRUE(root->BuildDrawList().items().empty());
    // The sprite still has its atlas, so a valid name brings it back, and the 50x50 size gives way
    // to the frame's 100x20.
    sprite->SetSpriteName("bar");
    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->size(), toolkit::Vector2(100, 20));
}

} // namespace
} // namespace toolkittest
