// The last battles' replays in the data folder: the newest twenty stay, in the order they came.

#include "app/ReplayStore.h"

#include "tests/support/ScopedLogCapture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace mf::test
{
namespace
{

class ReplayStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::remove_all(folder);
        ReplayStore::instance().SetDataFolder(folder.string());
    }
    void TearDown() override
    {
        ReplayStore::instance().Reset();
        std::filesystem::remove_all(folder);
    }
    static std::vector<std::uint8_t> Read(const std::filesystem::path& path_)
    {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mf-replays-" + std::to_string(::getpid()));
};

TEST_F(ReplayStoreTest, KeepsTheNewestTwentyInTheOrderTheyCame)
{
    // Files that are not the store's own stay where they are and are not counted.
    std::filesystem::create_directories(folder / ReplayStore::FOLDER);
    std::ofstream(folder / ReplayStore::FOLDER / "shared-with-a-friend.mfrp") << "x";
    for (std::uint8_t i = 1; i <= 23; ++i)
        ASSERT_TRUE(ReplayStore::instance().Keep({i, i}));
    const std::vector<std::filesystem::path> kept = ReplayStore::instance().List();
    ASSERT_EQ(kept.size(), ReplayStore::KEPT_REPLAYS);
    EXPECT_EQ(kept.front().filename(), "000004.mfrp");
    EXPECT_EQ(kept.back().filename(), "000023.mfrp");
    EXPECT_EQ(Read(kept.front()), (std::vector<std::uint8_t>{4, 4}));
    EXPECT_EQ(Read(kept.back()), (std::vector<std::uint8_t>{23, 23}));
    EXPECT_TRUE(std::filesystem::exists(folder / ReplayStore::FOLDER / "shared-with-a-friend.mfrp"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(folder / ReplayStore::FOLDER))
        ++files;
    EXPECT_EQ(files, ReplayStore::KEPT_REPLAYS + 1); // no temporary file left behind
}

TEST_F(ReplayStoreTest, NothingIsKeptWithoutAFolderOrAReplayAndAFailedWriteIsLogged)
{
    EXPECT_FALSE(ReplayStore::instance().Keep({}));
    ReplayStore::instance().Reset();
    EXPECT_FALSE(ReplayStore::instance().Keep({1}));
    EXPECT_TRUE(ReplayStore::instance().List().empty());
    // The data folder is a file: the replays folder cannot be made.
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "file") << "x";
    ReplayStore::instance().SetDataFolder((folder / "file").string());
    ScopedLogCapture log;
    EXPECT_FALSE(ReplayStore::instance().Keep({1}));
    EXPECT_TRUE(log.HasError("ReplayStore::Keep")) << log.ErrorText();
}

} // namespace
} // namespace mf::test
