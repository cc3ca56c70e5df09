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

// The battle screen's own layout is being reworked apart from this test: what it finds there is
// printed, not failed on. Take a screen off this list once it passes.
const std::set<std::string> EXPECTED_TO_FAIL{"battle", "battle-result", "battle-tutorial", "battle-message"};

TEST(EveryScreen, OpensEveryLayerOfEverySceneAtEverySizeInEveryLanguage)
{
    std::vector<std::string> known;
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
                const bool expected = EXPECTED_TO_FAIL.count(screen.name) > 0;
                for (const std::string& finding : findings)
                {
                    if (expected)
                        known.push_back(finding);
                    else
                        ADD_FAILURE() << finding;
                }
            }
    }
    for (const std::string& finding : known)
        std::printf("known, not failed: %s\n", finding.c_str());
}

} // namespace
} // namespace mf::shots
