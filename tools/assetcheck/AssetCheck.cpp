/*
 * Compares a built resource folder with the game's tables and its UI atlas, and gathers each
 * problem as a line of text instead of stopping at the first. Run loads the tables, notes which
 * template rows are registered, then lets the resource, sound and atlas passes add to one shared
 * problem list and one counter. The resource and sound passes read rows owned by the TableManager
 * singleton, so they must run between its Initialize and UnInitialize. The static readers use no
 * object state, which lets a caller build the list of required sprites before there is a check to
 * run.
 */
#include "AssetCheck.h"

#include "engine/assets/Assets.h"
#include "tables/ResourceTables.h"
#include "tables/TableManager.h"
#include "tables/TextSource.h"
#include "ui/UITemplates.h"

#include <array>
#include <cstdint>
#include <fmt/format.h>
#include <fstream>
#include <regex>
#include <sstream>

namespace mf
{
namespace
{

// Object templates live below this folder; every other row names a file.
constexpr std::string_view TEMPLATE_PREFIX = "Prefabs/";
// Row paths carry no extension, so these are tried in turn and the first file found is enough. The
// message for a missing resource spells out the same five; change both together.
constexpr std::array<std::string_view, 5> FILE_EXTENSIONS = {".png", ".wav", ".ogg", ".json", ".txt"};
// Unlike row paths, the two atlas paths are complete, extension included, and are opened directly
// below the resource folder.
constexpr std::string_view ATLAS_PICTURE = "Textures/Atlas/UI.png";
constexpr std::string_view ATLAS_DESCRIPTION = "Textures/Atlas/UI.atlas.txt";

} // namespace

AssetCheck::AssetCheck(Options options_) : _options(std::move(options_)) {}

// For the path Textures/Logo this looks for Textures/Logo.png first, then the other extensions. A
// path that IsSafeResourcePath refuses never reaches the disk and is reported like a missing file.
bool AssetCheck::_HasFile(const std::string& path_) const
{
    if (!IsSafeResourcePath(path_))
        return false;
    for (std::string_view extension : FILE_EXTENSIONS)
    {
        std::error_code error;
        // With the error code overload, a place that cannot be read counts as "not there" instead
        // of throwing and ending the whole check. A folder of that name does not count either.
        if (std::filesystem::is_regular_file(_options.resources / (path_ + std::string(extension)), error))
            return true;
    }
    return false;
}

int AssetCheck::Run(std::ostream& out_)
{
    // Problems of an earlier Run are dropped, so the summary and the result speak of this one
    // alone.
    _problems.clear();
    const TextSource directory = DirectoryTextSource(_options.resources);
    TableManager::instance().Initialize(directory);
    // The templates the game registers at start-up, on an asset store of our own (no scene needed).
    engine::Assets assets(_options.resources.string());
    RegisterUITemplates(assets);
    int checked = 0;
    // Without both tables no row can be checked, so this is one problem and the row passes are
    // left out. The atlas needs no table and is still checked below.
    if (TableManager::instance().resourceTable() == nullptr ||
        TableManager::instance().soundTable() == nullptr)
        _problems.push_back(
            fmt::format("tables: cannot read the resource and sound tables below {0}/TableDatas",
                        _options.resources.string()));
    else
    {
        // The asset store is local to Run, so the registered template paths are copied into
        // _templates, where _CheckResources can look them up.
        for (const ITableInfo* info : TableManager::instance().resourceTable()->GetInfos())
        {
            const auto* row = static_cast<const ResourceTableInfo*>(info);
            // Searching backwards from position 0 can only match at the very start, so this is a
            // "starts with" test: Prefabs/Foo passes, UI/Prefabs/Foo does not.
            if (row->path().rfind(TEMPLATE_PREFIX, 0) == 0 && assets.HasTemplate(row->path()))
                _templates.insert(row->path());
        }
        _CheckResources(checked);
        _CheckSounds(checked);
    }
    _CheckAtlas(checked);
    TableManager::instance().UnInitialize();
    for (const std::string& problem : _problems)
        out_ << problem << "\n";
    // The second number counts problem lines, not failed pieces. Bad lines in the atlas
    // description add problems without adding to the checked count, so it can be the larger one.
    out_ << fmt::format("{0} assets checked, {1} missing or broken\n", checked, _problems.size());
    return _problems.empty() ? 0 : 1;
}

void AssetCheck::_CheckResources(int& checked_)
{
    for (const ITableInfo* info : TableManager::instance().resourceTable()->GetInfos())
    {
        const auto* row = static_cast<const ResourceTableInfo*>(info);
        const std::string& path = row->path();
        if (path.rfind(TEMPLATE_PREFIX, 0) == 0)
        {
            // Skipped before the counter goes up, so the summary does not claim template rows that
            // nobody looked at.
            if (!_options.checkTemplates)
                continue;
            ++checked_;
            if (_templates.count(path) == 0)
                _problems.push_back(
                    fmt::format("resource {0}: no template registered for {1}", row->id(), path));
            continue;
        }
        ++checked_;
        if (!_HasFile(path))
            _problems.push_back(fmt::format(
                "resource {0}: missing file {1} (.png, .wav, .ogg, .json or .txt)", row->id(), path));
    }
}

// Run calls this only when both tables were read; the resource table is used here without a null
// test.
void AssetCheck::_CheckSounds(int& checked_)
{
    const ResourceTable& resources = *TableManager::instance().resourceTable();
    for (const ITableInfo* info : TableManager::instance().soundTable()->GetInfos())
    {
        const auto* row = static_cast<const SoundTableInfo*>(info);
        ++checked_;
        // A sound names its clip through a resource row. An empty path is taken to mean that the
        // id has no such row, which gets its own message because the mend is in the tables and not
        // among the files.
        const std::string& path = resources.GetFullRelativePath(row->resourceID());
        if (path.empty())
            _problems.push_back(fmt::format("sound {0}: resource {1} has no row in the resource table",
                                            row->GetID(), row->resourceID()));
        else if (!_HasFile(path))
            _problems.push_back(fmt::format("sound {0}: missing clip {1}", row->GetID(), path));
    }
}

void AssetCheck::_CheckAtlas(int& checked_)
{
    ++checked_;
    int width = 0, height = 0;
    const std::filesystem::path picture = _options.resources / std::string(ATLAS_PICTURE);
    // The description's rectangles can only be judged against the picture's size. Without it the
    // pass ends with this one problem instead of naming every sprite as missing.
    if (!ReadPngSize(picture, width, height))
    {
        _problems.push_back(fmt::format("atlas: missing or unreadable picture {0}", ATLAS_PICTURE));
        return;
    }
    // If the description cannot be opened the set is empty, so that problem is followed by one for
    // each required sprite.
    const std::set<std::string> names =
        ReadAtlasNames(_options.resources / std::string(ATLAS_DESCRIPTION), width, height, _problems);
    for (const std::string& name : _options.requiredSprites)
    {
        // A required name "Digit_" is looked up as Digit_0 to Digit_9 and counts as ten pieces; a
        // name without the final underscore goes through the loop once, unchanged.
        const bool digits = !name.empty() && name.back() == '_';
        for (int digit = 0; digit < (digits ? 10 : 1); ++digit)
        {
            const std::string sprite = digits ? name + static_cast<char>('0' + digit) : name;
            ++checked_;
            if (names.count(sprite) == 0)
                _problems.push_back(fmt::format("atlas: missing sprite {0}", sprite));
        }
    }
}

// The first 24 bytes are enough: 8 of signature, 4 of chunk length, the chunk type at 12, the
// width at 16 and the height at 20. A shorter file fails the read.
bool AssetCheck::ReadPngSize(const std::filesystem::path& file_, int& width_, int& height_)
{
    std::ifstream in(file_, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()))
        return false;
    static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(SIGNATURE), std::end(SIGNATURE), head.begin()) ||
        std::string_view(reinterpret_cast<const char*>(head.data() + 12), 4) != "IHDR")
        return false;
    // PNG numbers have the highest byte first: 00 00 04 00 is 4 << 8 = 1024. The first byte is
    // widened to unsigned because shifting it by 24 could reach an int's sign bit; a size that
    // large turns negative and fails the last test.
    const auto be32 = [&](size_t at_)
    {
        return static_cast<int>((uint32_t{head[at_]} << 24) | (head[at_ + 1] << 16) | (head[at_ + 2] << 8) |
                                head[at_ + 3]);
    };
    width_ = be32(16);
    height_ = be32(20);
    return width_ > 0 && height_ > 0;
}

