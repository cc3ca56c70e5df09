// The asset cache: lookup by path without extension, caching of hits and of failures, refused
// paths, the PNG size reader and object templates.

#include "EngineTestSupport.h"
#include "engine/Engine.h"
#include "engine/assets/PngHeader.h"
#include "engine/assets/ResourcePath.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using enginetest::LogCapture;
namespace fs = std::filesystem;

namespace
{

// The first 24 bytes of a PNG of the given size; enough for the size reader.
std::string PngHeaderBytes(uint32_t width_, uint32_t height_)
{
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    // Appends a value with its highest byte first, the order PNG uses: 320 becomes 00 00 01 40.
    auto put = [&bytes](uint32_t v_)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((v_ >> shift) & 0xFF));
    };
    // The length of the IHDR data: two sizes of four bytes each and the five bytes added last.
    put(13);
    bytes += "IHDR";
    put(width_);
    put(height_);
    // The explicit length is needed because a plain literal would stop at the first zero byte and
    // add two bytes instead of five.
    bytes += std::string("\x08\x06\x00\x00\x00", 5); // depth, colour type, methods
    return bytes;
}

// Gives each test a fresh resource root on disk and an engine that reads from it.
class AssetsTest : public ::testing::Test
{
protected:
    // The process id keeps test processes that run side by side out of each other's directory.
    // Leftovers of an earlier run with the same id are removed first.
    AssetsTest() : root(fs::temp_directory_path() / ("mf-assets-" + std::to_string(::getpid())))
    {
        fs::remove_all(root);
        fs::create_directories(root / "TableDatas");
        fs::create_directories(root / "Textures");
        engine::EngineOptions options;
        options.resourceRoot = root.string();
        engine = std::make_unique<engine::Engine>(std::move(options));
    }
    ~AssetsTest() override
    {
        // The engine goes before the directory, so it never outlives its resource root.
        engine.reset();
        fs::remove_all(root);
    }
    void Write(const std::string& relative_, const std::string& bytes_)
    {
        // The temporary stream closes at the end of the statement, so the next load sees the full
        // content. The parent directory must exist already, since a stream does not create it.
        std::ofstream(root / relative_, std::ios::binary) << bytes_;
    }
    engine::Assets& assets() { return engine->GetAssets(); }

    fs::path root;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(AssetsTest, TextIsFoundByPathWithoutExtensionAndCached)
{
    Write("TableDatas/TableInfo.json", "\xEF\xBB\xBF{\"a\":1}");
    const auto first = assets().LoadText("TableDatas/TableInfo");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, "{\"a\":1}") << "the byte order mark is dropped";

    Write("TableDatas/TableInfo.json", "changed");
    // Compares the returned pointers, not the text: the file already says "changed", so an equal
    // pointer can only come from the cache.
    EXPECT_EQ(assets().LoadText("TableDatas/TableInfo"), first) << "a second load is served from the cache";
    assets().ClearCache();
    EXPECT_EQ(*assets().LoadText("TableDatas/TableInfo"), "changed");
}

TEST_F(AssetsTest, JsonWinsOverPlainTextOfTheSameName)
{
    Write("notes.txt", "plain");
    EXPECT_EQ(*assets().LoadText("notes"), "plain");
    Write("both.txt", "plain");
    // As "notes" shows, a .txt is found when it stands alone; the .json beside it must take
    // precedence.
    Write("both.json", "[]");
    EXPECT_EQ(*assets().LoadText("both"), "[]");
}

