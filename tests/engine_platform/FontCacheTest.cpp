#include "engine/text/FontCache.h"

#include "engine/platform/Backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace
{

// A label that shrinks asks for many sizes: only the last few keep a face open, and a size whose
// face was closed renders as before when it is asked for again.
TEST(FontCacheTest, KeepsOnlyTheMostRecentFacesOpenAndReopensAClosedOne)
{
    engine::BackendSettings settings;
    settings.resourceDir = MF_TEST_RESOURCE_DIR;
    engine::FontCache fonts(settings.FontPath());
    auto widthAt = [&](int size_)
    {
        SDL_Surface* surface = fonts.Render("Keeper 등대 灯台", size_, engine::Color{255, 255, 255, 255}, 0);
        const int width = surface != nullptr ? surface->w : 0;
        SDL_FreeSurface(surface);
        return width;
    };
    const int first = widthAt(10);
    ASSERT_GT(first, 0);
    for (int size = 11; size <= 40; ++size)
    {
        EXPECT_GT(widthAt(size), 0) << size;
        EXPECT_LE(fonts.openFaceCount(), engine::FontCache::MAX_OPEN_FACES);
    }
    EXPECT_EQ(fonts.openFaceCount(), engine::FontCache::MAX_OPEN_FACES);
    EXPECT_EQ(widthAt(10), first);
    // A size in use stays open while others come and go.
    for (int size = 41; size <= 60; ++size)
    {
        widthAt(size);
        widthAt(10);
    }
    EXPECT_EQ(widthAt(10), first);
}

} // namespace