// Each line holds a name, x, y, width and height, parted by blanks; further fields are ignored. A
// bad line is reported and left out, and reading goes on.
std::set<std::string> AssetCheck::ReadAtlasNames(const std::filesystem::path& file_, int atlasWidth_,
                                                 int atlasHeight_, std::vector<std::string>& problems_)
{
    std::set<std::string> names;
    std::ifstream in(file_);
    if (!in)
    {
        problems_.push_back(fmt::format("atlas: missing description {0}", file_.filename().string()));
        return names;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        // Blank and comment lines are counted too, so the number in a message is the one an editor
        // shows.
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name;
        int x = -1, y = -1, w = 0, h = 0;
        // A sprite may touch the edge: in a 512 wide picture x 448 with width 64 ends at 512 and
        // passes, while x 449 ends at 513 and is refused.
        if (!(fields >> name >> x >> y >> w >> h) || x < 0 || y < 0 || w <= 0 || h <= 0 ||
            x + w > atlasWidth_ || y + h > atlasHeight_)
        {
            problems_.push_back(fmt::format("atlas: line {0} is not a sprite inside the {1}x{2} picture: {3}",
                                            number, atlasWidth_, atlasHeight_, line));
            continue;
        }
        // The name stays in the set after a repeat, so a sprite listed twice is reported for that
        // but not as missing as well.
        if (!names.insert(name).second)
            problems_.push_back(fmt::format("atlas: sprite {0} is listed twice (line {1})", name, number));
    }
    return names;
}

