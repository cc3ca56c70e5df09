// mergefront-assetcheck: checks a built resource folder against the tables and the UI atlas.

#include "AssetCheck.h"

#include <cstring>
#include <iostream>
#include <string>

namespace
{

void PrintHelp()
{
    std::cout
        << "usage: mergefront-assetcheck RESOURCES_DIR [--sprites FILE] [--sources DIR]... [--no-templates]\n"
           "Checks that every resource row's path exists (a file with a known extension, or an\n"
           "object template the game registers), that every sound row has its clip and that every\n"
           "required sprite is in the UI atlas. Prints one line per missing piece; exit 1 if any.\n"
           "  --sprites FILE  sprite names the game needs, one a line (default: the list in content/art)\n"
           "  --sources DIR   also require every sprite name quoted in the C++ sources below DIR\n"
           "  --no-templates  skip the rows below Prefabs/ (templates registered by scenes)\n";
}

} // namespace

// Returns 2 for wrong arguments or an empty sprite list, otherwise the result of the check itself.
int main(int argc_, char** argv_)
{
    // The first argument is always the resource folder, so help is recognised only in its place. A
    // call without arguments prints the same text but counts as an error.
    if (argc_ < 2 || std::strcmp(argv_[1], "--help") == 0 || std::strcmp(argv_[1], "-h") == 0)
    {
        PrintHelp();
        return argc_ < 2 ? 2 : 0;
    }
    mf::AssetCheck::Options options;
    options.resources = argv_[1];
    // The build supplies this path as a macro; --sprites replaces it, while each --sources adds
    // one more folder.
    std::string spriteList = MF_DEFAULT_SPRITE_LIST;
    std::vector<std::string> sources;
    for (int i = 2; i < argc_; ++i)
    {
        const bool hasValue = i + 1 < argc_;
        if (std::strcmp(argv_[i], "--sprites") == 0 && hasValue)
            spriteList = argv_[++i];
        else if (std::strcmp(argv_[i], "--sources") == 0 && hasValue)
            sources.emplace_back(argv_[++i]);
        else if (std::strcmp(argv_[i], "--no-templates") == 0)
            options.checkTemplates = false;
        else
        {
            std::cerr << "mergefront-assetcheck: unknown or incomplete argument '" << argv_[i]
                      << "' (see --help)\n";
            return 2;
        }
    }
    options.requiredSprites = mf::AssetCheck::ReadNameList(spriteList);
    // An empty list would let the atlas pass without a single sprite being looked for. A file that
    // cannot be opened ends here too. The test comes before the scanned names are added, so
    // --sources cannot stand in for the list.
    if (options.requiredSprites.empty())
    {
        std::cerr << "mergefront-assetcheck: no sprite names in " << spriteList << "\n";
        return 2;
    }
    // Names are appended without comparing, so one that is both listed and quoted in the sources
    // is checked, and if missing reported, more than once.
    for (const std::string& dir : sources)
        for (const std::string& name : mf::AssetCheck::ScanSourceSpriteNames(dir))
            options.requiredSprites.push_back(name);
    return mf::AssetCheck(std::move(options)).Run(std::cout);
}
