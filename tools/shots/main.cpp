// shots: every screen of the game offscreen, as PNG files, with what the screen checks found.
//   shots [--all] [--screen NAME]... [--size WxH]... [--lang CODE]... --out DIR [--resources DIR]
//   shots --list
// --all takes every screen at the four sizes in the four languages; without it the defaults are
// every screen at 1280x720 in English. Files go to DIR/WxH/CODE/NAME.png. The exit code is 1 when a
// check found something (each finding is printed), 2 for a bad argument.

#include "ShotRunner.h"
#include "ShotScreens.h"
#include "ShotWorld.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{

constexpr const char* USAGE =
    "usage: shots [--all] [--screen NAME]... [--size WxH]... [--lang CODE]... --out DIR [--resources DIR]\n"
    "       shots --list\n";

const std::vector<std::pair<int, int>> ALL_SIZES{{1280, 720}, {1920, 1080}, {2048, 1536}, {2340, 1080}};

} // namespace

int main(int argc, char** argv)
{
    std::string resources = MF_RESOURCE_DIR;
    std::string out;
    std::vector<std::string> names, languages;
    std::vector<std::pair<int, int>> sizes;
    bool all = false;
    for (int i = 1; i < argc; ++i)
    {
        const bool more = i + 1 < argc;
        int width = 0, height = 0;
        if (std::strcmp(argv[i], "--list") == 0)
        {
            for (const mf::shots::ShotScreen& screen : mf::shots::ShotScreens())
                std::printf("%s\t%s\n", screen.name.c_str(), screen.scene.c_str());
            return 0;
        }
        if (std::strcmp(argv[i], "--all") == 0)
            all = true;
        else if (std::strcmp(argv[i], "--out") == 0 && more)
            out = argv[++i];
        else if (std::strcmp(argv[i], "--resources") == 0 && more)
            resources = argv[++i];
        else if (std::strcmp(argv[i], "--screen") == 0 && more && mf::shots::FindShotScreen(argv[i + 1]))
            names.push_back(argv[++i]);
        else if (std::strcmp(argv[i], "--lang") == 0 && more)
            languages.push_back(argv[++i]);
        else if (std::strcmp(argv[i], "--size") == 0 && more &&
                 std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 && width > 0 && height > 0)
        {
            sizes.emplace_back(width, height);
            ++i;
        }
        else
        {
            std::fprintf(stderr, "shots: unknown or incomplete argument %s\n%s", argv[i], USAGE);
            return 2;
        }
    }
    if (out.empty())
    {
        std::fputs(USAGE, stderr);
        return 2;
    }
    if (sizes.empty())
        sizes = all ? ALL_SIZES : std::vector<std::pair<int, int>>{{1280, 720}};
    if (languages.empty())
        languages = all ? mf::shots::ShotLanguages() : std::vector<std::string>{"en"};
    if (names.empty())
        for (const mf::shots::ShotScreen& screen : mf::shots::ShotScreens())
            names.push_back(screen.name);

    size_t findings = 0;
    for (const auto& [width, height] : sizes)
    {
        mf::shots::ShotWorld world(resources, width, height);
        if (!world.ok())
            return 1;
        for (const std::string& language : languages)
        {
            const std::filesystem::path dir = std::filesystem::path(out) /
                                              (std::to_string(width) + "x" + std::to_string(height)) /
                                              language;
            std::filesystem::create_directories(dir);
            for (const std::string& name : names)
            {
                const mf::shots::ShotScreen& screen = *mf::shots::FindShotScreen(name);
                for (const std::string& finding :
                     mf::shots::RunScreen(world, screen, language, (dir / (name + ".png")).string()))
                {
                    std::printf("%s\n", finding.c_str());
                    ++findings;
                }
            }
        }
    }
    std::printf("%zu findings\n", findings);
    return findings == 0 ? 0 : 1;
}
