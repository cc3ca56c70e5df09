// mergefront-verify: plays replays again with this build's battle code and says of each whether it is
// what it claims to be. Offline: replay files, or every .mfrp file of a folder.

#include "VerifyRun.h"
#include "engine/platform/Platform.h"
#include "game/sim/BattleSimulator.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace
{

constexpr const char* USAGE =
    "usage: mergefront-verify [--content DIR] [--resources DIR] (--dir DIR | FILE...)\n"
    "  FILE...       replay files to verify\n"
    "  --dir         verify every .mfrp file of this folder, in name order\n"
    "  --content     folder holding TableDatas/ (default: the source tree's content)\n"
    "  --resources   the game's generated pictures and sounds (default: the build's resources)\n"
    "  --version     the game version whose replays this verifier plays\n"
    "Prints verified or rejected with the reason per file, then a summary; exits 0 when every file\n"
    "verified, 1 when one was rejected, 2 on bad arguments.\n";

} // namespace

int main(int argc_, char** argv_)
{
    std::string content = MF_CONTENT_DIR;
    std::string resources = MF_RESOURCE_DIR;
    std::vector<std::filesystem::path> files;
    std::string dir;
    for (int i = 1; i < argc_; ++i)
    {
        const std::string_view arg = argv_[i];
        if (arg == "--help" || arg == "-h")
        {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (arg == "--version")
        {
            std::printf("%s\n", engine::Platform::Version().c_str());
            return 0;
        }
        if (arg == "--content" || arg == "--resources" || arg == "--dir")
        {
            if (i + 1 >= argc_)
            {
                std::fprintf(stderr, "mergefront-verify: %s needs a value\n%s", argv_[i], USAGE);
                return 2;
            }
            (arg == "--content" ? content : arg == "--resources" ? resources : dir) = argv_[++i];
            continue;
        }
        if (arg.starts_with("--"))
        {
            std::fprintf(stderr, "mergefront-verify: unknown option %s\n%s", argv_[i], USAGE);
            return 2;
        }
        files.emplace_back(argv_[i]);
    }
    std::string error;
    if (!dir.empty())
    {
        const std::vector<std::filesystem::path> found = mf::verify::ReplayFilesIn(dir, error);
        if (!error.empty())
        {
            std::fprintf(stderr, "mergefront-verify: %s\n", error.c_str());
            return 2;
        }
        files.insert(files.end(), found.begin(), found.end());
    }
    if (files.empty())
    {
        std::fprintf(stderr, "mergefront-verify: no replay files given\n%s", USAGE);
        return 2;
    }
    mf::BattleSimulator runner;
    if (!runner.Initialize(content, resources, error))
    {
        std::fprintf(stderr, "mergefront-verify: %s\n", error.c_str());
        return 2;
    }
    const mf::verify::Summary summary = mf::verify::VerifyFiles(files, runner, stdout);
    return summary.rejected == 0 ? 0 : 1;
}