TEST_F(AssetsTest, FailedLoadIsReportedOnceAndCachedAsNothing)
{
    LogCapture log;
    EXPECT_EQ(assets().LoadText("TableDatas/Missing"), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(log.Contains("TableDatas/Missing"));

    // The file now exists, so a second try on disk would succeed. Null shows that the failure
    // itself is remembered, and the unchanged error count shows that repeating it is silent.
    Write("TableDatas/Missing.json", "{}");
    EXPECT_EQ(assets().LoadText("TableDatas/Missing"), nullptr) << "not tried again";
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(AssetsTest, PathsThatCouldLeaveTheRootAreRefused)
{
    fs::create_directories(root / "inner");
    Write("secret.json", "{}");
    // Moving the root down one level leaves secret.json really present just above it, so
    // "../secret" would load if the path were followed.
    engine->GetAssets().SetRoot((root / "inner").string());
    LogCapture log;
    for (const char* path :
         {"../secret", "a/../../secret", "/etc/passwd", "C:/x", "a\\..\\b", "", "a//b", "./a"})
    {
        EXPECT_EQ(assets().LoadText(path), nullptr) << path;
        // Check gives a non-empty result for a refused path and an empty one for an accepted path,
        // and it must agree with what LoadText does.
        EXPECT_FALSE(engine::ResourcePath::Check(path).empty()) << path;
    }
    EXPECT_TRUE(log.Contains("refused"));
    EXPECT_TRUE(engine::ResourcePath::Check("Textures/Cards/card_01").empty());
    EXPECT_TRUE(engine::ResourcePath::Check("a..b/c").empty()) << "dots inside a name are fine";
}

TEST_F(AssetsTest, EmptyRootIsTheWorkingDirectoryNotTheFileSystemRoot)
{
    Write("secret.json", "{}");
    // If the tests ran in "/", the relative path would rightly reach the file and the check below
    // would mean nothing.
    ASSERT_NE(fs::current_path(), fs::path("/"));
    assets().SetRoot("");
    LogCapture log;
    // Without a root, "tmp/..." must not turn into "/tmp/...".
    EXPECT_EQ(assets().LoadText((root / "secret").relative_path().string()), nullptr);
}

TEST_F(AssetsTest, TextureWithoutBackEndKnowsItsSizeFromTheHeader)
{
    // Zeros stand where the image data would be, so the size can only come from the header.
    Write("Textures/logo.png", PngHeaderBytes(320, 200) + std::string(64, '\0'));
    const auto texture = assets().LoadTexture("Textures/logo");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 320);
    EXPECT_EQ(texture->Height(), 200);
    EXPECT_EQ(assets().LoadTexture("Textures/logo"), texture);
}

TEST_F(AssetsTest, BrokenPngIsAFailedLoad)
{
    LogCapture log;
    // The extension is right, so the file is found and then fails while its content is read.
    Write("Textures/fake.png", "not a picture at all, just some text");
    EXPECT_EQ(assets().LoadTexture("Textures/fake"), nullptr);
    EXPECT_TRUE(log.Contains("PNG"));
}

TEST(PngHeaderTest, RejectsWhatIsNotASanePngHeader)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool valid;
    };
    std::string wrongChunk = PngHeaderBytes(4, 4);
    // The chunk type starts at offset 12, after eight signature bytes and four length bytes.
    wrongChunk.replace(12, 4, "IDAT");
    std::string badSignature = PngHeaderBytes(4, 4);
    badSignature[1] = 'Q';
    // A side may run from 1 to 0x7FFFFFFF; 0x80000000 is one more and no longer fits a signed
    // 32-bit integer. The height ends at byte 24, so 23 bytes are one too few.
    const Case cases[] = {
        {"valid", PngHeaderBytes(1, 1), true},
        {"largest", PngHeaderBytes(0x7FFFFFFF, 1), true},
        {"zero width", PngHeaderBytes(0, 5), false},
        {"zero height", PngHeaderBytes(5, 0), false},
        {"too wide", PngHeaderBytes(0x80000000u, 1), false},
        {"first chunk not IHDR", wrongChunk, false},
        {"bad signature", badSignature, false},
        {"truncated", PngHeaderBytes(4, 4).substr(0, 23), false},
    };
    for (const Case& c : cases)
    {
        const auto size =
            engine::PngHeader::Parse(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(size.has_value(), c.valid) << c.what;
    }
}

TEST_F(AssetsTest, AudioClipWithoutBackEndKnowsItsFile)
{
    // Four bytes are no playable sound; the load still succeeds because without a back end only
    // the path is kept.
    Write("clip.wav", "RIFF");
    const auto clip = assets().LoadAudioClip("clip");
    ASSERT_TRUE(clip);
    EXPECT_EQ(fs::path(clip->Path()).filename(), "clip.wav");
    LogCapture log;
    EXPECT_EQ(assets().LoadAudioClip("nothing"), nullptr);
    EXPECT_TRUE(log.Contains(".ogg"));
}

TEST_F(AssetsTest, TemplatesMakeANewTreeEachTime)
{
    assets().RegisterTemplate("Prefabs/Unit",
                              [](engine::Object* parent_)
                              {
                                  engine::Object* unit = engine::Object::Create("Unit", parent_);
                                  engine::Object::Create("Shadow", unit);
                                  return unit;
                              });
    engine::Object* board = engine::Object::Create("Board");
    engine::Object* a = assets().Instantiate("Prefabs/Unit", board);
    engine::Object* b = assets().Instantiate("Prefabs/Unit", board);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Only direct children count: each Shadow sits one level deeper, under its own Unit.
    EXPECT_EQ(board->childCount(), 2u);
    EXPECT_NE(a->FindChild("Shadow"), nullptr);
}

TEST_F(AssetsTest, TemplateBuilderThatIgnoresTheParentIsStillParented)
{
    // This builder makes a scene root, so Instantiate has to move the result under the requested
    // parent itself.
    assets().RegisterTemplate("Prefabs/Loose",
                              [](engine::Object*) { return engine::Object::Create("Loose"); });
    engine::Object* parent = engine::Object::Create("Parent");
    EXPECT_EQ(assets().Instantiate("Prefabs/Loose", parent)->parent(), parent);
}

TEST_F(AssetsTest, MissingTemplateIsReportedOnceUntilRegistered)
{
    LogCapture log;
    EXPECT_EQ(assets().Instantiate("Prefabs/Nope"), nullptr);
    EXPECT_EQ(assets().Instantiate("Prefabs/Nope"), nullptr);
    EXPECT_EQ(log.errors.size(), 1u);
    assets().RegisterTemplate("Prefabs/Nope",
                              [](engine::Object* p_) { return engine::Object::Create("N", p_); });
    // Registering also lifts the remembered failure; otherwise the name would stay null for good.
    EXPECT_NE(assets().Instantiate("Prefabs/Nope"), nullptr);
    assets().RegisterTemplate("../escape",
                              [](engine::Object* p_) { return engine::Object::Create("E", p_); });
    // Template names obey the same path rules as files, so this registration is dropped.
    EXPECT_FALSE(assets().HasTemplate("../escape"));
}

} // namespace
