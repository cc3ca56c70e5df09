#pragma once
// Small files only the user may read (mode 0600): the session token and the games-service device
// key. A write replaces the file whole or not at all, so a crash never leaves half a secret.

#include <optional>
#include <string>
#include <string_view>

namespace services
{

class PrivateFile
{
public:
    // Writes a temporary file next to `path_` with mode 0600, flushes it to disk and renames it
    // over `path_`. Creates the folder (0700) when missing. False with the reason in error_.
    static bool Write(const std::string& path_, std::string_view content_, std::string& error_);

    // The file's content; nullopt with an empty error_ when it does not exist, with the reason
    // when it cannot be read. A file that others may read is narrowed to 0600 first. Symbolic
    // links and files over `MAX_BYTES` are refused.
    static std::optional<std::string> Read(const std::string& path_, std::string& error_);

    // Removes the file; true when it is gone (also when it never existed).
    static bool Remove(const std::string& path_);

    static constexpr size_t MAX_BYTES = 64 * 1024;
};

} // namespace services
