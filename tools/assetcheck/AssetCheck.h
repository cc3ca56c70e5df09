#pragma once
// The asset check: after a build, every resource row's path is there (a picture, a sound or a
// registered object template), every sound row has its clip, and every sprite name the game asks
// for is in the UI atlas. It names each missing piece.

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace mf
{

class AssetCheck
{
public:
    struct Options
    {
        std::filesystem::path resources;
        // Sprite names to find in the atlas; a name ending in '_' stands for the ten digit sprites.
        std::vector<std::string> requiredSprites;
        // Template rows (paths below Prefabs/) are skipped, for builds whose scenes register more
        // templates than the UI layer does.
        bool checkTemplates = true;
    };

    explicit AssetCheck(Options options_);

    // Writes one line per problem and a summary; 0 when everything is there, 1 otherwise.
    int Run(std::ostream& out_);
    const std::vector<std::string>& problems() const { return _problems; }

    // The sprite names of an atlas description file, or nothing with a problem when it is unreadable.
    static std::set<std::string> ReadAtlasNames(const std::filesystem::path& file_, int atlasWidth_,
                                                int atlasHeight_, std::vector<std::string>& problems_);
    // The size of a PNG from its header; false when the file is not a PNG.
    static bool ReadPngSize(const std::filesystem::path& file_, int& width_, int& height_);
    // Sprite names in quoted literals of C++ sources below root_ (the name patterns the game uses).
    static std::set<std::string> ScanSourceSpriteNames(const std::filesystem::path& root_);
    // One name a line; '#' starts a comment.
    static std::vector<std::string> ReadNameList(const std::filesystem::path& file_);

private:
    void _CheckResources(int& checked_);
    void _CheckSounds(int& checked_);
    void _CheckAtlas(int& checked_);
    bool _HasFile(const std::string& path_) const;

    Options _options;
    std::vector<std::string> _problems;
    std::set<std::string> _templates;
};

} // namespace mf
