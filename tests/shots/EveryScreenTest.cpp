// Every layer of every scene, opened offscreen at the four screen sizes the game is made for, in
// the four languages it ships: no error logged, every layer in the table, no label that overflows
// or is cut off, no raw id or unfilled placeholder, no blank frame and no black bars.

#include "ShotRunner.h"
#include "ShotScreens.h"
#include "ShotWorld.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace mf::shots
{
namespace
{

struct Size
{
    int width;
    int height;
};

// A phone at 16:9, a desktop, a 4:3 tablet and a phone at 19.5:9.
constexpr Size SIZES[] = {{1280, 720}, {1920, 1080}, {2048, 1536}, {2340, 1080}};

TEST(EveryScreen, OpensEveryLayerOfEverySceneAtEverySizeInEveryLanguage)
{
    for (const Size& size : SIZES)
    {
        ShotWorld world(MF_RESOURCES, size.width, size.height);
        ASSERT_TRUE(world.ok());
        std::set<std::string> scenesChecked;
        for (const std::string& language : ShotLanguages())
            for (const ShotScreen& screen : ShotScreens())
            {
                const std::vector<std::string> findings = RunScreen(world, screen, language);
                if (scenesChecked.insert(screen.scene).second)
                    for (const std::string& unlisted : UnlistedLayers(screen.scene))
                        ADD_FAILURE() << unlisted;
                for (const std::string& finding : findings)
                    ADD_FAILURE() << finding;
            }
    }
}

} // namespace
} // namespace mf::shots
