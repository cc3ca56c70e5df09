/*
 * Tests the checks run over the game's assets: parsing the atlas list, reading a PNG's size,
 * collecting sprite names from source code and from a name list, and the full run that ties them
 * together. Small inputs are written to a temporary folder, while the tests that use
 * MF_RESOURCE_DIR need the real resources to be built first. Faults in the input are collected as
 * problems, and the full run turns them into printed lines and a return value of 0 or 1.
 */
#include "AssetCheck.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{

// A folder that exists as long as the object and is then removed with everything in it. The name
// joins the process id with a counter, so test processes running side by side, and several folders
// in one process, do not collide.
class TempDir
{
public:
    TempDir()
        : _path(std::filesystem::temp_directory_path() /
                ("mf-assets-" + std::to_string(::getpid()) + "-" + std::to_string(_count++)))
    {
        std::filesystem::create_directories(_path);
    }
    ~TempDir() { std::filesystem::remove_all(_path); }
    const std::filesystem::path& path() const { return _path; }
    // Creates missing parent folders, so names such as "ui/View.cpp" work. The stream is a
    // temporary that closes at the end of its statement, so the file is complete before its path
    // is returned.
    std::filesystem::path Write(const std::string& name_, const std::string& text_) const
    {
        const auto file = _path / name_;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text_;
        return file;
    }

private:
    static inline int _count = 0;
    std::filesystem::path _path;
};

struct AtlasCase
{
    const char* text;
    std::vector<std::string> names;
    size_t problemCount;
};

TEST(AssetCheckAtlas, ReadsSpritesAndRejectsBrokenLines)
{
    // All cases are read against a 64 by 64 picture. In the second, A ends at 60 + 10 = 70 across
    // and B at 60 + 8 = 68 down, so both are refused. A sprite may carry four more numbers after
    // its rectangle, as B does in the first. A name listed twice is kept once and still counts as
    // a problem.
    const AtlasCase cases[] = {
        {"# header\nA 0 0 10 10\nB 10 0 10 10 2 2 2 2\n", {"A", "B"}, 0},
        // A sprite reaching past the picture's right edge or bottom is broken.
        {"A 60 0 10 10\nB 0 60 4 8\n", {}, 2},
        {"A 0 0\n", {}, 1},                   // too few fields
        {"A -1 0 4 4\n", {}, 1},              // negative position
        {"A 0 0 0 4\n", {}, 1},               // empty sprite
        {"A 0 0 4 4\nA 4 0 4 4\n", {"A"}, 1}, // listed twice
    };
    for (const AtlasCase& c : cases)
    {
        TempDir dir;
        std::vector<std::string> problems;
        const auto names =
            mf::AssetCheck::ReadAtlasNames(dir.Write("UI.atlas.txt", c.text), 64, 64, problems);
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), c.names) << c.text;
        EXPECT_EQ(problems.size(), c.problemCount) << c.text;
    }
    std::vector<std::string> problems;
    // A list that cannot be opened gives no names and one problem, so it is not mistaken for an
    // empty atlas.
    EXPECT_TRUE(mf::AssetCheck::ReadAtlasNames("/nonexistent/UI.atlas.txt", 64, 64, problems).empty());
    EXPECT_EQ(problems.size(), 1u);
}

TEST(AssetCheckPng, ReadsTheSizeOfTheBuiltAtlasAndRejectsOtherFiles)
{
    int width = 0, height = 0;
    ASSERT_TRUE(
        mf::AssetCheck::ReadPngSize(std::string(MF_RESOURCE_DIR) + "/Textures/Atlas/UI.png", width, height));
    EXPECT_EQ(width, 1024);
    EXPECT_GT(height, 0);
    TempDir dir;
    // The text is 28 bytes long and a PNG keeps its width and height in bytes 16 to 23, so it is
    // the wrong signature that has to give this file away.
    EXPECT_FALSE(
        mf::AssetCheck::ReadPngSize(dir.Write("fake.png", "GIF89a not a png at all....."), width, height));
    // This one begins like a PNG but ends long before the size.
    EXPECT_FALSE(mf::AssetCheck::ReadPngSize(dir.Write("short.png", "\x89PNG"), width, height));
    EXPECT_FALSE(mf::AssetCheck::ReadPngSize(dir.path() / "missing.png", width, height));
}

TEST(AssetCheckSources, FindsQuotedSpriteNamesInCodeOnly)
{
    TempDir dir;
    // "loading" and "IconLower" are quoted but left out of the expected names; neither has an
    // underscore. The names come back sorted by character code, which puts capitals first and
    // "common_tag" last, whichever file they came from.
    dir.Write("ui/View.cpp", "Sprite(*o, \"Icon_Sun\", 4, 4); Log(\"loading\"); Set(\"ImageFont_Big_\");\n"
                             "auto n = \"common_tag\"; auto m = \"IconLower\";");
    dir.Write("ui/View.h", "constexpr auto k = \"Panel_Side\";");
    dir.Write("ui/notes.txt", "\"Icon_Ignored\"");
    const auto names = mf::AssetCheck::ScanSourceSpriteNames(dir.path());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()),
              (std::vector<std::string>{"Icon_Sun", "ImageFont_Big_", "Panel_Side", "common_tag"}));
}

TEST(AssetCheckNames, ReadsOneNameALineWithoutComments)
{
    TempDir dir;
    // The input covers a title line, an empty line, spaces around a name, a comment after a name
    // and a name that is commented out.
    const auto file = dir.Write("names.txt", "# title\nIcon_A\n\n  Icon_B   # trailing\n#Icon_C\n");
    EXPECT_EQ(mf::AssetCheck::ReadNameList(file), (std::vector<std::string>{"Icon_A", "Icon_B"}));
    EXPECT_TRUE(mf::AssetCheck::ReadNameList(dir.path() / "missing.txt").empty());
}

TEST(AssetCheckRun, PassesOnTheBuildAndNamesWhatIsMissing)
{
    mf::AssetCheck::Options options;
    options.resources = MF_RESOURCE_DIR;
    options.checkTemplates = false;
    // A required name that ends in an underscore is a digit font: it asks for ten sprites, the
    // name followed by 0 to 9.
    options.requiredSprites = {"Icon_HP", "ImageFont_Damage_"};
    std::ostringstream out;
    EXPECT_EQ(mf::AssetCheck(options).Run(out), 0) << out.str();

    options.requiredSprites = {"Icon_Nowhere", "ImageFont_Nowhere_"};
    mf::AssetCheck check(options);
    std::ostringstream broken;
    EXPECT_EQ(check.Run(broken), 1);
    // One problem for the name and one for each of the ten digits.
    EXPECT_EQ(check.problems().size(), 11u) << broken.str();
    EXPECT_NE(broken.str().find("atlas: missing sprite ImageFont_Nowhere_7"), std::string::npos);
}

TEST(AssetCheckRun, ReportsAnEmptyFolder)
{
    TempDir dir;
    mf::AssetCheck::Options options;
    options.resources = dir.path();
    options.requiredSprites = {"Icon_HP"};
    // One run reports both the unreadable tables and the missing picture, so the check goes on
    // after its first problem.
    mf::AssetCheck check(options);
    std::ostringstream out;
    EXPECT_EQ(check.Run(out), 1);
    EXPECT_NE(out.str().find("cannot read the resource and sound tables"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("atlas: missing or unreadable picture"), std::string::npos) << out.str();
}

} // namespace
