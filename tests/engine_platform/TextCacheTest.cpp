/*
 * Pins down which text keys count as equal and which entries the cache drops once its entry limit
 * or its pixel limit is passed. The textures are stubs with a size and no image, since width times
 * height is what the budget needs.
 */
#include "engine/text/TextCache.h"

#include <gtest/gtest.h>

namespace
{

class SizedTexture final : public engine::Texture
{
public:
    SizedTexture(int width_, int height_) : _width(width_), _height(height_) {}
    int Width() const override { return _width; }
    int Height() const override { return _height; }

private:
    int _width;
    int _height;
};

// Color and wrap width are fixed, so these keys differ by text and size alone.
engine::TextKey Key(const char* text_, int size_ = 20)
{
    return engine::TextKey::Make(text_, size_, engine::Color{}, 0);
}

TEST(TextCacheTest, KeysDifferByEveryPart)
{
    const engine::TextKey base = engine::TextKey::Make("a", 20, engine::Color{1, 2, 3, 4}, 100);
    EXPECT_EQ(base, engine::TextKey::Make("a", 20, engine::Color{1, 2, 3, 4}, 100));
    EXPECT_NE(base, engine::TextKey::Make("b", 20, engine::Color{1, 2, 3, 4}, 100));
    EXPECT_NE(base, engine::TextKey::Make("a", 21, engine::Color{1, 2, 3, 4}, 100));
    EXPECT_NE(base, engine::TextKey::Make("a", 20, engine::Color{1, 2, 3, 5}, 100));
    EXPECT_NE(base, engine::TextKey::Make("a", 20, engine::Color{1, 2, 3, 4}, 99));
    // Every wrap width of zero or less means one line.
    EXPECT_EQ(engine::TextKey::Make("a", 20, {}, 0), engine::TextKey::Make("a", 20, {}, -5));
}

TEST(TextCacheTest, TheLeastRecentlyUsedGoesFirst)
{
    // Room for two entries; three textures of one pixel are nowhere near the pixel limit, so only
    // the count can evict.
    engine::TextCache cache(2, 1000000);
    cache.Insert(Key("a"), std::make_shared<SizedTexture>(1, 1));
    cache.Insert(Key("b"), std::make_shared<SizedTexture>(1, 1));
    ASSERT_NE(cache.Find(Key("a")), nullptr); // a is now the most recent
    cache.Insert(Key("c"), std::make_shared<SizedTexture>(1, 1));
    EXPECT_NE(cache.Find(Key("a")), nullptr);
    EXPECT_EQ(cache.Find(Key("b")), nullptr);
    EXPECT_NE(cache.Find(Key("c")), nullptr);
    EXPECT_EQ(cache.Size(), 2u);
}

TEST(TextCacheTest, ThePixelBudgetEvictsButKeepsTheNewest)
{
    engine::TextCache cache(100, 1000);
    cache.Insert(Key("small"), std::make_shared<SizedTexture>(10, 10));
    cache.Insert(Key("medium"), std::make_shared<SizedTexture>(20, 20));
    // 10x10 and 20x20 take 500 of the 1000 pixels. The 10000 of this one pass the limit on their
    // own, so both older entries go, yet the newest stays.
    cache.Insert(Key("huge"), std::make_shared<SizedTexture>(100, 100));
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_NE(cache.Find(Key("huge")), nullptr);
    // Replacing an entry gives its pixels back.
    cache.Insert(Key("huge"), std::make_shared<SizedTexture>(10, 10));
    // 100 + 400 pixels fit. Had the replaced 10000 still been counted, this insert would have
    // pushed "huge" out.
    cache.Insert(Key("small"), std::make_shared<SizedTexture>(20, 20));
    EXPECT_EQ(cache.Size(), 2u);
}

} // namespace