// The pattern spans the whole literal from quote to quote: "Icon_Sword" is taken,
// "Textures/Icon_Sword" is not. The first group is the name without its quotes.
std::set<std::string> AssetCheck::ScanSourceSpriteNames(const std::filesystem::path& root_)
{
    // The game names its sprites with these prefixes (digit sprites end in '_' and take a digit).
    static const std::regex literal(
        R"re("((Icon|Card|Btn|Panel|Tile|ImageFont|Gauge|Move)_[A-Za-z0-9_]*|common_[a-z_]+|gauge_(bg|fill)|slim_bar|particle_dot|spinner|white)")re");
    std::set<std::string> names;
    std::error_code error;
    // Opening and stepping both report through the error code, so a missing root gives an empty
    // set and a failed step ends the walk with the names found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        const std::string extension = it->path().extension().string();
        if (!it->is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        std::ifstream in(it->path());
        // The matches point into this string, so it has to stay alive and unchanged until the loop
        // below is done.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto match = std::sregex_iterator(text.begin(), text.end(), literal);
             match != std::sregex_iterator(); ++match)
            names.insert((*match)[1].str());
    }
    return names;
}

std::vector<std::string> AssetCheck::ReadNameList(const std::filesystem::path& file_)
{
    std::vector<std::string> names;
    std::ifstream in(file_);
    std::string line;
    while (std::getline(in, line))
    {
        // With no '#' the position is npos and the whole line is kept. "Icon_Gold # shop" gives
        // Icon_Gold; a line that is blank or all comment gives nothing. Order and repeats are
        // kept, and a file that cannot be opened gives an empty list.
        const size_t hash = line.find('#');
        std::istringstream fields(line.substr(0, hash));
        std::string name;
        if (fields >> name)
            names.push_back(name);
    }
    return names;
}

} // namespace mf
