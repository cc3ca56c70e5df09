// Secrets on disk: private to the user, replaced whole, never read through a link.
#include "services/backend_client/PrivateFile.h"

#include "tests/support/ServiceCalls.h"
#include "tests/support/ServiceProcess.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace services::test
{

using namespace testsupport;

namespace
{

// Returns 0 when the path cannot be examined, so a missing file fails the comparison with the
// expected mode.
unsigned ModeOf(const std::string& path_)
{
    struct stat info
    {
    };
    return stat(path_.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

} // namespace

TEST(PrivateFileTest, WritesPrivatelyIntoANewFolderAndReplacesWhole)
{
    TempFolder folder;
    // The folder "deeper" does not exist yet; Write has to create it, and with access for the
    // owner alone.
    std::string path = folder.path() + "/deeper/secret";
    std::string error;
    ASSERT_TRUE(PrivateFile::Write(path, "first", error)) << error;
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ModeOf(folder.path() + "/deeper"), 0700u);
    ASSERT_TRUE(PrivateFile::Write(path, "second", error)) << error;
    EXPECT_EQ(PrivateFile::Read(path, error).value_or(""), "second");
    // No temporary file may stay beside the target, since it would hold a second copy of the
    // secret.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_TRUE(PrivateFile::Remove(path));
    // Removing a file that is already gone counts as success, so callers need not check first.
    EXPECT_TRUE(PrivateFile::Remove(path));
    EXPECT_FALSE(PrivateFile::Read(path, error).has_value());
    EXPECT_EQ(error, "") << "a missing file is not an error";
}

TEST(PrivateFileTest, ReadingNarrowsAnOpenFileAndRefusesLinksAndHugeFiles)
{
    TempFolder folder;
    // The files here are made with ofstream, which does not create folders as Write does.
    std::filesystem::create_directories(folder.path());
    std::string error;
    std::string open = folder.path() + "/open";
    std::ofstream(open) << "token";
    // Set explicitly, so the starting mode does not depend on the umask of whoever runs the test.
    chmod(open.c_str(), 0644);
    EXPECT_EQ(PrivateFile::Read(open, error).value_or(""), "token");
    EXPECT_EQ(ModeOf(open), 0600u);

    std::string link = folder.path() + "/link";
    // The target was readable a moment ago, so the refusal can only be about the link.
    ASSERT_EQ(symlink(open.c_str(), link.c_str()), 0);
    EXPECT_FALSE(PrivateFile::Read(link, error).has_value());
    EXPECT_NE(error, "");

    std::string huge = folder.path() + "/huge";
    // One byte over the limit, the smallest size that must be refused.
    std::ofstream(huge) << std::string(PrivateFile::MAX_BYTES + 1, 'x');
    EXPECT_FALSE(PrivateFile::Read(huge, error).has_value());
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

} // namespace services::test
