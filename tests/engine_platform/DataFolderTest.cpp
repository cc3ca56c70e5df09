/*
 * Checks where the data folder is placed by default and how it is created. The first test sets two
 * environment variables for each row of a table and compares the resulting path; a scope guard
 * puts the old values back after each row, so rows and other tests do not affect one another. The
 * second test works in a temporary folder and looks at the permissions of each level created, then
 * at paths blocked by a file.
 */
#include "engine/prefs/DataFolder.h"

#include "TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace
{

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv
{
public:
    // A null value_ removes the variable, which differs from setting it to an empty string. The
    // old value is copied first, since the pointer from getenv may not survive the change.
    ScopedEnv(const char* name_, const char* value_) : _name(name_)
    {
        if (const char* old = std::getenv(name_))
            _old = old;
        if (value_ != nullptr)
            setenv(name_, value_, 1);
        else
            unsetenv(name_);
    }
    ~ScopedEnv()
    {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; the string literals used here
    // do.
    const char* _name;
    // Empty means the variable did not exist, so the destructor removes it instead of setting it
    // to an empty string.
    std::optional<std::string> _old;
};

TEST(DataFolderTest, FollowsXdgDataHomeThenHome)
{
    struct Case
    {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An unset, empty or relative XDG_DATA_HOME falls back to HOME. A slash at the end of HOME
    // must not be doubled, even when HOME is just the root.
    const Case cases[] = {
        {"/data/xdg", "/home/keeper", "/data/xdg/mergefront"},
        {nullptr, "/home/keeper", "/home/keeper/.local/share/mergefront"},
        {"", "/home/keeper/", "/home/keeper/.local/share/mergefront"},
        {"relative/path", "/home/keeper", "/home/keeper/.local/share/mergefront"}, // relative is ignored
        {nullptr, "/", "/.local/share/mergefront"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xdg != nullptr ? c.xdg : "(unset)");
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::DataFolder::Default(), c.expected);
    }
}

TEST(DataFolderTest, CreatesMissingFoldersPrivateToTheUser)
{
    testutil::TempFolder temp;
    const std::string path = temp.File("a/b/mergefront");
    std::string error;
    ASSERT_TRUE(engine::DataFolder::Ensure(path, error)) << error;
    ASSERT_TRUE(engine::DataFolder::Ensure(path, error)) << error; // already there is fine
    // Each new level is checked, not just the last, since a parent left open to others would break
    // the rule.
    for (const std::string& made : {temp.File("a"), temp.File("a/b"), path})
    {
        struct stat info
        {
        };
        ASSERT_EQ(stat(made.c_str(), &info), 0);
        // The mask drops the file type bits, leaving the permissions: full access for the owner,
        // none for anyone else.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    testutil::WriteFile(temp.File("file"), "x");
    // A file at the path itself and a file in place of a parent folder must both fail and leave a
    // message.
    EXPECT_FALSE(engine::DataFolder::Ensure(temp.File("file"), error));
    EXPECT_FALSE(engine::DataFolder::Ensure(temp.File("file/below"), error));
    EXPECT_FALSE(error.empty());
}

} // namespace
