/*
 * Works out the per-user data folder of an application and creates a folder path with its missing
 * parents. Default just builds the path; nothing exists on disk until Ensure is called.
 */
#include "engine/prefs/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine
{

std::string DataFolder::Default(std::string_view appName_)
{
    // XDG_DATA_HOME counts only as an absolute path; a relative one is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return fmt::format("{}/{}", xdg, appName_);
    const char* home = std::getenv("HOME");
    std::string homeDir = home != nullptr ? home : "";
    // An unset and an empty HOME both fall back to the user's password entry.
    if (homeDir.empty())
    {
        if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
            homeDir = entry->pw_dir;
    }
    if (homeDir.empty())
        return {};
    // "/home/user/" becomes "/home/user". A lone "/" is kept here and dropped below, giving
    // "/.local/share/..." without a double slash.
    while (homeDir.size() > 1 && homeDir.back() == '/')
        homeDir.pop_back();
    return fmt::format("{}/.local/share/{}", homeDir == "/" ? "" : homeDir, appName_);
}

bool DataFolder::Ensure(const std::string& path_, std::string& error_)
{
    if (path_.empty())
    {
        error_ = "no data folder given";
        return false;
    }
    // Walk the path and make each missing component.
    for (size_t at = 1; at <= path_.size(); ++at)
    {
        // "/a/b" makes "/a", then "/a/b"; starting at 1 skips the leading slash.
        if (at != path_.size() && path_[at] != '/')
            continue;
        const std::string prefix = path_.substr(0, at);
        // New folders are open to their owner alone. EEXIST also comes back for a plain file,
        // hence the final stat.
        if (mkdir(prefix.c_str(), 0700) == 0 || errno == EEXIST)
            continue;
        error_ = fmt::format("cannot create {}: {}", prefix, std::strerror(errno));
        return false;
    }
    struct stat info
    {
    };
    if (stat(path_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    {
        error_ = fmt::format("{} is not a folder", path_);
        return false;
    }
    return true;
}

} // namespace engine
