// mergefront-verify: plays replays again with this build's battle code and says of each whether it is
// what it claims to be. Offline: replay files, or every .mfrp file of a folder.

#include "VerifyRun.h"
#include "VerifyService.h"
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
    "       mergefront-verify [--content DIR] [--resources DIR] --service URL --token-file FILE\n"
    "                         [--batch N] [--until-idle]\n"
    "  FILE...       replay files to verify\n"
    "  --dir         verify every .mfrp file of this folder, in name order\n"
    "  --content     folder holding TableDatas/ (default: the source tree's content)\n"
    "  --resources   the game's generated pictures and sounds (default: the build's resources)\n"
    "  --version     the game version whose replays this verifier plays\n"
    "Prints verified or rejected with the reason per file, then a summary; exits 0 when every file\n"
    "verified, 1 when one was rejected, 2 on bad arguments.\n"
    "  --service     claim the pending ranked scores of this version from the service at URL\n"
    "                (http://HOST:PORT of a node), verify each and post the verdict, until SIGINT or\n"
    "                SIGTERM (exit 0); exit 2 when the service refuses the token\n"
    "  --token-file  the file holding the operator token (never on the command line)\n"
    "  --batch       replays claimed at a time (default 8)\n"
    "  --until-idle  stop when a claim finds nothing pending\n";

} // namespace

// Arguments are read in full before any work, then the run takes one of two routes: a service URL
// leads to the claim loop, anything else to files on disk. Each route initialises its simulator
// only after its arguments have passed, so a mistyped command fails early.
int main(int argc_, char** argv_)
{
    // Both defaults are fixed when the program is built; --content and --resources replace them.
    std::string content = MF_CONTENT_DIR;
    std::string resources = MF_RESOURCE_DIR;
    std::vector<std::filesystem::path> files;
    std::string dir;
    std::string tokenFile;
    std::string batch;
    mf::verify::ServiceOptions service;
    // Before any thread starts, so that every thread leaves the stop signals to the service loop.
    mf::verify::BlockStopSignals();
    for (int i = 1; i < argc_; ++i)
    {
        const std::string_view arg = argv_[i];
        if (arg == "--help" || arg == "-h")
        {
            std::fputs(USAGE, stdout);
            return 0;
        }
        // Answered as soon as it is met, so whatever follows it is not looked at.
        if (arg == "--version")
        {
            std::printf("%s\n", engine::Platform::Version().c_str());
            return 0;
        }
        if (arg == "--until-idle")
        {
            service.untilIdle = true;
            continue;
        }
        // These options take the next argument as their value. The chain of conditionals below
        // picks the string that receives it and ends in batch, so a new option needs a place in
        // both the test and the chain; left out of the chain, its value would land in batch. The
        // ++i steps over the value, which would otherwise be read as an argument of its own.
        if (arg == "--content" || arg == "--resources" || arg == "--dir" || arg == "--service" ||
            arg == "--token-file" || arg == "--batch")
        {
            // With --dir as the last of two arguments, argc_ is 3 and i is 2, so 3 >= 3 refuses it
            // before the null that ends argv_ is taken as a value.
            if (i + 1 >= argc_)
            {
                std::fprintf(stderr, "mergefront-verify: %s needs a value\n%s", argv_[i], USAGE);
                return 2;
            }
            (arg == "--content"      ? content
             : arg == "--resources"  ? resources
             : arg == "--dir"        ? dir
             : arg == "--service"    ? service.url
             : arg == "--token-file" ? tokenFile
                                     : batch) = argv_[++i];
            continue;
        }
        // Tested after the known options, so whatever still starts with two dashes is a mistake; a
        // single dash falls through and counts as a file name.
        if (arg.starts_with("--"))
        {
            std::fprintf(stderr, "mergefront-verify: unknown option %s\n%s", argv_[i], USAGE);
            return 2;
        }
        files.emplace_back(argv_[i]);
    }
    std::string error;
    if (!service.url.empty())
    {
        service.token = mf::verify::ReadTokenFile(tokenFile, error);
        if (!batch.empty())
            service.batch = std::atoi(batch.c_str());
        // atoi gives 0 for text that is not a number, which this range refuses too. A token error
        // already in hand is kept and reported instead.
        if (error.empty() && (service.batch < 1 || service.batch > 100))
            error = "--batch takes 1 to 100";
        if (!error.empty() || !files.empty() || !dir.empty())
        {
            std::fprintf(stderr, "mergefront-verify: %s\n%s",
                         error.empty() ? "--service takes no replay files" : error.c_str(), USAGE);
            return 2;
        }
        service.gameVersion = engine::Platform::Version();
        mf::BattleSimulator runner;
        if (!runner.Initialize(content, resources, error))
        {
            std::fprintf(stderr, "mergefront-verify: %s\n", error.c_str());
            return 2;
        }
        // The loop's result becomes the exit code; an exception would otherwise end the program
        // without a message of ours or the code 2.
        try
        {
            return mf::verify::RunService(service, runner, stdout);
        }
        catch (const std::exception& e)
        {
            std::fprintf(stderr, "mergefront-verify: %s\n", e.what());
            return 2;
        }
    }
    if (!dir.empty())
    {
        const std::vector<std::filesystem::path> found = mf::verify::ReplayFilesIn(dir, error);
        if (!error.empty())
        {
            std::fprintf(stderr, "mergefront-verify: %s\n", error.c_str());
            return 2;
        }
        // The folder's files come after those named on the command line; both may be given
        // together.
        files.insert(files.end(), found.begin(), found.end());
    }
    // A folder without replays ends here too. Without this check a run over nothing would count no
    // rejection and exit 0, as if everything had verified.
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
